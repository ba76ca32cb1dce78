// What the code page 932 conversion leaves to its implementation: the characters outside
// ASCII. The loops over a whole text (codepage.cc) copy ASCII as it stands and hand each run
// of other characters to these functions, which the built-in tables (codepage_table.cc) or
// the Windows system calls (codepage_win32cp.cc) implement.
#ifndef SURVEY_COMMON_CODEPAGE_SYSTEM_H_
#define SURVEY_COMMON_CODEPAGE_SYSTEM_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey::codepage_internal {

// Appends to `out` the UTF-8 of `run`: whole code page 932 characters (as SjisCharLength
// splits them), none of them a single byte 0x00-0x7F. Returns false, with `out` as it was,
// when any of them is not a character of code page 932 or must be decoded on its own.
bool DecodeRun(std::string_view run, std::string* out);

// Appends to `out` the UTF-8 of the one code page 932 character `bytes` (one or two bytes,
// not a byte 0x00-0x7F). Returns false, with `out` as it was, when it is not a character.
bool DecodeChar(std::string_view bytes, std::string* out);

// Appends to `out` the code page 932 bytes of utf8[begin, end), UTF-8 text none of whose
// bytes is 0x00-0x7F. Fails at the first character that code page 932 cannot hold
// (Cp932UnwritableReason) or the first ill-formed sequence (InvalidUtf8Reason), with
// `*failed_at` at its offset in `utf8`; `out` then holds some of the run.
Status EncodeRun(std::string_view utf8, size_t begin, size_t end, std::string* out,
                 size_t* failed_at);

// The reason for the ill-formed UTF-8 sequence at byte `offset` of `utf8`.
std::string InvalidUtf8Reason(std::string_view utf8, size_t offset);

}  // namespace survey::codepage_internal

#endif  // SURVEY_COMMON_CODEPAGE_SYSTEM_H_
