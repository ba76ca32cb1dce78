// The code page 932 boundary: conversion between Shift_JIS bytes and Unicode
// (UTF-8), and folding of full-width forms to half-width. Implemented with ICU
// (converter "windows-31j", transliterator "Fullwidth-Halfwidth") or, on Windows,
// with the system's own code page calls.
#ifndef SURVEY_COMMON_CODEPAGE_H_
#define SURVEY_COMMON_CODEPAGE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
// `*failed_at` then holds the byte offset in `utf8` where that character or sequence
// begins.
Status Utf8ToCp932(std::string_view utf8, std::string* cp932, size_t* failed_at);
inline Status Utf8ToCp932(std::string_view utf8, std::string* cp932) {
  size_t failed_at = 0;
  return Utf8ToCp932(utf8, cp932, &failed_at);
}

// The reason both implementations give for the UTF-8 `character` (code point `code_point`)
// that code page 932 cannot hold: the character, its code point and, where code page 932
// has a character that looks the same (the wave dash and a few signs that other Japanese
// tables place differently), the one to type instead.
inline std::string Cp932UnwritableReason(std::string_view character, uint32_t code_point) {
  static constexpr struct {
    uint32_t from;
    std::string_view to;  // the look-alike and its code point
  } kLookAlikes[] = {
      {0x301C, "「～」（U+FF5E）"}, {0x2016, "「∥」（U+2225）"},  {0x2212, "「－」（U+FF0D）"},
      {0x2014, "「―」（U+2015）"},  {0x00A2, "「￠」（U+FFE0）"}, {0x00A3, "「￡」（U+FFE1）"},
      {0x00AC, "「￢」（U+FFE2）"}, {0x00A5, "「￥」（U+FFE5）"}, {0x203E, "「￣」（U+FFE3）"},
  };
  char code[16];
  std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(code_point));
  std::string reason = "文字「" + std::string(character) + "」（" + code +
                       "）はシフトJIS（コードページ932）で書けません";
  for (const auto& look_alike : kLookAlikes) {
    if (look_alike.from == code_point) {
      reason += "。" + std::string(look_alike.to) + "に置き換えてください";
    }
  }
  return reason;
}

// Replaces every character that has a half-width form (full-width Latin letters,
// digits, signs and space, katakana and their sound marks) by that form.
std::string FoldToHalfWidth(std::string_view utf8);

}  // namespace survey

#endif  // SURVEY_COMMON_CODEPAGE_H_
