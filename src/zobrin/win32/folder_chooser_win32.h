// The folder chooser frmZobrin_FolderSelect on Windows: a drive list and a folder list
// from which the user picks the folder of JW-CAD or P_UtilW for the settings dialog.
// The lists are Windows' own; the binding forwards every folder it opens, OK, Cancel
// and its close box to the settings editor and the flow.
#ifndef SURVEY_ZOBRIN_WIN32_FOLDER_CHOOSER_WIN32_H_
#define SURVEY_ZOBRIN_WIN32_FOLDER_CHOOSER_WIN32_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/file_lists_win32.h"
#include "common/forms/form_controls.h"
#include "common/win32/form_host_win32.h"

namespace survey {

class SettingsEditor;
class ZobrinSettingsFlow;

// The folder the chooser opens when it loads, standing for "c:\": the root of drive C
// where `drives` has one, else the first root; "C:\" when there is none.
std::wstring StartFolderOf(const std::vector<Drive>& drives);

// The folder a drive shows when it is chosen and the chooser has not opened a folder
// on it yet: the current folder the system keeps for that drive, else its root.
std::wstring DriveCurrentFolder(const std::wstring& root);

class FolderChooserBinding : public FormBinding {
 public:
  // Loads the chooser drawn in `controls` (a window of Win32FormHost): the drive list
  // holds `drives`, the folder list starts on the process's working folder and then
  // opens StartFolderOf(drives). Nothing is forwarded to `editor` during the load:
  // load_move() tells whether the list moved, for SettingsEditor::FolderChooserOpened.
  FolderChooserBinding(FormControls& controls, SettingsEditor* editor, ZobrinSettingsFlow* flow,
                       std::vector<Drive> drives);
  ~FolderChooserBinding() override;

  // The folder the list moved to during the load; nothing when it stayed.
  const std::optional<std::wstring>& load_move() const { return load_move_; }
  // The folder now open in the folder list.
  std::wstring Folder() const;

 private:
  // Opens the folder highlighted in the folder list (double-click, Enter).
  void OpenHighlighted();
  void OnDriveChosen(const std::wstring& root);
  void OnFolderChanged(const std::wstring& folder);

  Win32FormControls& controls_;
  SettingsEditor* editor_;
  std::unique_ptr<DriveList> drive_list_;
  std::unique_ptr<FolderList> folder_list_;
  // The folder last open on each drive, by drive root.
  std::map<std::wstring, std::wstring> drive_folders_;
  std::optional<std::wstring> load_move_;
  bool loaded_ = false;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_WIN32_FOLDER_CHOOSER_WIN32_H_
