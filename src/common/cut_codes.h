// Codes that look cut by a spreadsheet: a spreadsheet program reads a code such as
// 0501 as a number and saves it as 501, so the line type read from it (50) is wrong.
// Such codes still convert; the programs only warn about them.
#ifndef SURVEY_COMMON_CUT_CODES_H_
#define SURVEY_COMMON_CUT_CODES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// True when `code` (code page 932 bytes), trimmed of ASCII and ideographic spaces at
// both ends, is made only of 1 to 3 ASCII digits ("501", " 7 "), the form a
// spreadsheet leaves of a four-digit code that began with zeros.
bool IsSpreadsheetCutCode(std::string_view code);

// One code found by IsSpreadsheetCutCode: the line of its file and the code as it
// stands, trimmed (code page 932 bytes).
struct CutCode {
  int32_t line = 0;
  std::string code;
};

// How many codes a warning lists by line; the rest are counted.
inline constexpr size_t kCutCodesListed = 10;

// The warning (UTF-8, one line) about `codes` in the file `file` (UTF-8): the lines and
// the codes (the first kCutCodesListed, then how many more), and what to do about it.
// Empty when `codes` is empty.
std::string CutCodesWarning(std::string_view file, const std::vector<CutCode>& codes);

}  // namespace survey

#endif  // SURVEY_COMMON_CUT_CODES_H_
