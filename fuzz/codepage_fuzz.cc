// Fuzz target: conversion between code page 932 and Unicode on any bytes, taken both as code
// page 932 and as UTF-8.
//
// Invariants: a successful decoding is valid UTF-8, the lossy decoding agrees with it, and
// encoding it gives back the original bytes, except that a code page 932 character with a
// duplicate code (NEC and IBM extensions share characters) comes back as the one code the
// encoder uses for it. A successful encoding decodes back to the same UTF-8 text; a failed one
// names where it stopped: the text before that point encodes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "common/codepage.h"
#include "common/sjis.h"
#include "fuzz_support.h"

namespace survey::fuzz {
namespace {

// The double-byte codes that decode to a character whose encoding is another code, each with
// that code: found once by decoding every lead and trail byte pair.
const std::map<std::string, std::string>& OneWayCodes() {
  static const std::map<std::string, std::string> codes = [] {
    std::map<std::string, std::string> found;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsSjisTrailByte(static_cast<unsigned char>(trail))) continue;
        const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
        std::string unicode;
        std::string back;
        if (!Cp932ToUtf8(code, &unicode).ok()) continue;
        if (!Utf8ToCp932(unicode, &back).ok()) {
          std::fprintf(stderr, "code 0x%02X%02X decodes but does not encode back\n", lead, trail);
          std::abort();
        }
        if (back != code) found.emplace(code, back);
      }
    }
    return found;
  }();
  return codes;
}

// True when `encoded` is `original` with duplicate codes replaced by their encoder's code.
bool SameUpToDuplicates(std::string_view original, std::string_view encoded) {
  size_t i = 0;
  size_t j = 0;
  while (i < original.size() && j < encoded.size()) {
    const size_t a = SjisCharLength(original, i);
    const size_t b = SjisCharLength(encoded, j);
    const std::string_view x = original.substr(i, a);
    const std::string_view y = encoded.substr(j, b);
    if (x != y) {
      const auto it = OneWayCodes().find(std::string(x));
      if (it == OneWayCodes().end() || it->second != y) return false;
    }
    i += a;
    j += b;
  }
  return i == original.size() && j == encoded.size();
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  survey::fuzz::OneWayCodes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string_view data = AsText(bytes, size);

  // The bytes as code page 932.
  const std::string lossy = Cp932ToUtf8Lossy(data);
  FUZZ_CHECK(IsValidUtf8(lossy));
  std::string unicode;
  if (Cp932ToUtf8(data, &unicode).ok()) {
    FUZZ_CHECK(IsValidUtf8(unicode));
    FUZZ_CHECK(lossy == unicode);
    std::string back;
    FUZZ_CHECK(Utf8ToCp932(unicode, &back).ok());
    FUZZ_CHECK(back == data || SameUpToDuplicates(data, back));
  }

  // The bytes as UTF-8.
  std::string cp932;
  size_t failed_at = 0;
  if (Utf8ToCp932(data, &cp932, &failed_at).ok()) {
    FUZZ_CHECK(IsValidUtf8(data));
    std::string decoded;
    FUZZ_CHECK(Cp932ToUtf8(cp932, &decoded).ok());
    FUZZ_CHECK(decoded == data);
  } else {
    // The conversion stops at the first character it cannot write: everything before it
    // converts, and it begins a character (not a continuation byte).
    FUZZ_CHECK(failed_at < data.size());
    FUZZ_CHECK((static_cast<unsigned char>(data[failed_at]) & 0xC0) != 0x80 ||
               !IsValidUtf8(data.substr(0, failed_at + 1)));
    std::string before;
    FUZZ_CHECK(Utf8ToCp932(data.substr(0, failed_at), &before).ok());
  }
  if (IsValidUtf8(data)) FUZZ_CHECK(IsValidUtf8(FoldToHalfWidth(data)));
  return 0;
}
