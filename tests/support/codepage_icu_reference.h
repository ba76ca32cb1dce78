// The code page 932 conversion and folding with ICU, as the programs did them before their
// built-in tables: each function behaves as the one of the same name in common/codepage.h
// did, and is kept for the tests only, as the reference the tables must match.
#ifndef SURVEY_TESTS_SUPPORT_CODEPAGE_ICU_REFERENCE_H_
#define SURVEY_TESTS_SUPPORT_CODEPAGE_ICU_REFERENCE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey::icu_reference {

Status Cp932ToUtf8(std::string_view cp932, std::string* utf8);
std::string Cp932ToUtf8Lossy(std::string_view cp932);
Status Utf8ToCp932(std::string_view utf8, std::string* cp932, size_t* failed_at);
std::string FoldToHalfWidth(std::string_view utf8);

}  // namespace survey::icu_reference

#endif  // SURVEY_TESTS_SUPPORT_CODEPAGE_ICU_REFERENCE_H_
