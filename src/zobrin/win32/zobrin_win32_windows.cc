// Zobrin's native Windows windows.
#include "zobrin/win32/zobrin_win32_windows.h"

#include <utility>

#include "common/exit_codes.h"
#include "zobrin/forms/zobrin_launcher_side.h"

namespace survey {

ZobrinLauncherWin32::ZobrinLauncherWin32(SettingsEditor* editor, const std::string& settings_path,
                                         MessageSink* sink, std::ostream& err,
                                         std::function<bool()> open_settings)
    : host_(ZobrinLauncherConfigFor(settings_path),
            ZobrinLauncherCallbacks(editor, sink, err, std::move(open_settings)), sink) {}

void ZobrinLauncherWin32::SettingsClosedByUser() {
  if (host_.launcher() == nullptr && host_.chooser() == nullptr) host_.Finish(kExitSuccess);
}

Status RunZobrinWin32Windows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                             const std::string& settings_path, MessageSink* sink, std::ostream& err,
                             int* exit_code) {
  SettingsEditor editor(sink, "", settings_path, &err);
  // Settings dialog hook: the settings windows (settings dialog, layer dialog, folder
  // chooser) open from the launcher's settings button, and SetZobrin starts on the
  // settings dialog. Until they are here the settings button does nothing and SetZobrin
  // has no window.
  if (first_window == ZobrinFirstWindow::kSettingsDialog) {
    return Status::Error("設定画面はまだありません");
  }
  editor.mutable_settings() = settings;
  ZobrinLauncherWin32 launcher(&editor, settings_path, sink, err, {});
  launcher.ShowLauncher();
  if (!launcher.host().window_status().ok()) return launcher.host().window_status();
  const int code = launcher.Run();
  if (!launcher.host().exit_code()) {
    if (!launcher.host().window_status().ok()) return launcher.host().window_status();
  }
  *exit_code = code;
  return Status::Ok();
}

}  // namespace survey
