// ZobrinSettings and its file Zobrin.ini, shared by Zobrin and SetZobrin.
//
// Zobrin.ini: code page 932, CR LF after every line, exactly 114 lines:
//   1      68 asterisks
//   2      "Kestrano Ver.1.0 環境設定ファイル"
//   3      68 asterisks
//   4      "＜ユーザー＞"
//   5-9    label (39 bytes), "=" (byte 40), value: JwCadPath, PUtilWPath,
//          MessageSwitch, PfoxMode, LayerGroupNo
//   10-109 "結線番号nnの展開レイヤー番号" + 11 spaces + "=" + LineTypeLayers[nn]
//   110    empty
//   111    68 asterisks
//   112    "＜システム＞"
//   113    LinkFilePath, alone and unchanged
//   114    the eight window positions, comma separated
// Values are taken by line position, as the text after the first "=", trimmed.
#ifndef SURVEY_ZOBRIN_ZOBRIN_SETTINGS_H_
#define SURVEY_ZOBRIN_ZOBRIN_SETTINGS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

inline constexpr std::string_view kZobrinSettingsFile = "Zobrin.ini";

// Line numbers (1-based) of Zobrin.ini: values are read by their line.
inline constexpr int kJwCadPathLine = 5;
inline constexpr int kMessageSwitchLine = 7;
inline constexpr int kPfoxModeLine = 8;
inline constexpr int kFirstLineTypeLine = 10;  // LineTypeLayers 00..99 on lines 10..109
inline constexpr int kLinkFilePathLine = 113;
inline constexpr int kPositionsLine = 114;

// PfoxMode 0 and 1 convert a file named on the command line or chosen in the launcher.
constexpr bool IsStandaloneMode(int16_t pfox_mode) { return pfox_mode == 0 || pfox_mode == 1; }
// PfoxMode 2 and 3 convert the PfOX link file in place.
constexpr bool IsLinkMode(int16_t pfox_mode) { return pfox_mode == 2 || pfox_mode == 3; }
// PfoxMode 1 and 3 wrap polyline runs in SOL and EOL lines.
constexpr bool DrawsPolylines(int16_t pfox_mode) { return pfox_mode == 1 || pfox_mode == 3; }

inline constexpr std::string_view kVersionText = "1.0";

// Window positions in twips (1/1440 inch), 16-bit signed.
struct ZobrinWindowPositions {
  int16_t settings_left = 0;
  int16_t settings_top = 0;
  int16_t layer_dialog_left = 0;
  int16_t layer_dialog_top = 0;
  int16_t folder_chooser_left = 0;
  int16_t folder_chooser_top = 0;
  int16_t chooser_left = 0;
  int16_t chooser_top = 0;

  bool operator==(const ZobrinWindowPositions&) const = default;
};

// Every text is code page 932 bytes as it stands in the file.
struct ZobrinSettings {
  std::string jw_cad_path;                        // JwCadPath
  std::string p_util_w_path;                      // PUtilWPath
  std::string message_switch;                     // MessageSwitch: "0" show messages, "1" do not
  int16_t pfox_mode = 0;                          // PfoxMode: 0..3 (other values load unchanged)
  std::string layer_group_no;                     // LayerGroupNo
  std::array<std::string, 100> line_type_layers;  // LineTypeLayers
  std::string link_file_path;                     // LinkFilePath
  ZobrinWindowPositions window_positions;         // WindowPositions

  bool operator==(const ZobrinSettings&) const = default;
};

// What MessageSwitch ("0" show messages, "1" do not) decides for each message it governs.
// The messages read it in different ways, each named here once.
struct ZobrinMessages {
  // "変換できません！！" after a failed standalone conversion: the switch is exactly "0".
  bool failure_box = false;
  // "変換成功！！" after a standalone conversion: the switch reads as the number 0 ("0",
  // "00", "0.0").
  bool success_box = false;
  // The switch does not read as a number (empty, say): a standalone conversion fails
  // after its output is written.
  bool not_a_number = false;
  // The refusal of a file given to Zobrin in link mode, and the link-mode message of the
  // launcher's file button: the switch is exactly "0".
  bool link_mode_box = false;
  // The note that a settings file was copied for the program: the switch is exactly "0".
  bool settings_copied_box = false;
  // SetZobrin's "設定の内容に誤りがあります。" after a failed Save: the switch reads as the
  // number 0, or not as a number at all.
  bool save_failure_box = false;
};

// What the MessageSwitch of `settings`, as it now stands, decides for each message.
ZobrinMessages MessagesOf(const ZobrinSettings& settings);

// Reads `path` (normally Zobrin.ini in the working directory). Fails, with a reason
// naming the file and line, when the file is missing or unreadable, ends before
// the eight positions, or holds a PfoxMode or position that is not a number or does
// not fit 16 bits. On failure `settings` is unchanged.
Status LoadZobrinSettings(std::string_view path, ZobrinSettings* settings);

// The 114 lines of the file for `settings`, each followed by CR LF.
std::string FormatZobrinSettings(const ZobrinSettings& settings);

// Replaces `path` atomically with FormatZobrinSettings(settings).
Status SaveZobrinSettings(std::string_view path, const ZobrinSettings& settings);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_ZOBRIN_SETTINGS_H_
