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
  // Closing any earlier launcher first means this call always opens a fresh, centred window (no
  // place is given).
  host_->CloseForm(*config_.launcher_form);
  // The name is set before the window shows, so launcher_loaded receives it.
  app_display_name_ = config_.display_name;
  host_->ShowForm(*config_.launcher_form, std::nullopt);
  if (callbacks_.launcher_loaded) callbacks_.launcher_loaded(app_display_name_);
  ClosePreview();
  // The preview and chooser close only after the launcher is shown, so the flow never stands with
  // none of its windows open in between.
  host_->CloseForm(*config_.chooser_form);
}

void LauncherController::ShowChooser() {
  if (exit_code_) return;
  host_->CloseForm(*config_.chooser_form);
  // Without a chooser_place callback, the chooser opens at a default-constructed WindowPlace.
  const WindowPlace place = callbacks_.chooser_place ? callbacks_.chooser_place() : WindowPlace{};
  if (config_.preview_form != nullptr && callbacks_.preview) {
    ClosePreview();
    // A new chooser starts with an empty picture rather than the file chosen last time.
    preview_ = PreviewPicture{};
    // The preview stands at the same top, to the right of the chooser's width plus the gap. For
    // example, a chooser at left 1000 and 6135 wide puts the preview at 7135 plus
    // kPreviewGapTwips.
    host_->ShowForm(
        *config_.preview_form,
        WindowPlaceOf(place.left + config_.chooser_form->width + kPreviewGapTwips, place.top));
  }
  // The chooser is shown after the preview, so it is the last window opened.
  host_->ShowForm(*config_.chooser_form, place);
  host_->CloseForm(*config_.launcher_form);
}

void LauncherController::Finish(int exit_code) {
  // Only the first call takes effect; ShowLauncher and ShowChooser also refuse once the code is
  // set.
  if (exit_code_) return;
  exit_code_ = exit_code;
  ClosePreview();
  host_->CloseForm(*config_.launcher_form);
  host_->CloseForm(*config_.chooser_form);
  // EndRun comes last, after every window of the flow has been closed.
  host_->EndRun(exit_code);
}

void LauncherController::FileButtonClicked() {
  // When no file_button callback is set, the button always opens the chooser.
  const bool open = callbacks_.file_button ? callbacks_.file_button() : true;
  if (open) ShowChooser();
}

void LauncherController::SettingsButtonClicked() {
  // Without a settings dialog to go to, the launcher stays.
  if (!callbacks_.open_settings) return;
  if (callbacks_.open_settings()) host_->CloseForm(*config_.launcher_form);
}

bool LauncherController::StoreChooserPlace() {
  // With nothing to store, or no chooser open, the caller goes on as if storing had succeeded.
  if (!callbacks_.store_chooser_place || !host_->IsOpen(*config_.chooser_form)) return true;
  const Status status = callbacks_.store_chooser_place(host_->PlaceOf(*config_.chooser_form));
  if (status.ok()) return true;
  // With a null sink the failure is not shown, but the chooser still stays open.
  if (sink_ != nullptr) {
    sink_->ShowMessage(SettingsNotSavedMessage(config_.settings_file), status.reason());
  }
  return false;
}

void LauncherController::ChooserConfirmed(const std::string& source_path) {
  if (!StoreChooserPlace()) return;
  // When no run_conversion callback is set, the run ends with exit code 0.
  const int code = callbacks_.run_conversion ? callbacks_.run_conversion(source_path) : 0;
  Finish(code);
}

void LauncherController::ChooserCancelled() {
  if (!StoreChooserPlace()) return;
  // ShowLauncher also closes the chooser and the preview.
  ShowLauncher();
}

void LauncherController::ClosePreview() {
  if (config_.preview_form != nullptr) host_->CloseForm(*config_.preview_form);
}

void LauncherController::ChooserFileSelected(const std::string& source_path) {
  if (exit_code_ || config_.preview_form == nullptr || !callbacks_.preview) return;
  // An empty path gives an empty picture without calling the program's preview.
  preview_ = source_path.empty() ? PreviewPicture{} : callbacks_.preview(source_path);
  // After the user has closed the preview, the picture is still updated but nothing is repainted.
  if (host_->IsOpen(*config_.preview_form)) host_->RefreshForm(*config_.preview_form);
}

void LauncherController::PreviewClosedByUser() { ClosePreview(); }

bool LauncherController::TakesDroppedFile(const std::string& path) const {
  return HasDropExtension(path, config_.drop_extensions);
}

void LauncherController::FilesDropped(const std::vector<std::string>& paths) {
  if (exit_code_ || paths.empty()) return;
  // A drop follows the same rule as a click on the file button: when file_button says no, the drop
  // is ignored.
  if (callbacks_.file_button && !callbacks_.file_button()) return;
  // Exactly one file with an accepted extension runs straight away, without storing a chooser
  // place.
  if (paths.size() == 1 && TakesDroppedFile(paths.front())) {
    Finish(callbacks_.run_conversion ? callbacks_.run_conversion(paths.front()) : 0);
    return;
  }
  // Several files, or a single file of another type (such as one ".txt" when only ".Xyz" is
  // accepted), go through ConvertFilesInTurn.
  FilesInTurn how;
  how.extensions = config_.drop_extensions;
  how.refusal = config_.drop_refusal;
  how.write_line = callbacks_.write_line;
  if (callbacks_.run_conversion_to) {
    how.run_to = callbacks_.run_conversion_to;
  } else {
    // The run shows its own messages; the summary follows all the same.
    how.run_to = [this](const std::string& path, MessageSink* gathered) {
      const int exit_code = callbacks_.run_conversion ? callbacks_.run_conversion(path) : 0;
      // Each run reports one empty message to the gathered sink, so every file counts as having
      // had a message, even though the real messages went to the screen.
      gathered->ShowMessage("", "");
      return exit_code;
    };
  }
  // The run ends with the code ConvertFilesInTurn returns; sink_ may be null here.
  Finish(ConvertFilesInTurn(paths, how, sink_));
}

}  // namespace survey
