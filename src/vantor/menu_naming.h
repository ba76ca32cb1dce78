// Naming the point file made from a CSV: after the source, or from the menu file
// GM.DAT or HM.DAT beside it.
#ifndef SURVEY_VANTOR_MENU_NAMING_H_
#define SURVEY_VANTOR_MENU_NAMING_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// The two naming messages; each ends the run before anything is written.
inline constexpr std::string_view kNoMenuFileMessage =
    "指定されたファイルの名前では、メニューファイルを参照できません。";
inline constexpr std::string_view kBadNamingModeMessage =
    "［変換後のファイル名］の設定が違います。";

// The highest item number read from a menu file.
inline constexpr int32_t kLastMenuItem = 250;

// What MakeOutputName decided.
struct OutputName {
  std::string path;          // the point file to write (UTF-8), when there is no message
  std::string_view message;  // else a naming message to show; the run then ends
  std::string reason;        // with the message: what was wrong, for standard error
};

// Names the point file for the CSV `source_path` (UTF-8) by `naming_mode` (the
// NamingMode text, read as a whole number): 0 gives the source's folder and base
// name with ".Xyz"; 1 and 2 name it from the menu file (LookUpMenuName), which
// needs a source whose name begins with GM or HM (else kNoMenuFileMessage) and whose
// extension is ".DAT"; any other number gives kBadNamingModeMessage. Fails when
// NamingMode is not a number, when the extension is not ".DAT", and as
// LookUpMenuName fails.
Status MakeOutputName(std::string_view naming_mode, std::string_view source_path, OutputName* name);

// The point file named from the menu file for `source_path` (UTF-8), whose base
// name is a prefix GM or HM, a number text of up to three characters and anything
// after it. The menu file is the prefix (as it stands) with ".DAT" in the source's
// folder; its items are numbered from 0 (GM) or 1 (HM) to kLastMenuItem, and the one
// numbered by the number text gives the name: bytes 8 to 35 of the item (a
// double-byte character cut at either end left out), trimmed, decoded and folded to
// half-width. An empty name, or a number outside the items, gives the base name
// instead. The name is made safe (MenuNameForFile); with `naming_mode` 2 the number
// text is put in front of it. The result is the name with ".Xyz" in the source's
// folder. Fails when the number text is not a number, the menu file cannot be read
// or holds too few items, or the name is not valid code page 932.
Status LookUpMenuName(std::string_view source_path, int16_t naming_mode, std::string* output_path);

// `name` (UTF-8) as a file name that stays in its folder: every "\", "/", ":", "*",
// "?", "<", ">" and "|" becomes its full-width form (U+FF3C, U+FF0F, U+FF1A,
// U+FF0A, U+FF1F, U+FF1C, U+FF1E, U+FF5C), every control character a space, and
// spaces at either end are removed. The result may be empty.
std::string MenuNameForFile(std::string_view name);

}  // namespace survey

#endif  // SURVEY_VANTOR_MENU_NAMING_H_
