// The folder chooser frmZobrin_FolderSelect in Qt: a drive list and a folder list (the
// toolkit's own lists) from which the user picks the folder of JW-CAD or P_UtilW for the
// settings dialog. Its binding forwards every folder it opens, OK, Cancel and its close
// box to the settings editor and the flow.
#ifndef SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_
#define SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "common/forms/form_controls.h"
#include "common/ui/file_lists.h"

class QWidget;

namespace survey {

class SettingsEditor;
class ZobrinSettingsFlow;

// The folder the chooser opens when it loads, for the drive named "c:\": the root of
// drive C where `drives` has one, else the root of the first drive (the root "/"
// elsewhere than on Windows); "/" when `drives` is empty.
QString StartFolderOf(const std::vector<Drive>& drives);

class FolderChooserBinding : public FormBinding {
 public:
  // Loads the chooser drawn in `controls`: the drive list holds `drives`, the folder
  // list opens StartFolderOf(drives). `current_folder` is the folder the list starts on
  // before that (the process's working directory). Nothing is forwarded to `editor`
  // yet: load_move() tells whether the list moved during the load, for
  // SettingsEditor::FolderChooserOpened.
  FolderChooserBinding(FormControls& controls, SettingsEditor* editor, ZobrinSettingsFlow* flow,
                       std::vector<Drive> drives, const QString& current_folder);

  // The folder the list moved to during the load; nothing when it stayed on the
  // current folder.
  const std::optional<QString>& load_move() const { return load_move_; }
  // The folder now open in the folder list.
  QString Folder() const;

  DriveList* drive_list() const { return drv_drive_list_; }
  FolderList* folder_list() const { return dir_folder_list_; }

 private:
  void OnDriveChosen(const QString& root);
  void OnFolderChanged(const QString& folder);

  FormControls& controls_;
  SettingsEditor* editor_;
  DriveList* drv_drive_list_;
  FolderList* dir_folder_list_;
  // The folder last open on each drive, by drive root.
  QHash<QString, QString> drive_folders_;
  std::optional<QString> load_move_;
  bool loaded_ = false;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_
