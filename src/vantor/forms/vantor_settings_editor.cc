// The state and rules of Vantor's settings dialog.
#include "vantor/forms/vantor_settings_editor.h"

#include "common/codepage.h"
#include "common/numbers.h"

namespace survey {
namespace {

// The largest column number: column indexes are 16-bit.
constexpr int kLastColumn = 32767;

// Why `cp932` is no column number; empty when it is one (or is empty).
std::string ColumnProblem(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  for (const char c : cp932) {
    if (c < '0' || c > '9') {
      return "列の番号は半角の数字（1 以上）で入力してください。「" + Cp932ToUtf8Lossy(cp932) +
             "」は列の番号ではありません";
    }
  }
  if (cp932[0] == '0') return "列の番号は 1 から数えます（0 で始まる番号は使えません）";
  if (cp932.size() > 5 || std::stoi(std::string(cp932)) > kLastColumn) {
    return "列の番号は " + std::to_string(kLastColumn) + " までです";
  }
  return std::string();
}

// Why `cp932` is no reverse-conversion extension; empty when it is one (or is empty).
std::string ExtensionProblem(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  if (cp932[0] != '.') return "拡張子はピリオド（.）から入力してください（例: .csv）";
  // Double-byte characters are whole: a trail byte is never one of the refused signs.
  for (size_t i = 1; i < cp932.size(); ++i) {
    const auto c = static_cast<unsigned char>(cp932[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;  // a lead byte and its trail byte
      continue;
    }
    if (c < 0x20 || c == 0x7F ||
        std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return "拡張子にはファイル名に使えない文字（\\ / : * ? \" < > | など）は入力できません";
    }
  }
  return std::string();
}

// Why `cp932` is no number of lines to skip; empty when it is one (or is empty).
std::string SkipLinesProblem(std::string_view cp932) {
  if (cp932.empty()) return std::string();
  for (const char c : cp932) {
    if (c < '0' || c > '9') return "読み飛ばす行数は半角の数字（0 以上）で入力してください";
  }
  if (cp932.size() > 5 || std::stoi(std::string(cp932)) > 32766) {
    return "読み飛ばす行数は 32766 までです";
  }
  return std::string();
}

// Why `cp932` cannot be the code of a point without one; empty when it can.
std::string DefaultCodeProblem(std::string_view cp932) {
  if (cp932.size() > 20) return "点種は 20 バイト（全角 10 文字）までです";
  return std::string();
}

// Why `cp932` cannot be the line type of SIMA parcels; empty when it can.
std::string SimaLineTypeProblem(std::string_view cp932) {
  if (cp932.size() > 2) return "線種は半角の数字 2 桁（31～99）で入力してください";
  for (const char c : cp932) {
    if (c < '0' || c > '9') return "線種は半角の数字 2 桁（31～99）で入力してください";
  }
  return std::string();
}

// Whether the box that holds `held` may take `utf8`: `problem` says why a text is
// refused. Sets `*bytes` to the code page 932 form.
Status CheckEdit(std::string_view utf8, const std::string& held,
                 std::string (*problem)(std::string_view), std::string* bytes) {
  if (Status status = Utf8ToCp932(utf8, bytes); !status.ok()) return status;
  if (*bytes == held) return Status::Ok();
  const std::string why = problem(*bytes);
  if (why.empty()) return Status::Ok();
  // A text from Vantor.ini that breaks the rule may be deleted a character at a time.
  if (!problem(held).empty() && bytes->size() < held.size()) return Status::Ok();
  return Status::Error(why);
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

Status VantorSettingsEditor::CheckColumnEdit(int index, std::string_view utf8) const {
  std::string bytes;
  return CheckEdit(utf8, settings_->source_columns.at(index), ColumnProblem, &bytes);
}

Status VantorSettingsEditor::CheckCsvExtensionEdit(std::string_view utf8) const {
  std::string bytes;
  return CheckEdit(utf8, settings_->csv_extension, ExtensionProblem, &bytes);
}

Status VantorSettingsEditor::ColumnEdited(int index, std::string_view utf8) {
  std::string bytes;
  std::string& column = settings_->source_columns.at(index);
  if (Status status = CheckEdit(utf8, column, ColumnProblem, &bytes); !status.ok()) return status;
  column = std::move(bytes);
  return Status::Ok();
}

Status VantorSettingsEditor::CsvExtensionEdited(std::string_view utf8) {
  std::string bytes;
  if (Status status = CheckEdit(utf8, settings_->csv_extension, ExtensionProblem, &bytes);
      !status.ok()) {
    return status;
  }
  settings_->csv_extension = std::move(bytes);
  return Status::Ok();
}

std::string VantorSettingsEditor::SkipLinesText() const {
  return Cp932ToUtf8Lossy(settings_->skip_lines);
}

std::optional<int> VantorSettingsEditor::SeparatorOption() const {
  for (int i = 0; i < kSeparatorOptionCount; ++i) {
    if (settings_->separator == std::to_string(i)) return i;
  }
  return std::nullopt;
}

std::string VantorSettingsEditor::DefaultCodeText() const {
  return Cp932ToUtf8Lossy(settings_->default_code);
}

void VantorSettingsEditor::SeparatorOptionClicked(int index) {
  if (index < 0 || index >= kSeparatorOptionCount) return;
  settings_->separator = std::to_string(index);
}

void VantorSettingsEditor::EmptyZBoxClicked(bool ticked) {
  settings_->empty_z.assign(1, ticked ? '1' : '0');
}

Status VantorSettingsEditor::SkipLinesEdited(std::string_view utf8) {
  std::string bytes;
  if (Status status = CheckEdit(utf8, settings_->skip_lines, SkipLinesProblem, &bytes);
      !status.ok()) {
    return status;
  }
  settings_->skip_lines = std::move(bytes);
  return Status::Ok();
}

Status VantorSettingsEditor::DefaultCodeEdited(std::string_view utf8) {
  std::string bytes;
  if (Status status = CheckEdit(utf8, settings_->default_code, DefaultCodeProblem, &bytes);
      !status.ok()) {
    return status;
  }
  settings_->default_code = std::move(bytes);
  return Status::Ok();
}

std::string VantorSettingsEditor::SimaPointCodeText() const {
  return Cp932ToUtf8Lossy(settings_->sima_point_code);
}

std::string VantorSettingsEditor::SimaLineTypeText() const {
  return Cp932ToUtf8Lossy(settings_->sima_parcel_line_type);
}

Status VantorSettingsEditor::SimaPointCodeEdited(std::string_view utf8) {
  std::string bytes;
  if (Status status = CheckEdit(utf8, settings_->sima_point_code, DefaultCodeProblem, &bytes);
      !status.ok()) {
    return status;
  }
  settings_->sima_point_code = std::move(bytes);
  return Status::Ok();
}

Status VantorSettingsEditor::SimaLineTypeEdited(std::string_view utf8) {
  std::string bytes;
  if (Status status =
          CheckEdit(utf8, settings_->sima_parcel_line_type, SimaLineTypeProblem, &bytes);
      !status.ok()) {
    return status;
  }
  settings_->sima_parcel_line_type = std::move(bytes);
  return Status::Ok();
}

Status VantorSettingsEditor::Save(WindowPlace place,
                                  const std::function<Status(const VantorSettings&)>& write) {
  settings_->window_positions.settings_left = place.left;
  settings_->window_positions.settings_top = place.top;
  return write(*settings_);
}

}  // namespace survey
