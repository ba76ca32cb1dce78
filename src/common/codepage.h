// The code page 932 boundary: conversion between Shift_JIS bytes and Unicode
// (UTF-8), and folding of full-width forms to half-width. Implemented with ICU
// (converter "windows-31j", transliterator "Fullwidth-Halfwidth") or, on Windows,
// with the system's own code page calls.
#ifndef SURVEY_COMMON_CODEPAGE_H_
#define SURVEY_COMMON_CODEPAGE_H_

#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// Decodes code page 932 bytes into UTF-8. Every single byte 0x00-0x7F maps to the
// same code point (no control character is swapped). Fails, naming the byte
// offset, on bytes that are not valid code page 932.
Status Cp932ToUtf8(std::string_view cp932, std::string* utf8);

// As Cp932ToUtf8, but a byte sequence that is not valid becomes U+FFFD. For
// showing text only; never write the result back to a file.
std::string Cp932ToUtf8Lossy(std::string_view cp932);

// Encodes UTF-8 into code page 932. Fails, naming the character, on a character
// that code page 932 cannot hold (no best-fit substitution) and on invalid UTF-8.
Status Utf8ToCp932(std::string_view utf8, std::string* cp932);

// Replaces every character that has a half-width form (full-width Latin letters,
// digits, signs and space, katakana and their sound marks) by that form.
std::string FoldToHalfWidth(std::string_view utf8);

}  // namespace survey

#endif  // SURVEY_COMMON_CODEPAGE_H_
