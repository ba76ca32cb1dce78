// Reading and writing Zobrin.ini, the settings file of Zobrin and SetZobrin.
#include "zobrin/zobrin_settings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/reasons.h"
#include "common/settings_text.h"
#include "common/text_file.h"

namespace survey {
namespace {

// The asterisks of the banner lines.
constexpr size_t kAsterisks = 68;

// Fixed texts of the file, code page 932 bytes (the UTF-8 form in the comment).
// Every label is 39 bytes; the "=" that follows is byte 40.
// "JW-CADのパス名" and 25 spaces
constexpr std::string_view kJwCadPathLabel =
    "JW-CAD\x82\xCC\x83p\x83X\x96\xBC                         ";
// "P_UtilWのパス名" and 24 spaces
constexpr std::string_view kPUtilWPathLabel =
    "P_UtilW\x82\xCC\x83p\x83X\x96\xBC                        ";
// "作業中のメッセージ" and 21 spaces
constexpr std::string_view kMessageSwitchLabel =
    "\x8D\xEC\x8B\xC6\x92\x86\x82\xCC\x83\x81\x83"
    "b\x83Z\x81[\x83W                     ";
// "PfOX連携モード" and 25 spaces
constexpr std::string_view kPfoxModeLabel =
    "PfOX\x98"
    "A\x8Cg\x83\x82\x81[\x83h                         ";
// "JW-CADの座標展開用レイヤーグループ番号" and 1 space
constexpr std::string_view kLayerGroupNoLabel =
    "JW-CAD\x82\xCC\x8D\xC0\x95W\x93W\x8AJ\x97p\x83\x8C\x83"
    "C\x83\x84\x81[\x83O\x83\x8B\x81[\x83v\x94\xD4\x8D\x86 ";
// "結線番号", then the line type as two digits, then "の展開レイヤー番号" and 11 spaces
constexpr std::string_view kLineTypeLabelHead = "\x8C\x8B\x90\xFC\x94\xD4\x8D\x86";
constexpr std::string_view kLineTypeLabelTail =
    "\x82\xCC\x93W\x8AJ\x83\x8C\x83"
    "C\x83\x84\x81[\x94\xD4\x8D\x86           ";

constexpr size_t kLabelBytes = 39;
static_assert(kJwCadPathLabel.size() == kLabelBytes);
static_assert(kPUtilWPathLabel.size() == kLabelBytes);
static_assert(kMessageSwitchLabel.size() == kLabelBytes);
static_assert(kPfoxModeLabel.size() == kLabelBytes);
static_assert(kLayerGroupNoLabel.size() == kLabelBytes);
// Line-type labels are built from head, two digits and tail, so the two digits make up the rest of
// the 39 bytes.
static_assert(kLineTypeLabelHead.size() + 2 + kLineTypeLabelTail.size() == kLabelBytes);

// One LineTypeLayers entry, and one file line from kFirstLineTypeLine on, for each line type
// 00..99.
constexpr int kLineTypeCount = 100;

void AppendLabelLine(std::string_view label, std::string_view value, std::string* out) {
  out->append(label);
  out->push_back('=');
  out->append(value);
  out->append("\r\n");
}

// The two-digit line type of `n` (0..99).
std::string TwoDigits(int n) {
  // Example: 7 gives "07" and 42 gives "42"; an n outside 0..99 gives characters that are not
  // digits.
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool HasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

// Offset in `data` just past the line end that follows `line` (a view into `data`).
size_t OffsetAfterLine(std::string_view data, std::string_view line) {
  // `line` must point into `data`, because its offset comes from pointer subtraction. A CR LF, a
  // lone CR or a lone LF each count as one line end: with data "a\r\nb" and line "a", pos goes 1,
  // then 2, then 3.
  size_t pos = static_cast<size_t>(line.data() - data.data()) + line.size();
  if (pos < data.size() && data[pos] == '\r') {
    ++pos;
    if (pos < data.size() && data[pos] == '\n') ++pos;
  } else if (pos < data.size() && data[pos] == '\n') {
    ++pos;
  }
  return pos;
}

std::string Shown(std::string_view cp932) { return "\"" + Cp932ToUtf8Lossy(cp932) + "\""; }

}  // namespace

ZobrinMessages MessagesOf(const ZobrinSettings& settings) {
  // Example: "0" turns on every box and leaves not_a_number off; "00" or "0.0" turns on only
  // success_box and save_failure_box; "" sets not_a_number and save_failure_box; "1" leaves
  // everything off.
  const bool exactly_zero = settings.message_switch == "0";
  const std::optional<double> number = ParseNumber(settings.message_switch);
  ZobrinMessages messages;
  messages.failure_box = exactly_zero;
  messages.success_box = number && *number == 0;
  messages.not_a_number = !number;
  messages.link_mode_box = exactly_zero;
  messages.settings_copied_box = exactly_zero;
  messages.save_failure_box = !number || *number == 0;
  return messages;
}

Status LoadZobrinSettings(std::string_view path, ZobrinSettings* settings) {
  std::string data;
  if (Status read = ReadWholeFile(path, &data); !read.ok()) return read;
  const std::vector<std::string_view> lines = SplitLines(data);
  if (lines.size() < static_cast<size_t>(kLinkFilePathLine)) {
    return Status::Error(std::string(path) + ": ファイルが " + std::to_string(lines.size()) +
                         " 行で終わっています（" + std::to_string(kPositionsLine) +
                         " 行が必要です）。配布の Zobrin.ini をもとに作り直してください");
  }
  // Line n of the file (1-based).
  auto line = [&lines](int n) { return lines[static_cast<size_t>(n - 1)]; };

  // Everything is read into a local copy and moved into *settings only at the end, so every
  // failure return leaves the caller's settings as they were.
  ZobrinSettings loaded;
  loaded.jw_cad_path = ValueAfterEquals(line(kJwCadPathLine));
  // Values are taken by position, counting from the JwCadPath line; the labels before "=" are
  // never checked.
  loaded.p_util_w_path = ValueAfterEquals(line(kJwCadPathLine + 1));
  loaded.message_switch = ValueAfterEquals(line(kJwCadPathLine + 2));
  const std::string_view mode_text = ValueAfterEquals(line(kPfoxModeLine));
  // Only PfoxMode is parsed here. Any 16-bit value is accepted and kept, including values outside
  // 0..3.
  const std::optional<int16_t> mode = ParseInt16(mode_text);
  if (!mode) {
    return LineError(path, kPfoxModeLine,
                     "PfOX連携モード " + Shown(mode_text) +
                         " が -32768～32767 の整数ではありません（0～3 を指定します）");
  }
  loaded.pfox_mode = *mode;
  loaded.layer_group_no = ValueAfterEquals(line(kPfoxModeLine + 1));
  for (int n = 0; n < kLineTypeCount; ++n) {
    loaded.line_type_layers[static_cast<size_t>(n)] =
        ValueAfterEquals(line(kFirstLineTypeLine + n));
  }
  // The link path is the whole line, not the text after "=", so a path holding "=" is kept intact;
  // FormatZobrinSettings writes it back alone on its line.
  loaded.link_file_path = line(kLinkFilePathLine);

  // The eight positions are items of the rest of the file, from line 114 on.
  const size_t rest = OffsetAfterLine(data, line(kLinkFilePathLine));
  ItemReader reader(std::string_view(data).substr(rest));
  // The order of these pointers must match the order passed to AppendPositionsLine in
  // FormatZobrinSettings, or a save followed by a load would swap window positions.
  int16_t* const positions[] = {
      &loaded.window_positions.settings_left,       &loaded.window_positions.settings_top,
      &loaded.window_positions.layer_dialog_left,   &loaded.window_positions.layer_dialog_top,
      &loaded.window_positions.folder_chooser_left, &loaded.window_positions.folder_chooser_top,
      &loaded.window_positions.chooser_left,        &loaded.window_positions.chooser_top};
  int index = 0;
  for (int16_t* position : positions) {
    ++index;
    std::string_view item;
    if (!reader.Next(&item)) {
      return Status::Error(std::string(path) + ": ウィンドウ位置の " + std::to_string(index) +
                           " 番目（8 個中）の前でファイルが終わっています（" +
                           std::to_string(kPositionsLine) + " 行目に 8 個の位置を書きます）");
    }
    const std::optional<int16_t> value = ParseInt16(item);
    if (!value) {
      // The reason's line number is kLinkFilePathLine plus reader.line(), which is counted within
      // the rest of the file.
      return LineError(path, kLinkFilePathLine + reader.line(),
                       "ウィンドウ位置の " + std::to_string(index) + " 番目（8 個中）" +
                           Shown(item) + " が -32768～32767 の整数ではありません");
    }
    *position = *value;
  }
  *settings = std::move(loaded);
  return Status::Ok();
}

std::string FormatZobrinSettings(const ZobrinSettings& settings) {
  std::string out;
  out.reserve(8192);
  AppendSettingsHead(kAsterisks, "Kestrano", kVersionText, &out);
  AppendLabelLine(kJwCadPathLabel, settings.jw_cad_path, &out);
  AppendLabelLine(kPUtilWPathLabel, settings.p_util_w_path, &out);
  AppendLabelLine(kMessageSwitchLabel, settings.message_switch, &out);
  // The mode is written as a plain decimal number, so a value outside 0..3 that loaded is saved as
  // it stands.
  AppendLabelLine(kPfoxModeLabel, std::to_string(settings.pfox_mode), &out);
  AppendLabelLine(kLayerGroupNoLabel, settings.layer_group_no, &out);
  for (int n = 0; n < kLineTypeCount; ++n) {
    // No length check is needed here, because the static_asserts already hold head, digits and
    // tail to 39 bytes.
    out.append(kLineTypeLabelHead).append(TwoDigits(n)).append(kLineTypeLabelTail);
    out.push_back('=');
    out.append(settings.line_type_layers[static_cast<size_t>(n)]).append("\r\n");
  }
  AppendSettingsSystemPart(kAsterisks, &out);
  AppendLine(settings.link_file_path, &out);
  const ZobrinWindowPositions& p = settings.window_positions;
  AppendPositionsLine({p.settings_left, p.settings_top, p.layer_dialog_left, p.layer_dialog_top,
                       p.folder_chooser_left, p.folder_chooser_top, p.chooser_left, p.chooser_top},
                      &out);
  return out;
}

Status SaveZobrinSettings(std::string_view path, const ZobrinSettings& settings) {
  // A line end inside a value would shift every later line of the file.
  auto check = [&path](std::string_view name, std::string_view value) {
    if (!HasLineEnd(value)) return Status::Ok();
    return Status::Error(std::string(path) + ": 保存しません: " + std::string(name) +
                         " に改行が入っています");
  };
  // All five checks are built before the loop, but only the first failure in this order is
  // returned. Names are UTF-8, while the values stay code page 932.
  for (const Status& s : {check("JW-CADのパス名", settings.jw_cad_path),
                          check("P_UtilWのパス名", settings.p_util_w_path),
                          check("作業中のメッセージ", settings.message_switch),
                          check("座標展開用レイヤーグループ番号", settings.layer_group_no),
                          check("PfOX連携ファイルのパス", settings.link_file_path)}) {
    if (!s.ok()) return s;
  }
  for (int n = 0; n < kLineTypeCount; ++n) {
    Status s = check("結線番号" + TwoDigits(n) + "の展開レイヤー番号",
                     settings.line_type_layers[static_cast<size_t>(n)]);
    if (!s.ok()) return s;
  }
  // The whole text is formatted and the file replaced only once every value has passed.
  return WriteFileAtomically(path, FormatZobrinSettings(settings));
}

}  // namespace survey
