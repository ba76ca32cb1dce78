// The outside programs' files that the settings editor edits in place: JW-CAD's
// Jw_win.jwf (the LAYNAM line of one layer group), P_UtilW's S_Util.cfg (six keys
// rewritten, "inxytxt=" read) and its batch file XYZ_IN.BAT (the converter line).
//
// Each file is read whole into a line buffer; the writers replace the few lines they
// recognise and write every other line back byte for byte as it was read, every
// line ending in CR LF. Lines split at CR LF, lone LF or lone CR. All texts here are
// code page 932 bytes, except the folder paths, which are UTF-8 path texts. Key and
// heading searches are case-sensitive, look anywhere in a line, and only match at
// character boundaries (a trail byte never starts a match); the last matching line
// wins. Every write replaces its file atomically. Failure reasons are Japanese: they
// name the file, the line or key and the value, and say what to do.
#ifndef SURVEY_ZOBRIN_OUTSIDE_FILES_H_
#define SURVEY_ZOBRIN_OUTSIDE_FILES_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

inline constexpr std::string_view kJwfFileName = "Jw_win.jwf";
inline constexpr std::string_view kUtilConfigFileName = "S_Util.cfg";
inline constexpr std::string_view kInputBatchFileName = "XYZ_IN.BAT";
// The batch line that starts the converter; line 3 of XYZ_IN.BAT in the link modes.
inline constexpr std::string_view kConverterLine = "Zobrin";

// The sixteen layer digits "0".."9", "A".."F", index = layer (or layer group) number.
inline constexpr int kLayerCount = 16;

// The number 0..15 of a layer digit, or nothing for any other text (lower case,
// empty, spaces, two characters).
std::optional<int> LayerDigitValue(std::string_view text);

// Byte position of the first occurrence of `needle` in the code page 932 text
// `haystack` that starts on a character boundary; nothing when there is none.
std::optional<size_t> FindSjis(std::string_view haystack, std::string_view needle);

// ---- Jw_win.jwf ----------------------------------------------------------------
//
// The LAYNAM line of layer group g (a layer digit):
//   "LAYNAM_" g " =" group name "," layer name 0 "," ... "," layer name F
// written with no spaces and no quotes. Other lines (comments "#...", a
// "LAYNAM_N =" line, the CAD program's own settings) pass through unchanged.

// JwfLines: the lines of Jw_win.jwf as read.
struct JwfLines {
  std::vector<std::string> lines;  // numbered from 1: lines[0] is line 1; no line ends
  // Laynam0LineNo: the last line (1-based) containing "LAYNAM_0 ="; kept for
  // information, the writer finds each group's line by its own heading.
  std::optional<int32_t> laynam0_line_no;

  bool operator==(const JwfLines&) const = default;
};

// The values of one layer group: LayerGroupName and LayerNames[0..15].
struct LayerNameValues {
  std::string layer_group_name;                      // LayerGroupName
  std::array<std::string, kLayerCount> layer_names;  // LayerNames

  bool operator==(const LayerNameValues&) const = default;
};

// The bytes a file held when it was read; nothing when it could not be read.
using FileBytes = std::optional<std::string>;

struct LayerNamesReadResult {
  Status status;         // why the file could not be read (the read still "succeeds")
  int fields_taken = 0;  // 0 when the file was not read; else 1..17: field 1 is the
                         // group name, field k+2 is LayerNames[k]
};

// ReadLayerNames: reads folder/Jw_win.jwf into `jwf`. The group value is the text
// after the first "=" of the last line containing "LAYNAM_" + layer_group_no + " =",
// trimmed; empty when there is no such line or `layer_group_no` is not a layer digit.
// The value is split in memory with the item reading rules (commas separate fields,
// leading spaces skipped, a field in double quotes loses its quotes, an empty value
// is one empty field) into the group name and the sixteen layer names; fields after
// the 17th are ignored; with fewer fields the values after the last field present
// keep what they held. When the file cannot be read or holds no line, `jwf` becomes
// empty and `values` are untouched (fields_taken 0, status gives the reason).
// `bytes` (optional) receives the file's bytes whenever the file could be read, even
// when it holds no line. Creates, deletes and changes no file.
LayerNamesReadResult ReadLayerNames(std::string_view jw_cad_folder, std::string_view layer_group_no,
                                    JwfLines* jwf, LayerNameValues* values,
                                    FileBytes* bytes = nullptr);

// The LAYNAM line of group `layer_group_no` for `values`. Fails when the group number
// is not a layer digit, or a name holds a comma, a double quote, a CR or an LF (the
// reason names the field: "group name" or "layer name 3").
Status BuildLaynamLine(std::string_view layer_group_no, const LayerNameValues& values,
                       std::string* line);

// PlaceLayerNames: replaces the group's own LAYNAM line in `jwf` (the last line
// containing "LAYNAM_" + layer_group_no + " =") by BuildLaynamLine's line. Fails, with
// `jwf` unchanged, when the line cannot be built or the group has no line. `path` is
// the file's path, for the reason.
Status PlaceLayerNames(std::string_view path, std::string_view layer_group_no,
                       const LayerNameValues& values, JwfLines* jwf);

// ---- S_Util.cfg ----------------------------------------------------------------

// The six keys rewritten, in the order they are written.
enum class CfgKey : int {
  kPointLayerNo = 0,      // "bplno=" PointLayerNo
  kPointNameLayerNo = 1,  // "pnlno=" PointNameLayerNo
  kZValueLayerNo = 2,     // "zzlno=" ZValueLayerNo
  kRealPointSwitch = 3,   // "bp___=" RealPointSwitch
  kPointNameSwitch = 4,   // "bnc__=" PointNameSwitch
  kZValueSwitch = 5,      // "zzc__=" ZValueSwitch
};
inline constexpr int kCfgKeyCount = 6;

// The key text ("bplno=") and the comment written after the value, in code page 932
// bytes: 32, 20, 20, 42, 42, 42 bytes long, each beginning with nine spaces.
std::string_view CfgKeyText(CfgKey key);
std::string_view CfgKeyComment(CfgKey key);

// CfgLines: the lines of S_Util.cfg as read, and CfgKeyLineNo.
struct CfgLines {
  std::vector<std::string> lines;  // numbered from 1: lines[0] is line 1
  // CfgKeyLineNo, indexed by CfgKey: the last line (1-based) containing the key.
  std::array<std::optional<int32_t>, kCfgKeyCount> key_line_no;

  bool operator==(const CfgLines&) const = default;
};

// PointLayerNo, PointNameLayerNo, ZValueLayerNo, RealPointSwitch, PointNameSwitch,
// ZValueSwitch, indexed by CfgKey.
struct UtilConfigValues {
  std::array<std::string, kCfgKeyCount> values;

  std::string& operator[](CfgKey key) { return values[static_cast<size_t>(key)]; }
  const std::string& operator[](CfgKey key) const { return values[static_cast<size_t>(key)]; }
  bool operator==(const UtilConfigValues&) const = default;
};

struct UtilConfigReadResult {
  Status status;                                // why the read failed
  std::array<bool, kCfgKeyCount> key_set = {};  // which values were set
  bool link_file_path_set = false;              // whether LinkFilePath was set
};

// ReadUtilConfig: reads folder/S_Util.cfg into `cfg`, going through the lines in
// order, the last line with a key winning:
//  - "inxytxt=": *link_file_path := from after the line's first "=" through the
//    third character after the line's first ".", trimmed (empty when the period
//    comes before the "="). A line with "inxytxt=" but no period fails the read
//    there: the values set from earlier lines stay set.
//  - each of the six keys: its line number, and its value := the one character after
//    the line's first "=", trimmed (a space gives the empty text).
// A read that fails (file missing, empty, or the "inxytxt=" line above) leaves `cfg`
// empty with every line number none; a key without a line keeps its value. `bytes` as
// for ReadLayerNames.
UtilConfigReadResult ReadUtilConfig(std::string_view p_util_w_folder, CfgLines* cfg,
                                    UtilConfigValues* values, std::string* link_file_path,
                                    FileBytes* bytes = nullptr);

// Whether `value` can stand as the value of `key`: the file holds one character after
// the "=", so the value is empty or exactly one character, and it is not a space, CR or
// LF (each would be read back as something else). The reason names the key and value.
Status CheckUtilConfigValue(CfgKey key, std::string_view value);

// PlaceUtilConfig: replaces each key's line in `cfg` by key + value + comment. Fails,
// with `cfg` unchanged, when a key has no line or a value fails CheckUtilConfigValue
// (the reason names every such key). `path` is the file's path, for the reason.
Status PlaceUtilConfig(std::string_view path, const UtilConfigValues& values, CfgLines* cfg);

// ---- XYZ_IN.BAT ----------------------------------------------------------------

// Whether `line` (code page 932) starts the converter: exactly "Zobrin", or the quoted
// full path of a Zobrin.exe (the file name in any case), which Save writes when
// Zobrin.exe does not lie in P_UtilW's folder.
bool IsConverterLine(std::string_view line);

// The converter line that XYZ_IN.BAT in `p_util_w_folder` (UTF-8) needs to start Zobrin
// in the link modes. The batch runs in P_UtilW's folder, so "Zobrin" starts the
// Zobrin.exe there; when there is none, the line is the quoted full path of the
// Zobrin.exe in `program_folder` (the folder of the running SetZobrin.exe or
// Zobrin.exe), in code page 932. That Zobrin, started in P_UtilW's folder, must read
// `settings_path`, the Zobrin.ini being saved: fails, saying what to do, when it would
// find another one (a Zobrin.ini in P_UtilW's folder, say), when `program_folder` holds no
// Zobrin.exe either, or when its path cannot be written in code page 932.
Status ConverterLineFor(std::string_view p_util_w_folder,
                        const std::filesystem::path& program_folder, std::string_view settings_path,
                        std::string* line);

// BatchLines and BatchHasConverterLine.
struct BatchLines {
  std::vector<std::string> lines;  // numbered from 1
  // True when there are at least three lines and line 3 is a converter line.
  bool has_converter_line = false;

  bool operator==(const BatchLines&) const = default;
};

// ReadInputBatch: reads folder/XYZ_IN.BAT into `batch`. When the file cannot be read
// or holds no line, `batch` becomes empty and the flag false; the status says why.
// `bytes` as for ReadLayerNames.
Status ReadInputBatch(std::string_view p_util_w_folder, BatchLines* batch,
                      FileBytes* bytes = nullptr);

// PlaceConverterLine: by `pfox_mode`: 0 or 1 remove line 3 of `batch` when it is a
// converter line; 2 or 3 make line 3 `converter_line`: it replaces a converter line there,
// or is inserted as line 3 (failing, with `batch` unchanged, when the buffer has fewer than
// two lines). The flag is then brought up to date with the buffer, so a repeated change
// changes nothing more. Fails, with `batch` unchanged, for any other mode. `path` is the
// file's path, for the reason.
Status PlaceConverterLine(std::string_view path, int16_t pfox_mode, BatchLines* batch,
                          std::string_view converter_line = kConverterLine);

// ---- Writing several files ------------------------------------------------------

// Whether the file at `path` (UTF-8) can be replaced now: its folder exists and takes a
// new file, and the file, if there is one, is a file this process may write. Creates
// and removes a small probe file in the folder; changes nothing else.
Status CheckReplaceable(std::string_view path);

// The whole lines of a buffer as they are written: each line and CR LF.
std::string LinesAsFile(const std::vector<std::string>& lines);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_OUTSIDE_FILES_H_
