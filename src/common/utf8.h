// Checking that bytes are well-formed UTF-8, and the ASCII letters of UTF-8 text (file
// names, extensions) in one case.
#ifndef SURVEY_COMMON_UTF8_H_
#define SURVEY_COMMON_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace survey {

// Byte offset of the first ill-formed sequence of `text` (an overlong form, a surrogate,
// a character above U+10FFFF, a cut or stray byte), or std::string_view::npos when all of
// it is well-formed UTF-8. `*multi_byte`, when given, tells whether the well-formed part
// before that offset holds a character beyond ASCII.
size_t FirstInvalidUtf8(std::string_view text, bool* multi_byte = nullptr);

// `text` with "a".."z" as "A".."Z" (AsciiUpper) or the other way (AsciiLower); every other
// byte, and so every character beyond ASCII, as it is.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace survey

#endif  // SURVEY_COMMON_UTF8_H_
