// The state and rules of Vantor's settings dialog.
#include "vantor/forms/vantor_settings_editor.h"

#include "common/codepage.h"
#include "common/numbers.h"

namespace survey {
namespace {

Status StoreEdited(std::string_view utf8, std::string* target) {
  std::string bytes;
  Status status = Utf8ToCp932(utf8, &bytes);
  if (!status.ok()) return status;
  *target = std::move(bytes);
  return Status::Ok();
}

}  // namespace

std::optional<int> VantorSettingsEditor::NamingOption() const {
  const std::optional<int16_t> mode = ParseInt16(settings_->naming_mode);
  if (!mode || *mode < 0 || *mode >= kNamingOptionCount) return std::nullopt;
  return *mode;
}

std::string VantorSettingsEditor::ColumnText(int index) const {
  return Cp932ToUtf8Lossy(settings_->source_columns.at(index));
}

std::string VantorSettingsEditor::CsvExtensionText() const {
  return Cp932ToUtf8Lossy(settings_->csv_extension);
}

// The switches are set with assign(count, char): GCC 12 at -O3 warns falsely about
// assigning a string literal chosen at run time.
void VantorSettingsEditor::MessageBoxClicked(bool ticked) {
  settings_->message_switch.assign(1, ticked ? '1' : '0');
}

void VantorSettingsEditor::DeleteBoxClicked(bool ticked) {
  settings_->delete_switch.assign(1, ticked ? '1' : '0');
}

void VantorSettingsEditor::NamingOptionClicked(int index) {
  if (index < 0 || index >= kNamingOptionCount) return;
  settings_->naming_mode = std::to_string(index);
}

Status VantorSettingsEditor::ColumnEdited(int index, std::string_view utf8) {
  return StoreEdited(utf8, &settings_->source_columns.at(index));
}

Status VantorSettingsEditor::CsvExtensionEdited(std::string_view utf8) {
  return StoreEdited(utf8, &settings_->csv_extension);
}

Status VantorSettingsEditor::Save(WindowPlace place,
                                  const std::function<Status(const VantorSettings&)>& write) {
  settings_->window_positions.settings_left = place.left;
  settings_->window_positions.settings_top = place.top;
  return write(*settings_);
}

}  // namespace survey
