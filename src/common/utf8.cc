// Checking that bytes are well-formed UTF-8, and ASCII case.
#include "common/utf8.h"

#include <cstdint>
#include <cstring>

namespace survey {

size_t FirstInvalidUtf8(std::string_view text, bool* multi_byte) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  bool any = false;
  size_t i = 0;
  size_t invalid = std::string_view::npos;
  while (i < size) {
    // Eight ASCII bytes at once.
    if (size - i >= 8) {
      // memcpy reads the eight bytes without needing them aligned. A word with no high bit set is
      // all ASCII.
      uint64_t word;
      std::memcpy(&word, bytes + i, sizeof(word));
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    // low and high narrow the second byte to reject overlong forms (after E0 or F0), surrogates
    // (after ED) and values above U+10FFFF (after F4).
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      invalid = i;
      break;
    }
    // The length test comes first, so bytes past the end are never read; e.g. E2 82 as the last
    // two bytes fails because 3 bytes are needed.
    bool ok = size - i >= length && bytes[i + 1] >= low && bytes[i + 1] <= high;
    // The third and fourth bytes need only have the form 10xxxxxx.
    for (size_t k = 2; ok && k < length; ++k) ok = (bytes[i + k] & 0xC0) == 0x80;
    if (!ok) {
      invalid = i;
      break;
    }
    any = true;
    i += length;
  }
  // A non-ASCII character only sets `any` once it is fully checked, so this covers just the part
  // before an invalid offset.
  if (multi_byte != nullptr) *multi_byte = any;
  return invalid;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // UTF-8 bytes beyond ASCII are all 0x80 or more, so they never fall in 'a'..'z' and pass
    // unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace survey
