// Reading and writing Vantor.ini by line position.
#include "vantor/vantor_settings.h"

#include <algorithm>
#include <cstddef>
#include <optional>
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
constexpr size_t kAsterisks = 63;

// Labels of lines 5 to 14 (code page 932). Each is padded with spaces to
// kLabelBytes, so that "=" is byte kLabelBytes + 1 of its line.
constexpr size_t kLabelBytes = 37;
constexpr int32_t kFirstValueLine = 5;
constexpr std::array<std::string_view, 10> kValueLabels = {
    // 作業中のメッセージ
    "\x8D\xEC\x8B\xC6\x92\x86\x82\xCC\x83\x81\x83"
    "b\x83Z\x81[\x83W",
    // 元のファイル
    "\x8C\xB3\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B",
    // 変換後のファイル名の設定
    "\x95\xCF\x8A\xB7\x8C\xE3\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x82\xCC\x90\xDD\x92\xE8",
    // PfOXの点名項目と元データ項目との対応
    "PfOX\x82\xCC\x93_\x96\xBC\x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // PfOXの Ｘ 項目と元データ項目との対応
    "PfOX\x82\xCC \x82w \x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // PfOXの Ｙ 項目と元データ項目との対応
    "PfOX\x82\xCC \x82x \x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // PfOXの Ｚ 項目と元データ項目との対応
    "PfOX\x82\xCC \x82y \x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // PfOXの点種項目と元データ項目との対応
    "PfOX\x82\xCC\x93_\x8E\xED\x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // PfOXの備考項目と元データ項目との対応
    "PfOX\x82\xCC\x94\xF5\x8Dl\x8D\x80\x96\xDA\x82\xC6\x8C\xB3\x83"
    "f\x81[\x83^\x8D\x80\x96\xDA\x82\xC6\x82\xCC\x91\xCE\x89\x9E",
    // 逆変換時の拡張子
    "\x8Bt\x95\xCF\x8A\xB7\x8E\x9E\x82\xCC\x8Ag\x92\xA3\x8Eq",
};

// The part of the reading settings after the positions, and the labels of its lines 22 to
// 25 (UTF-8; written in code page 932), padded as those of lines 5 to 14.
constexpr std::string_view kReadingHeading = "＜読み込み＞";
// Then the two lines of SIMA files, 26 and 27.
constexpr std::array<std::string_view, 6> kReadingLabels = {"先頭の読み飛ばす行数",
                                                            "区切り（0:コンマ 1:タブ 2:空白）",
                                                            "Ｚが空の点（0:失敗 1:0を書く）",
                                                            "点種が空の点に書く点種",
                                                            "SIMAの点に書く点種",
                                                            "SIMAの区画に書く線種"};

// A label of the program's own (every character is in code page 932) as code page 932.
std::string LabelBytes(std::string_view utf8) {
  std::string cp932;
  (void)Utf8ToCp932(utf8, &cp932);
  return cp932;
}

// The reading settings, then those of SIMA files, in line order.
template <typename Settings>
auto ReadingMembers(Settings* s) {
  return std::array{&s->skip_lines,   &s->separator,       &s->empty_z,
                    &s->default_code, &s->sima_point_code, &s->sima_parcel_line_type};
}

// Lines before the positions; the positions are read from the next line on.
constexpr int32_t kLinesBeforePositions = 17;
constexpr std::array<std::string_view, 4> kPositionNames = {
    "設定画面の左端", "設定画面の上端", "ファイル選択画面の左端", "ファイル選択画面の上端"};

// The members of lines 5 to 14, in line order.
template <typename Settings>
auto ValueMembers(Settings* s) {
  return std::array{&s->message_switch,    &s->delete_switch,     &s->naming_mode,
                    &s->source_columns[0], &s->source_columns[1], &s->source_columns[2],
                    &s->source_columns[3], &s->source_columns[4], &s->source_columns[5],
                    &s->csv_extension};
}

std::array<int16_t*, 4> PositionMembers(VantorWindowPositions* p) {
  return {&p->settings_left, &p->settings_top, &p->chooser_left, &p->chooser_top};
}

}  // namespace

VantorMessages MessagesOf(const VantorSettings& settings) {
  const bool shown = settings.message_switch == "0";
  VantorMessages messages;
  messages.failure_box = shown;
  messages.deletes_source =
      (shown || settings.message_switch == "1") && settings.delete_switch == "1";
  messages.success_box = shown && settings.delete_switch == "0";
  messages.trashed_box = shown && messages.deletes_source;
  messages.settings_copied_box = shown;
  return messages;
}

Status LoadVantorSettings(std::string_view path, VantorSettings* settings) {
  std::string data;
  if (Status status = ReadWholeFile(path, &data); !status.ok()) return status;
  const std::vector<std::string_view> lines = SplitLines(data);
  const auto line_count = static_cast<int32_t>(lines.size());
  if (line_count < kLinesBeforePositions) {
    return Status::Error(LineOf(path, line_count + 1) + ": 行がありません（ファイルが " +
                         std::to_string(line_count) +
                         " 行で終わっています。Vantor.ini は 18 行です）。配布の Vantor.ini "
                         "をもとに作り直してください");
  }

  VantorSettings loaded;
  const auto members = ValueMembers(&loaded);
  for (size_t i = 0; i < members.size(); ++i) {
    *members[i] = std::string(ValueAfterEquals(lines[kFirstValueLine - 1 + i]));
  }

  // The positions: free-format items from line 18 to the end of the file.
  const size_t rest = line_count > kLinesBeforePositions
                          ? static_cast<size_t>(lines[kLinesBeforePositions].data() - data.data())
                          : data.size();
  ItemReader reader(std::string_view(data).substr(rest));
  const std::array<int16_t*, 4> positions = PositionMembers(&loaded.window_positions);
  for (size_t i = 0; i < positions.size(); ++i) {
    std::string_view item;
    if (!reader.Next(&item)) {
      return Status::Error(LineOf(path, kLinesBeforePositions + std::max(reader.line(), 1)) + ": " +
                           std::string(kPositionNames[i]) +
                           " がありません（ウィンドウ位置が 4 個必要です）");
    }
    const std::optional<int16_t> value = ParseInt16(item);
    if (!value) {
      return Status::Error(LineOf(path, kLinesBeforePositions + reader.line()) + ": " +
                           std::string(kPositionNames[i]) + " \"" + Cp932ToUtf8Lossy(item) +
                           "\" が -32768～32767 の整数ではありません");
    }
    *positions[i] = *value;
  }
  // The reading settings: the first lines holding "=" after the fourth position. A file
  // written before they existed ends with the positions, and keeps the defaults.
  const auto reading = ReadingMembers(&loaded);
  size_t next = 0;
  for (size_t i = static_cast<size_t>(kLinesBeforePositions + reader.line());
       i < lines.size() && next < reading.size(); ++i) {
    if (lines[i].find('=') == std::string_view::npos) continue;
    *reading[next++] = std::string(ValueAfterEquals(lines[i]));
  }
  *settings = std::move(loaded);
  return Status::Ok();
}

std::string FormatVantorSettings(const VantorSettings& settings) {
  std::string out;
  AppendSettingsHead(kAsterisks, "Meridol", kVantorVersionText, &out);
  const auto members = ValueMembers(&settings);
  for (size_t i = 0; i < members.size(); ++i) {
    out.append(kValueLabels[i]);
    out.append(kLabelBytes - kValueLabels[i].size(), ' ');
    out.push_back('=');
    AppendLine(*members[i], &out);
  }
  AppendSettingsSystemPart(kAsterisks, &out);
  const VantorWindowPositions& p = settings.window_positions;
  AppendPositionsLine({p.settings_left, p.settings_top, p.chooser_left, p.chooser_top}, &out);
  out.append("\r\n");
  out.append(kAsterisks, '*');
  out.append("\r\n");
  AppendLine(LabelBytes(kReadingHeading), &out);
  const auto reading = ReadingMembers(&settings);
  for (size_t i = 0; i < reading.size(); ++i) {
    const std::string label = LabelBytes(kReadingLabels[i]);
    out.append(label);
    out.append(kLabelBytes - label.size(), ' ');
    out.push_back('=');
    AppendLine(*reading[i], &out);
  }
  return out;
}

Status SaveVantorSettings(std::string_view path, const VantorSettings& settings) {
  return WriteFileAtomically(path, FormatVantorSettings(settings));
}

}  // namespace survey
