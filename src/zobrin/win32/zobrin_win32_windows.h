// Zobrin's and SetZobrin's native Windows windows: the launcher and file chooser, and
// the settings dialog with its layer dialog and folder chooser, drawn from the form
// tables and driven by the same flows and editors as every front end.
#ifndef SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_
#define SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_

#include <functional>
#include <string>

#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"
#include "common/win32/launcher_host_win32.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin/zobrin_window_entry.h"

namespace survey {

// The launcher frmZobrin_Credit and the file chooser frmZobrin_FileSelect of Zobrin over
// the settings that `editor` holds: the program's one ZobrinSettings, which the settings
// dialog reloads, edits and saves, and which the file chooser and the conversion use as
// they stand.
//
// With the settings windows (their host `settings_windows`):
//   ZobrinLauncherWin32 launcher(&editor, settings_path, sink, err,
//                                [&] { return settings_windows.ShowSettingsDialog().ok(); });
//   settings_windows.set_after_close([&] { launcher.ShowLauncher(); });
//   settings_windows.set_closed_by_user([&] { launcher.SettingsClosedByUser(); });
//   launcher.ShowLauncher();
//   return launcher.Run();
class ZobrinLauncherWin32 {
 public:
  // `editor` (holding the settings, loaded), `sink` and `err` must outlive this object.
  // `settings_path` is the Zobrin.ini that the file chooser writes, the one `editor`
  // reads. `open_settings` is the settings button (see LauncherCallbacks::open_settings;
  // empty: the button does nothing).
  ZobrinLauncherWin32(SettingsEditor* editor, const std::string& settings_path, MessageSink* sink,
                      TextOutput& err, std::function<bool()> open_settings);

  void ShowLauncher() { host_.ShowLauncher(); }
  // Runs the windows until the program ends; returns the exit code (that of the
  // conversion run, or 0 when the user ends the program).
  int Run() { return host_.Run(); }
  // The settings dialog's close box has closed the settings windows: the program ends
  // unless the launcher or the file chooser is open.
  void SettingsClosedByUser();

  Win32LauncherHost& host() { return host_; }

 private:
  Win32LauncherHost host_;
};

// Runs Zobrin's windows until the program ends and returns its exit code, as the
// windows of every front end do: from the launcher over `settings`, or (SetZobrin)
// from the settings dialog, which loads `settings_path` itself. Fails, setting no exit
// code, when no window can be shown. `converter_line` is the settings editor's rule for
// the converter line of XYZ_IN.BAT (SettingsEditor::set_converter_line_rule); the programs
// pass ProgramConverterLineRule().
Status RunZobrinWin32Windows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                             const std::string& settings_path, MessageSink* sink, TextOutput& err,
                             int* exit_code,
                             SettingsEditor::ConverterLineRule converter_line = nullptr);

// The converter line of Zobrin.exe and SetZobrin.exe: "Zobrin" when P_UtilW's folder holds
// a Zobrin.exe, else the path of the Zobrin.exe beside the running program
// (ConverterLineFor).
SettingsEditor::ConverterLineRule ProgramConverterLineRule();

}  // namespace survey

#endif  // SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_
