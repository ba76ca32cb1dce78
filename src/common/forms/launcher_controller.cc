// LauncherController: the launcher and file chooser flow of a converter.
#include "common/forms/launcher_controller.h"

#include <algorithm>
#include <utility>

#include "common/exit_codes.h"
#include "common/forms/launcher_forms.h"
#include "common/paths.h"
#include "common/utf8.h"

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
  ClosePreview();
  host_->CloseForm(*config_.chooser_form);
}

void LauncherController::ShowChooser() {
  if (exit_code_) return;
  host_->CloseForm(*config_.chooser_form);
  const WindowPlace place = callbacks_.chooser_place ? callbacks_.chooser_place() : WindowPlace{};
  if (config_.preview_form != nullptr && callbacks_.preview) {
    ClosePreview();
    preview_ = PreviewPicture{};
    host_->ShowForm(
        *config_.preview_form,
        WindowPlaceOf(place.left + config_.chooser_form->width + kPreviewGapTwips, place.top));
  }
  host_->ShowForm(*config_.chooser_form, place);
  host_->CloseForm(*config_.launcher_form);
}

void LauncherController::Finish(int exit_code) {
  if (exit_code_) return;
  exit_code_ = exit_code;
  ClosePreview();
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

void LauncherController::ClosePreview() {
  if (config_.preview_form != nullptr) host_->CloseForm(*config_.preview_form);
}

void LauncherController::ChooserFileSelected(const std::string& source_path) {
  if (exit_code_ || config_.preview_form == nullptr || !callbacks_.preview) return;
  preview_ = source_path.empty() ? PreviewPicture{} : callbacks_.preview(source_path);
  if (host_->IsOpen(*config_.preview_form)) host_->RefreshForm(*config_.preview_form);
}

void LauncherController::PreviewClosedByUser() { ClosePreview(); }

bool LauncherController::TakesDroppedFile(const std::string& path) const {
  const std::string extension = AsciiUpper(FromFsPath(ToFsPath(path).extension()));
  return std::any_of(config_.drop_extensions.begin(), config_.drop_extensions.end(),
                     [&](const std::string& e) { return AsciiUpper(e) == extension; });
}

namespace {

// Keeps the messages of one run instead of showing them.
class GatheringSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    if (!shown_) {
      text_ = text;
      detail_ = detail;
    }
    shown_ = true;
  }
  bool shown() const { return shown_; }
  const std::string& text() const { return text_; }
  const std::string& detail() const { return detail_; }

 private:
  bool shown_ = false;
  std::string text_;
  std::string detail_;
};

}  // namespace

void LauncherController::FilesDropped(const std::vector<std::string>& paths) {
  if (exit_code_ || paths.empty()) return;
  if (callbacks_.file_button && !callbacks_.file_button()) return;
  if (paths.size() == 1 && TakesDroppedFile(paths.front())) {
    Finish(callbacks_.run_conversion ? callbacks_.run_conversion(paths.front()) : 0);
    return;
  }
  std::vector<DroppedFileResult> results;
  bool show_summary = false;
  int worst = kExitSuccess;
  for (const std::string& path : paths) {
    DroppedFileResult result;
    result.name = FromFsPath(ToFsPath(path).filename());
    if (!TakesDroppedFile(path)) {
      result.reason = config_.drop_refusal;
      result.exit_code = kExitRunFailed;
      if (callbacks_.write_line) callbacks_.write_line(result.name + ": " + result.reason);
      show_summary = true;
    } else if (callbacks_.run_conversion_to) {
      result.converted = true;
      GatheringSink gathered;
      result.exit_code = callbacks_.run_conversion_to(path, &gathered);
      result.message = gathered.text();
      result.reason = gathered.detail();
      show_summary |= gathered.shown();
    } else {
      result.converted = true;
      result.exit_code = callbacks_.run_conversion ? callbacks_.run_conversion(path) : 0;
      show_summary = true;
    }
    worst = std::max(worst, result.exit_code);
    results.push_back(std::move(result));
  }
  if (show_summary && sink_ != nullptr) {
    sink_->ShowMessage(DropSummaryText(results), DropSummaryDetail(results));
  }
  Finish(worst);
}

}  // namespace survey
