// The settings editor's state and event handling (being filled in).
#include "zobrin/settings_editor.h"

#include <utility>

namespace survey {

SettingsEditor::SettingsEditor(MessageSink* messages, std::string app_display_name,
                               std::string settings_path, std::ostream* errors)
    : messages_(messages),
      app_display_name_(std::move(app_display_name)),
      settings_path_(std::move(settings_path)),
      errors_(errors) {}

Status SettingsEditor::Open() { return Status::Error("not available yet"); }
void SettingsEditor::PathBoxChanged(int, std::string_view) {}
void SettingsEditor::MessageBoxTicked(bool) {}
void SettingsEditor::RealPointBoxTicked(bool) {}
void SettingsEditor::PointNameBoxTicked(bool) {}
void SettingsEditor::ZValueBoxTicked(bool) {}
void SettingsEditor::PfoxOptionChosen(int) {}
void SettingsEditor::LayerGroupNoChanged(std::string_view) {}
void SettingsEditor::LayerGroupNameChanged(std::string_view) {}
void SettingsEditor::LayerNameChanged(int, std::string_view) {}
Status SettingsEditor::Save(double, double) { return Status::Error("not available yet"); }
Status SettingsEditor::Cancel(double, double) {
  open_ = false;
  return Status::Ok();
}
const LayerDialogView& SettingsEditor::LayerDialogOpened() {
  layer_open_ = true;
  return layer_view_;
}
std::optional<std::string> SettingsEditor::PointLayerNoChanged(std::string_view) {
  return std::nullopt;
}
std::optional<std::string> SettingsEditor::PointNameLayerNoChanged(std::string_view) {
  return std::nullopt;
}
std::optional<std::string> SettingsEditor::ZValueLayerNoChanged(std::string_view) {
  return std::nullopt;
}
std::optional<std::string> SettingsEditor::LineTypeLayerChanged(int, std::string_view) {
  return std::nullopt;
}
std::string SettingsEditor::LookUpLayerName(std::string_view) const { return std::string(); }
bool SettingsEditor::LayerDialogBack(double, double) {
  layer_open_ = false;
  return !open_;
}
void SettingsEditor::LayerDialogClosed() { layer_open_ = false; }
WindowPlace SettingsEditor::FolderChooserOpened(int k, std::optional<std::string_view>) {
  folder_target_ = static_cast<int16_t>(k);
  chooser_open_ = true;
  return WindowPlace{};
}
void SettingsEditor::FolderChanged(std::string_view) {}
void SettingsEditor::FolderChooserOk(double, double, std::string_view) { chooser_open_ = false; }
void SettingsEditor::FolderChooserCancel(double, double) { chooser_open_ = false; }
void SettingsEditor::FolderChooserClosed() { chooser_open_ = false; }

}  // namespace survey
