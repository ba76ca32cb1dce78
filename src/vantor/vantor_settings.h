// VantorSettings and its file Vantor.ini.
//
// Vantor.ini: code page 932, CR LF after every line, exactly 18 lines:
//   1      63 asterisks
//   2      "Meridol Ver.1.0 環境設定ファイル"
//   3      63 asterisks
//   4      "＜ユーザー＞"
//   5-14   label padded with spaces to 37 bytes, "=" (byte 38), value: MessageSwitch,
//          DeleteSwitch, NamingMode, SourceColumns 0..5, CsvExtension
//   15     empty
//   16     63 asterisks
//   17     "＜システム＞"
//   18     SettingsLeft,SettingsTop,ChooserLeft,ChooserTop (decimal, no spaces)
//   19     empty
//   20     63 asterisks
//   21     "＜読み込み＞"
//   22-27  label padded with spaces to 37 bytes, "=" (byte 38), value: SkipLines,
//          Separator, EmptyZ, DefaultCode, SimaPointCode, SimaParcelLineType
// Values are taken by line position, as the text after the first "=", trimmed; the
// four positions are read as free-format items from line 18 on (one per line is fine).
// The reading settings are the values of the first six lines holding "=" after the line
// of the fourth position; a file written before they existed (18 lines, or 25 before the
// two of SIMA files) lacks them, and each one missing keeps its default.
#ifndef SURVEY_VANTOR_VANTOR_SETTINGS_H_
#define SURVEY_VANTOR_VANTOR_SETTINGS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

inline constexpr std::string_view kVantorSettingsFile = "Vantor.ini";
inline constexpr std::string_view kVantorVersionText = "1.0";

// Number of the Vantor.ini line (1-based) that holds SourceColumns[0]; the other
// five follow on the next lines.
inline constexpr int32_t kSourceColumnsFirstLine = 8;

// Window positions in twips (1/1440 inch), 16-bit signed.
struct VantorWindowPositions {
  int16_t settings_left = 0;  // SettingsLeft: the settings dialog
  int16_t settings_top = 0;   // SettingsTop
  int16_t chooser_left = 0;   // ChooserLeft: the file chooser
  int16_t chooser_top = 0;    // ChooserTop

  bool operator==(const VantorWindowPositions&) const = default;
};

// The code of a SIMA file's point that is no vertex, and the line type of its parcels, as
// shipped.
inline constexpr std::string_view kDefaultSimaPointCode = "0100";
inline constexpr std::string_view kDefaultSimaParcelLineType = "31";

// Every text is code page 932 bytes as it stands in the file; nothing is validated.
struct VantorSettings {
  std::string message_switch;  // MessageSwitch: "0" show the run's messages, "1" do not
  std::string delete_switch;   // DeleteSwitch: "1" deletes the source after a run
  std::string naming_mode;     // NamingMode: "0" source name, "1" menu name, "2" number+menu
  // SourceColumns: 1-based CSV column of point name, X, Y, Z, code, remark.
  std::array<std::string, 6> source_columns;
  std::string csv_extension;               // CsvExtension, with its dot
  VantorWindowPositions window_positions;  // WindowPositions
  // How a CSV is read (the lines after the positions):
  std::string skip_lines = "0";  // SkipLines: lines at the top that are not points
  std::string separator = "0";   // Separator: "0" comma, "1" tab, "2" runs of spaces or tabs
  std::string empty_z = "0";     // EmptyZ: "0" an empty Z fails, "1" it is written as 0
  std::string default_code;      // DefaultCode: written where a point has no code
  // How a SIMA file is written as a point file (the lines after the reading settings):
  std::string sima_point_code{kDefaultSimaPointCode};  // SimaPointCode: the code of every point
  // SimaParcelLineType: the line type of parcels
  std::string sima_parcel_line_type{kDefaultSimaParcelLineType};

  bool operator==(const VantorSettings&) const = default;
};

// What MessageSwitch ("0" show the run's messages, "1" do not) decides at the end of a run,
// with DeleteSwitch ("1" the source goes once the output is written). Both are compared as
// exact texts.
struct VantorMessages {
  // "変換できません！！" after a failed run: the switch is "0".
  bool failure_box = false;
  // The source is moved to the trash after a complete write: the switch is "0" or "1" and
  // DeleteSwitch is "1".
  bool deletes_source = false;
  // The success message that the source stayed: the switch is "0" and DeleteSwitch "0".
  bool success_box = false;
  // The success message that the source went to the trash: the switch is "0" and the
  // source is deleted.
  bool trashed_box = false;
  // The note that a settings file was copied for the program: the switch is "0".
  bool settings_copied_box = false;
};

// What the MessageSwitch and DeleteSwitch of `settings`, as they now stand, decide.
VantorMessages MessagesOf(const VantorSettings& settings);

// The shipped values of the reading settings, which a Vantor.ini without them reads as.
inline constexpr std::string_view kDefaultSkipLines = "0";
inline constexpr std::string_view kSeparatorComma = "0";
inline constexpr std::string_view kSeparatorTab = "1";
inline constexpr std::string_view kSeparatorSpaces = "2";
inline constexpr std::string_view kEmptyZFails = "0";
inline constexpr std::string_view kEmptyZIsZero = "1";

// The names of the reading settings as reasons and the dialog show them.
inline constexpr std::string_view kSkipLinesName = "先頭の読み飛ばす行数";
inline constexpr std::string_view kSeparatorName = "区切り";
inline constexpr std::string_view kEmptyZName = "Ｚが空の点";

// Reads `path` (normally Vantor.ini in the working directory). Fails, with a reason
// naming the file and line, when the file is missing or unreadable, has fewer than
// 17 lines before the positions, ends before the fourth position, or holds a
// position that is not a whole number in the 16-bit range. On failure `settings` is
// unchanged.
Status LoadVantorSettings(std::string_view path, VantorSettings* settings);

// The 27 lines of the file for `settings`, each followed by CR LF.
std::string FormatVantorSettings(const VantorSettings& settings);

// Replaces `path` atomically with FormatVantorSettings(settings).
Status SaveVantorSettings(std::string_view path, const VantorSettings& settings);

}  // namespace survey

#endif  // SURVEY_VANTOR_VANTOR_SETTINGS_H_
