// The native Windows host of the settings editor's windows: the settings dialog
// frmZobrin_Initialize, the layer dialog frmZobrin_LayerIni and the folder chooser
// frmZobrin_FolderSelect of one SettingsEditor, drawn from their form tables, opened
// and closed as ZobrinSettingsFlow decides; and SetZobrin's start on the settings
// dialog. Every edit and click goes to the editor; the windows only show its views.
//
// What the Qt and the native front end share is SettingsWindowsOn
// (zobrin/forms/settings_windows_on.h); the folder chooser's lists are Windows' own
// (folder_chooser_win32.h).
//
// SetZobrin (`sink` shows message boxes titled "Kestrano"):
//   SettingsEditor editor(&sink, "", settings_path, &err);
//   return RunSetZobrinWin32(&editor, &sink, [&](ZobrinSettingsWin32Windows& windows) {
//     ... show the launcher, whose settings button calls windows.ShowSettingsDialog()
//   });
// Zobrin's launcher settings button, with the launcher flow `flow`:
//   windows.set_after_close([&flow] { flow.ShowLauncher(); });
//   windows.set_closed_by_user([&flow] { flow.Finish(0); });
//   windows.ShowSettingsDialog();
#ifndef SURVEY_ZOBRIN_WIN32_SETTINGS_WINDOWS_WIN32_H_
#define SURVEY_ZOBRIN_WIN32_SETTINGS_WINDOWS_WIN32_H_

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/status.h"
#include "common/win32/file_lists_win32.h"
#include "common/win32/form_host_win32.h"
#include "zobrin/forms/settings_flow.h"
#include "zobrin/forms/settings_windows_on.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {

class SettingsEditor;

class ZobrinSettingsWin32Windows : public SettingsWindowsOn<Win32FormHost> {
 public:
  // `editor` and `sink` must outlive this object. When the editor has nowhere to ask
  // its questions, they are asked in a QuestionBoxWin32 titled "Kestrano".
  ZobrinSettingsWin32Windows(SettingsEditor* editor, MessageSink* sink);

  // Loads the settings dialog anew (SettingsEditor::Open) and shows it at its stored
  // place; a dialog already open only comes to the front. When Zobrin.ini cannot be
  // loaded, shows "Zobrin.ini を読み込めません。" with the reason through the sink,
  // opens nothing and returns the failure.
  // Fails too, with the reason, when the window cannot be made.
  Status ShowSettingsDialog();

  // The drives the folder chooser lists; default: ListDrives(), the machine's drives.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  // The windows now open; null when closed.
  HWND settings_dialog() const { return host_.WindowOf(ZobrinSettingsForm()); }
  HWND layer_dialog() const { return host_.WindowOf(ZobrinLayerForm()); }
  HWND folder_chooser() const { return host_.WindowOf(ZobrinFolderForm()); }
  // The folder open in the folder chooser's folder list; empty when it is closed.
  std::wstring folder_chooser_folder() const;

 private:
  std::optional<std::string> FolderChooserLoadMove() const override;

  std::optional<std::vector<Drive>> drives_;
};

// What SetZobrin does once Save or Cancel has closed its settings dialog: go on with
// the launcher, using `windows` (whose layer dialog or folder chooser may still be
// open) for the launcher's settings button; returns the exit code.
using SettingsContinuationWin32 = std::function<int(ZobrinSettingsWin32Windows& windows)>;

// SetZobrin's start: shows the settings dialog of `editor` and runs the message loop
// until Save or Cancel closes it, then returns what `then` returns; without `then`
// every window closes and 0 is returned. The dialog's close box closes every window
// and returns 0. Returns 2 (kExitNotStarted) when Zobrin.ini cannot be loaded (the
// message is shown through `sink`).
int RunSetZobrinWin32(SettingsEditor* editor, MessageSink* sink,
                      SettingsContinuationWin32 then = {});

}  // namespace survey

#endif  // SURVEY_ZOBRIN_WIN32_SETTINGS_WINDOWS_WIN32_H_
