// LauncherController: the launcher and file chooser flow of a converter.
#include "common/forms/launcher_controller.h"

#include <utility>

namespace survey {

LauncherController::LauncherController(LauncherConfig config, LauncherCallbacks callbacks,
                                       FormHost* host, MessageSink* sink)
    : config_(std::move(config)), callbacks_(std::move(callbacks)), host_(host), sink_(sink) {}

void LauncherController::ShowLauncher() {
  if (exit_code_) return;
  host_->CloseForm(*config_.launcher_form);
  app_display_name_ = config_.display_name;
  host_->ShowForm(*config_.launcher_form, std::nullopt);
  if (callbacks_.launcher_loaded) callbacks_.launcher_loaded(app_display_name_);
  host_->CloseForm(*config_.chooser_form);
}

void LauncherController::ShowChooser() {
  if (exit_code_) return;
  host_->CloseForm(*config_.chooser_form);
  const WindowPlace place = callbacks_.chooser_place ? callbacks_.chooser_place() : WindowPlace{};
  host_->ShowForm(*config_.chooser_form, place);
  host_->CloseForm(*config_.launcher_form);
}

void LauncherController::Finish(int exit_code) {
  if (exit_code_) return;
  exit_code_ = exit_code;
  host_->CloseForm(*config_.launcher_form);
  host_->CloseForm(*config_.chooser_form);
  host_->EndRun(exit_code);
}

void LauncherController::FileButtonClicked() {
  const bool open = callbacks_.file_button ? callbacks_.file_button() : true;
  if (open) ShowChooser();
}

void LauncherController::SettingsButtonClicked() {
  // Without a settings dialog to go to, the launcher stays.
  if (!callbacks_.open_settings) return;
  if (callbacks_.open_settings()) host_->CloseForm(*config_.launcher_form);
}

bool LauncherController::StoreChooserPlace() {
  if (!callbacks_.store_chooser_place || !host_->IsOpen(*config_.chooser_form)) return true;
  const Status status = callbacks_.store_chooser_place(host_->PlaceOf(*config_.chooser_form));
  if (status.ok()) return true;
  if (sink_ != nullptr) {
    sink_->ShowMessage(SettingsNotSavedMessage(config_.settings_file), status.reason());
  }
  return false;
}

void LauncherController::ChooserConfirmed(const std::string& source_path) {
  if (!StoreChooserPlace()) return;
  const int code = callbacks_.run_conversion ? callbacks_.run_conversion(source_path) : 0;
  Finish(code);
}

void LauncherController::ChooserCancelled() {
  if (!StoreChooserPlace()) return;
  ShowLauncher();
}

}  // namespace survey
