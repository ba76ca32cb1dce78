// Zobrin's native Windows windows.
#include "zobrin/win32/zobrin_win32_windows.h"

#include <utility>

#include "common/exit_codes.h"
#include "common/settings_location.h"
#include "zobrin/forms/zobrin_launcher_side.h"
#include "zobrin/outside_files.h"
#include "zobrin/win32/settings_windows_win32.h"

namespace survey {

ZobrinLauncherWin32::ZobrinLauncherWin32(SettingsEditor* editor, const std::string& settings_path,
                                         MessageSink* sink, TextOutput& err,
                                         std::function<bool()> open_settings)
    : host_(ZobrinLauncherConfigFor(settings_path),
            ZobrinLauncherCallbacks(editor, sink, err, std::move(open_settings)), sink) {}

void ZobrinLauncherWin32::SettingsClosedByUser() {
  if (host_.launcher() == nullptr && host_.chooser() == nullptr) host_.Finish(kExitSuccess);
}

SettingsEditor::ConverterLineRule ProgramConverterLineRule() {
  // P_UtilW's batch starts the Zobrin.exe in its own folder, else the one beside this program.
  return [](std::string_view p_util_w_folder, std::string_view ini, std::string* line) {
    return ConverterLineFor(p_util_w_folder, ProgramFolder(), ini, line);
  };
}

Status RunZobrinWin32Windows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                             const std::string& settings_path, MessageSink* sink, TextOutput& err,
                             int* exit_code, SettingsEditor::ConverterLineRule converter_line) {
  SettingsEditor editor(sink, "", settings_path, &err);
  editor.set_converter_line_rule(std::move(converter_line));
  // Why the launcher could not be shown, if it could not.
  Status launcher_status = Status::Ok();
  // Settings dialog hook: the settings windows (settings dialog, layer dialog, folder
  // chooser) open from the launcher's settings button, Save and Cancel go on with the
  // launcher, and SetZobrin starts on the settings dialog.
  auto run_launcher = [&](ZobrinSettingsWin32Windows& settings_windows) {
    ZobrinLauncherWin32 launcher(&editor, settings_path, sink, err, [&settings_windows] {
      // A Zobrin.ini that cannot be loaded has been reported; the launcher stays.
      return settings_windows.ShowSettingsDialog().ok();
    });
    settings_windows.set_after_close([&launcher] { launcher.ShowLauncher(); });
    settings_windows.set_closed_by_user([&launcher] { launcher.SettingsClosedByUser(); });
    launcher.ShowLauncher();
    int code = kExitSuccess;
    if (launcher.host().window_status().ok()) code = launcher.Run();
    if (!launcher.host().exit_code() && !launcher.host().window_status().ok()) {
      launcher_status = launcher.host().window_status();
    }
    settings_windows.set_after_close(nullptr);
    settings_windows.set_closed_by_user(nullptr);
    return code;
  };
  int code = kExitSuccess;
  if (first_window == ZobrinFirstWindow::kSettingsDialog) {
    code = RunSetZobrinWin32(&editor, sink, run_launcher);
  } else {
    editor.mutable_settings() = settings;
    ZobrinSettingsWin32Windows settings_windows(&editor, sink);
    code = run_launcher(settings_windows);
  }
  if (!launcher_status.ok()) return launcher_status;
  *exit_code = code;
  return Status::Ok();
}

}  // namespace survey
