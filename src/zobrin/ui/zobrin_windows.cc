// Zobrin's and SetZobrin's windows after a start without an input.
#include "zobrin/ui/zobrin_windows.h"

#include <QTimer>
#include <utility>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin/zobrin_run.h"

namespace survey {
namespace {

LauncherConfig ZobrinConfig(const std::string& settings_path) {
  LauncherConfig config = ZobrinLauncherConfig();
  config.settings_file = settings_path;
  return config;
}

}  // namespace

ZobrinWindows::ZobrinWindows(SettingsEditor* editor, ZobrinSettingsWindows* settings_windows,
                             std::string settings_path, MessageSink* sink, std::ostream& err)
    : editor_(editor),
      settings_windows_(settings_windows),
      settings_path_(std::move(settings_path)),
      sink_(sink),
      err_(err),
      flow_(ZobrinConfig(settings_path_), MakeCallbacks(), sink) {
  // Save and Cancel close the dialog and open the launcher.
  settings_windows_->set_after_close([this] { flow_.ShowLauncher(); });
  settings_windows_->set_closed_by_user([this] {
    if (flow_.launcher() == nullptr && flow_.chooser() == nullptr) flow_.Finish(kExitSuccess);
  });
}

ZobrinWindows::~ZobrinWindows() {
  settings_windows_->set_after_close(nullptr);
  settings_windows_->set_closed_by_user(nullptr);
}

const ZobrinSettings& ZobrinWindows::settings() const { return editor_->settings(); }

LauncherCallbacks ZobrinWindows::MakeCallbacks() {
  LauncherCallbacks callbacks;
  callbacks.file_button = [this] {
    const ZobrinSettings& settings = editor_->settings();
    return ZobrinFileButton(settings.pfox_mode, settings.message_switch, sink_);
  };
  callbacks.open_settings = [this] { OpenSettings(); };
  callbacks.chooser_place = [this] {
    const ZobrinWindowPositions& positions = editor_->settings().window_positions;
    return WindowPlace{positions.chooser_left, positions.chooser_top};
  };
  callbacks.store_chooser_place = [this](WindowPlace place) {
    return editor_->StoreChooserPlace(place);
  };
  callbacks.run_conversion = [this](const std::string& source_path) {
    return RunZobrinConversion(editor_->settings(), source_path, sink_, err_);
  };
  callbacks.launcher_loaded = [this](const std::string& name) {
    editor_->set_app_display_name(name);
  };
  return callbacks;
}

void ZobrinWindows::OpenSettings() {
  if (settings_windows_->ShowSettingsDialog().ok()) return;
  // Zobrin.ini could not be loaded (the message has been shown). The launcher closes
  // once this returns; open it again then, so that a window stays open.
  QTimer::singleShot(0, this, [this] { flow_.ShowLauncher(); });
}

int RunZobrinWindows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                     const std::string& settings_path, MessageSink* sink, std::ostream& err) {
  SettingsEditor editor(sink, "", settings_path, &err);
  auto run_launcher = [&](ZobrinSettingsWindows& settings_windows) {
    ZobrinWindows windows(&editor, &settings_windows, settings_path, sink, err);
    windows.ShowLauncher();
    return windows.Run();
  };
  if (first_window == ZobrinFirstWindow::kSettingsDialog) {
    return RunSetZobrin(&editor, sink, run_launcher);
  }
  editor.mutable_settings() = settings;
  ZobrinSettingsWindows settings_windows(&editor, sink);
  return run_launcher(settings_windows);
}

}  // namespace survey
