// Zobrin's and SetZobrin's windows after a start without an input.
#include "zobrin/ui/zobrin_windows.h"

#include <utility>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_launcher_side.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin/zobrin_run.h"

namespace survey {

ZobrinWindows::ZobrinWindows(SettingsEditor* editor, ZobrinSettingsWindows* settings_windows,
                             std::string settings_path, MessageSink* sink, TextOutput& err)
    : editor_(editor),
      settings_windows_(settings_windows),
      flow_(ZobrinLauncherConfigFor(settings_path),
            ZobrinLauncherCallbacks(editor, sink, err,
                                    [this] {
                                      // Zobrin.ini that cannot be loaded has been reported; the
                                      // launcher stays.
                                      return settings_windows_->ShowSettingsDialog().ok();
                                    }),
            sink) {
  // Save and Cancel close the dialog and open the launcher.
  settings_windows_->set_after_close([this] { flow_.ShowLauncher(); });
  // The settings dialog's close box ends the run with kExitSuccess only when neither the launcher
  // nor its chooser is open; otherwise the open window keeps the run going.
  settings_windows_->set_closed_by_user([this] {
    if (flow_.launcher() == nullptr && flow_.chooser() == nullptr) flow_.Finish(kExitSuccess);
  });
}

// The callbacks capture this, and settings_windows_ is owned elsewhere, so they are cleared before
// this object goes away.
ZobrinWindows::~ZobrinWindows() {
  settings_windows_->set_after_close(nullptr);
  settings_windows_->set_closed_by_user(nullptr);
}

const ZobrinSettings& ZobrinWindows::settings() const { return editor_->settings(); }

int RunZobrinWindows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                     const std::string& settings_path, MessageSink* sink, TextOutput& err) {
  // One editor serves the whole run: the settings windows and the launcher both point at it.
  SettingsEditor editor(sink, "", settings_path, &err);
  auto run_launcher = [&](ZobrinSettingsWindows& settings_windows) {
    ZobrinWindows windows(&editor, &settings_windows, settings_path, sink, err);
    windows.ShowLauncher();
    return windows.Run();
  };
  // Starting on the settings dialog, the launcher is built inside RunSetZobrin's continuation once
  // Save or Cancel closes the dialog, and it shares those settings windows.
  if (first_window == ZobrinFirstWindow::kSettingsDialog) {
    return RunSetZobrin(&editor, sink, run_launcher);
  }
  // Otherwise the given settings are assigned into the editor and the launcher opens at once with
  // settings windows of its own.
  editor.mutable_settings() = settings;
  ZobrinSettingsWindows settings_windows(&editor, sink);
  return run_launcher(settings_windows);
}

}  // namespace survey
