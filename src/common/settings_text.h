// Settings-file lines: "label=value" lines taken by position.
#ifndef SURVEY_COMMON_SETTINGS_TEXT_H_
#define SURVEY_COMMON_SETTINGS_TEXT_H_

#include <string_view>

namespace survey {

// The text after the first "=" of a code page 932 line, trimmed at both ends (see
// TrimSjis); the whole line trimmed when it has no "=".
std::string_view ValueAfterEquals(std::string_view line);

}  // namespace survey

#endif  // SURVEY_COMMON_SETTINGS_TEXT_H_
