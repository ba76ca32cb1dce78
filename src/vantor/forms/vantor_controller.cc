// VantorController: Vantor's windows after a start without an input.
#include "vantor/forms/vantor_controller.h"

#include <utility>

#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "vantor/forms/vantor_preview.h"
#include "vantor/forms/vantor_settings_editor.h"

namespace survey {

// Keeps the four pointers without owning them. `settings_at_open_` stays default-constructed until
// ShowSettingsDialog first snapshots the settings.
VantorController::VantorController(VantorSettings* settings, std::string settings_path,
                                   FormHost* host, MessageSink* sink)
    : settings_(settings), settings_path_(std::move(settings_path)), host_(host), sink_(sink) {}

LauncherConfig VantorController::MakeLauncherConfig() const {
  // Starts from Vantor's fixed tables and drop rules. It then names the settings file by the path
  // this controller actually loads and writes.
  LauncherConfig config = VantorLauncherConfig();
  config.settings_file = settings_path_;
  return config;
}

LauncherCallbacks VantorController::MakeLauncherCallbacks(
    ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
    std::function<void(std::string_view text)> write_line) {
  LauncherCallbacks callbacks;
  // The file button needs nothing from this side: it reports success without touching the
  // settings.
  callbacks.file_button = [] { return true; };
  callbacks.open_settings = [this] {
    ShowSettingsDialog();
    return true;
  };
  // Reads the place on each call, so the chooser opens where the last `store_chooser_place` put
  // it.
  callbacks.chooser_place = [this] {
    return WindowPlace{settings_->window_positions.chooser_left,
                       settings_->window_positions.chooser_top};
  };
  // Writing stores the whole of `*settings_`, not only the two places. An in-memory edit still
  // present at that moment reaches Vantor.ini too, which is why Cancel must restore the snapshot.
  callbacks.store_chooser_place = [this](WindowPlace place) {
    settings_->window_positions.chooser_left = place.left;
    settings_->window_positions.chooser_top = place.top;
    return WriteSettings();
  };
  callbacks.run_conversion = std::move(run_conversion);
  callbacks.run_conversion_to = std::move(run_conversion_to);
  callbacks.write_line = std::move(write_line);
  // Takes `*settings_` as it stands at each call, so column edits made in the open dialog show in
  // the preview before they are saved.
  callbacks.preview = [this](const std::string& source_path) {
    return VantorPreview(*settings_, source_path);
  };
  return callbacks;
}

Status VantorController::WriteSettings() const {
  return SaveVantorSettings(settings_path_, *settings_);
}

void VantorController::ShowSettingsDialog() {
  // Taken before the dialog shows; SettingsCancelClicked restores from this copy.
  settings_at_open_ = *settings_;
  // Closing first makes the following ShowForm open a new dialog rather than reuse one already
  // open.
  host_->CloseForm(VantorSettingsForm());
  host_->ShowForm(VantorSettingsForm(), WindowPlace{settings_->window_positions.settings_left,
                                                    settings_->window_positions.settings_top});
}

void VantorController::SettingsSaveClicked(WindowPlace place) {
  // A click that arrives after the dialog has closed changes nothing.
  if (!host_->IsOpen(VantorSettingsForm())) return;
  VantorSettingsEditor editor(settings_);
  // Save first stores `place` as SettingsLeft, SettingsTop in `*settings_`, then writes through
  // WriteSettings. On a failed write the new place stays in memory.
  const Status status =
      editor.Save(place, [this](const VantorSettings&) { return WriteSettings(); });
  if (!status.ok()) {
    if (sink_ != nullptr) {
      sink_->ShowMessage(SettingsNotSavedMessage(settings_path_), status.reason());
    }
    return;
  }
  if (launcher_ != nullptr) launcher_->ShowLauncher();
  host_->CloseForm(VantorSettingsForm());
}

void VantorController::SettingsCancelClicked() {
  if (!host_->IsOpen(VantorSettingsForm())) return;
  // Places stored while the dialog was open, such as the chooser's, are taken out of the
  // snapshot's way and put back after it. Cancel writes no file.
  const VantorWindowPositions places = settings_->window_positions;
  *settings_ = settings_at_open_;
  settings_->window_positions = places;
  if (launcher_ != nullptr) launcher_->ShowLauncher();
  host_->CloseForm(VantorSettingsForm());
}

void VantorController::SettingsClosedByUser() {
  host_->CloseForm(VantorSettingsForm());
  // The close box has no open-check: the program ends with 0 either way.
  if (launcher_ != nullptr) launcher_->Finish(0);
}

}  // namespace survey
