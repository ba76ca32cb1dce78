// UTF-8 texts of the cores and the UTF-16 texts of the Windows calls.
#ifndef SURVEY_COMMON_WIN32_WIDE_TEXT_H_
#define SURVEY_COMMON_WIN32_WIDE_TEXT_H_

#include <string>
#include <string_view>

namespace survey {

// `utf8` as UTF-16; an invalid byte becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
// `wide` as UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_WIDE_TEXT_H_
