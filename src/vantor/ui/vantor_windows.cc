// Vantor's windows after a start without an input.
#include "vantor/ui/vantor_windows.h"

#include <utility>

#include "vantor/vantor_start.h"

namespace survey {
namespace {

LauncherConfig VantorConfig(const std::string& settings_path) {
  LauncherConfig config = VantorLauncherConfig();
  config.settings_file = settings_path;
  return config;
}

}  // namespace

VantorWindows::VantorWindows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                             ConversionRunner run_conversion)
    : settings_(settings),
      settings_path_(std::move(settings_path)),
      sink_(sink),
      flow_(VantorConfig(settings_path_), MakeCallbacks(std::move(run_conversion)), sink) {}

VantorWindows::~VantorWindows() {
  delete dialog_.data();
  for (const QPointer<frmVantor_Initialize>& dialog : closed_dialogs_) delete dialog.data();
}

LauncherCallbacks VantorWindows::MakeCallbacks(ConversionRunner run_conversion) {
  LauncherCallbacks callbacks;
  callbacks.file_button = [] { return true; };
  callbacks.open_settings = [this] { ShowSettingsDialog(); };
  callbacks.chooser_place = [this] {
    return WindowPlace{settings_->window_positions.chooser_left,
                       settings_->window_positions.chooser_top};
  };
  callbacks.store_chooser_place = [this](WindowPlace place) {
    settings_->window_positions.chooser_left = place.left;
    settings_->window_positions.chooser_top = place.top;
    return WriteSettings(*settings_);
  };
  callbacks.run_conversion = std::move(run_conversion);
  return callbacks;
}

Status VantorWindows::WriteSettings(const VantorSettings& settings) const {
  return SaveVantorSettings(settings_path_, settings);
}

void VantorWindows::ShowSettingsDialog() {
  CloseDialog();
  dialog_ = new frmVantor_Initialize(settings_);
  connect(dialog_, &frmVantor_Initialize::SaveClicked, this, &VantorWindows::OnSave);
  connect(dialog_, &frmVantor_Initialize::CancelClicked, this, [this] {
    // The edits stay in the settings; only Save and the file chooser write them.
    flow_.ShowLauncher();
    CloseDialog();
  });
  connect(dialog_, &frmVantor_Initialize::ClosedByUser, this, [this] {
    CloseDialog();
    flow_.Finish(0);
  });
  dialog_->show();
}

void VantorWindows::OnSave(WindowPlace place) {
  if (dialog_ == nullptr) return;
  const Status status = dialog_->editor().Save(
      place, [this](const VantorSettings& settings) { return WriteSettings(settings); });
  if (!status.ok()) {
    if (sink_ != nullptr)
      sink_->ShowMessage(SettingsNotSavedMessage(settings_path_), status.reason());
    return;
  }
  flow_.ShowLauncher();
  CloseDialog();
}

void VantorWindows::CloseDialog() {
  if (dialog_ == nullptr) return;
  frmVantor_Initialize* dialog = dialog_;
  dialog_ = nullptr;
  dialog->disconnect(this);
  dialog->hide();
  dialog->deleteLater();
  closed_dialogs_.emplace_back(dialog);
}

int RunVantorLauncher(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                      ConversionRunner run_conversion) {
  VantorWindows windows(settings, std::string(settings_path), sink, std::move(run_conversion));
  windows.ShowLauncher();
  return windows.Run();
}

int RunVantorWindows(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                     std::ostream& err) {
  return RunVantorLauncher(settings, settings_path, sink,
                           [settings, sink, &err](const std::string& source_path) {
                             return RunVantorConversion(*settings, source_path, sink, err);
                           });
}

}  // namespace survey
