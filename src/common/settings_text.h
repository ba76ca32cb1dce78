// Settings-file lines: "label=value" lines taken by position, and the frame both
// programs' settings files share.
#ifndef SURVEY_COMMON_SETTINGS_TEXT_H_
#define SURVEY_COMMON_SETTINGS_TEXT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace survey {

// The text after the first "=" of a code page 932 line, trimmed at both ends (see
// TrimSjis); the whole line trimmed when it has no "=".
std::string_view ValueAfterEquals(std::string_view line);

// The head of a settings file (code page 932, CR LF), lines 1 to 4: a line of
// `asterisks` asterisks, "<program> Ver.<version> 環境設定ファイル", the asterisks again
// and "＜ユーザー＞". Appended to `out`.
void AppendSettingsHead(size_t asterisks, std::string_view program, std::string_view version,
                        std::string* out);

// The start of a settings file's system part: an empty line, the asterisks and
// "＜システム＞". Appended to `out`.
void AppendSettingsSystemPart(size_t asterisks, std::string* out);

// The window positions line: the numbers joined by ",", then CR LF. Appended to `out`.
void AppendPositionsLine(std::initializer_list<int16_t> positions, std::string* out);

}  // namespace survey

#endif  // SURVEY_COMMON_SETTINGS_TEXT_H_
