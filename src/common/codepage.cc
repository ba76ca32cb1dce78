// The code page 932 conversion of whole texts: ASCII is copied as it stands, every other run
// of characters goes to the implementation below (codepage_system.h).
#include "common/codepage.h"

#include <cstdio>
#include <string>

#include "common/codepage_system.h"
#include "common/sjis.h"

namespace survey {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%s0x%02X", out.empty() ? "" : " ", b);
    out.append(buffer);
  }
  return out;
}

// Decodes `cp932` into `out`. When `lossy`, a byte sequence that is not a character becomes
// U+FFFD; otherwise returns false with `*bad_offset` at the first one.
bool Decode(std::string_view cp932, bool lossy, std::string* out, size_t* bad_offset) {
  out->clear();
  out->reserve(cp932.size() * 3 / 2);
  const size_t size = cp932.size();
  size_t pos = 0;
  while (pos < size) {
    const size_t start = pos;
    if (IsAscii(cp932[pos])) {
      while (pos < size && IsAscii(cp932[pos])) ++pos;
      out->append(cp932.substr(start, pos - start));
      continue;
    }
    // A trail byte may lie in the ASCII range, so the run is found character by character.
    while (pos < size && !IsAscii(cp932[pos])) pos += SjisCharLength(cp932, pos);
    if (codepage_internal::DecodeRun(cp932.substr(start, pos - start), out)) continue;
    for (size_t at = start; at < pos;) {
      const size_t length = SjisCharLength(cp932, at);
      if (!codepage_internal::DecodeChar(cp932.substr(at, length), out)) {
        if (!lossy) {
          *bad_offset = at;
          return false;
        }
        out->append(kReplacementUtf8);
      }
      at += length;
    }
  }
  return true;
}

}  // namespace

namespace codepage_internal {

std::string InvalidUtf8Reason(std::string_view utf8, size_t offset) {
  return std::to_string(offset) + "バイト目（" + HexBytes(utf8.substr(offset, 1)) +
         "）がUTF-8として正しくありません";
}

}  // namespace codepage_internal

Status Cp932ToUtf8(std::string_view cp932, std::string* utf8) {
  std::string out;
  size_t bad_offset = 0;
  if (!Decode(cp932, false, &out, &bad_offset)) {
    const size_t length = SjisCharLength(cp932, bad_offset);
    return Status::Error(std::to_string(bad_offset) + "バイト目（" +
                         HexBytes(cp932.substr(bad_offset, length)) +
                         "）がシフトJIS（コードページ932）の文字ではありません");
  }
  *utf8 = std::move(out);
  return Status::Ok();
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  std::string out;
  size_t bad_offset = 0;
  Decode(cp932, true, &out, &bad_offset);
  return out;
}

Status Utf8ToCp932(std::string_view utf8, std::string* cp932, size_t* failed_at) {
  std::string out;
  out.reserve(utf8.size());
  const size_t size = utf8.size();
  size_t pos = 0;
  while (pos < size) {
    const size_t start = pos;
    if (IsAscii(utf8[pos])) {
      while (pos < size && IsAscii(utf8[pos])) ++pos;
      out.append(utf8.substr(start, pos - start));
      continue;
    }
    // Every byte of a character outside ASCII is 0x80 or above.
    while (pos < size && !IsAscii(utf8[pos])) ++pos;
    if (Status status = codepage_internal::EncodeRun(utf8, start, pos, &out, failed_at);
        !status.ok()) {
      return status;
    }
  }
  *cp932 = std::move(out);
  return Status::Ok();
}

}  // namespace survey
