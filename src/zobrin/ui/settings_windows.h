// The Qt host of the settings editor's windows: the settings dialog, the layer dialog
// and the folder chooser of one SettingsEditor, opened and closed as ZobrinSettingsFlow
// decides, and SetZobrin's start on the settings dialog.
//
// SetZobrin (a QApplication exists; `sink` shows message boxes titled "Kestrano"):
//   SettingsEditor editor(&sink);
//   return RunSetZobrin(&editor, &sink, [&](ZobrinSettingsWindows& windows) {
//     ... show the launcher, whose settings button calls windows.ShowSettingsDialog()
//   });
// Zobrin's launcher settings button, with the launcher flow `flow`:
//   windows.set_after_close([&flow] { flow.ShowLauncher(); });
//   windows.set_closed_by_user([&flow] { flow.Finish(0); });
//   windows.ShowSettingsDialog();
// What the Qt and the native front end share is SettingsWindowsOn
// (zobrin/forms/settings_windows_on.h); the folder chooser's lists are Qt's own
// (folder_select.h).
#ifndef SURVEY_ZOBRIN_UI_SETTINGS_WINDOWS_H_
#define SURVEY_ZOBRIN_UI_SETTINGS_WINDOWS_H_

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/messages.h"
#include "common/status.h"
#include "common/ui/file_lists.h"
#include "common/ui/form_host_qt.h"
#include "zobrin/forms/settings_flow.h"
#include "zobrin/forms/settings_windows_on.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/ui/folder_select.h"

namespace survey {

class SettingsEditor;

class ZobrinSettingsWindows : public SettingsWindowsOn<QtFormHost> {
 public:
  // `editor` and `sink` must outlive this object; a QApplication must exist. When the
  // editor has nowhere to ask its questions, they are asked in a QuestionBox titled
  // "Kestrano".
  ZobrinSettingsWindows(SettingsEditor* editor, MessageSink* sink);

  // Loads the settings dialog anew (SettingsEditor::Open) and shows it at its stored
  // place; a dialog already open only comes to the front. When Zobrin.ini cannot be
  // loaded, shows "Zobrin.ini を読み込めません。" with the reason through the sink,
  // opens nothing and returns the failure.
  Status ShowSettingsDialog() { return flow_.ShowSettingsDialog(); }

  // The drives the folder chooser lists; default: ListDrives of the working directory.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  // The windows now open; null when closed.
  QWidget* settings_dialog() const { return host_.WindowOf(ZobrinSettingsForm()); }
  QWidget* layer_dialog() const { return host_.WindowOf(ZobrinLayerForm()); }
  QWidget* folder_chooser() const { return host_.WindowOf(ZobrinFolderForm()); }
  // The open folder chooser's lists; null when it is closed.
  FolderChooserBinding* folder_chooser_binding() const {
    return SettingsWindowsOn::folder_chooser_binding<FolderChooserBinding>();
  }

 private:
  std::optional<std::string> FolderChooserLoadMove() const override;

  std::optional<std::vector<Drive>> drives_;
};

// What SetZobrin does once Save or Cancel has closed its settings dialog: go on with
// the launcher, using `windows` (whose layer dialog or folder chooser may still be
// open) for the launcher's settings button; returns the exit code.
using SettingsContinuation = std::function<int(ZobrinSettingsWindows& windows)>;

// SetZobrin's start: shows the settings dialog of `editor` and runs until Save or
// Cancel closes it, then returns what `then` returns; without `then` every window
// closes and 0 is returned. The dialog's close box closes every window and returns 0.
// Returns 2 (kExitNotStarted) when Zobrin.ini cannot be loaded (the message is shown
// through `sink`). A QApplication must exist.
int RunSetZobrin(SettingsEditor* editor, MessageSink* sink, SettingsContinuation then = {});

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_SETTINGS_WINDOWS_H_
