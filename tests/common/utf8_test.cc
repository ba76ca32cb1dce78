// Tests of the UTF-8 check that decides how a CSV is read and where a conversion stops.
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace survey {
namespace {

// FirstInvalidUtf8 returns the offset where the first ill-formed sequence starts, or npos, and
// sets the flag when a well-formed multi-byte sequence comes before that point. For example, in
// the cut-off case a good two-byte sequence comes first, so the offset is 2 and the flag is true.
TEST(FirstInvalidUtf8Test, FindsTheFirstIllFormedSequence) {
  constexpr size_t kNone = std::string_view::npos;
  const struct {
    const char* name;
    std::string text;
    size_t invalid;
    bool multi_byte;
  } kCases[] = {
      {"empty", "", kNone, false},
      {"ASCII longer than a word", "P1,12.5,30.25,1,3101,r\r\n", kNone, false},
      {"kana and a mark", "\xEF\xBB\xBF\xE6\x9D\xAD,1", kNone, true},
      {"four-byte character", "a\xF0\x9F\x98\x80", kNone, true},
      {"Shift_JIS kanji", "P,\x8D\x59", 2, false},
      {"overlong slash", "ab\xC0\xAF", 2, false},
      {"surrogate", "\xED\xA0\x80", 0, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, false},
      {"cut at the end, after a good one", "\xC3\xA9\xE6\x9D", 2, true},
      {"half-width katakana pair that is also UTF-8", "\xC2\xB0", kNone, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starting from the opposite of the expected value shows that the function writes the flag in
    // every case.
    bool multi_byte = !c.multi_byte;
    EXPECT_EQ(FirstInvalidUtf8(c.text, &multi_byte), c.invalid);
    EXPECT_EQ(multi_byte, c.multi_byte);
  }
}

}  // namespace
}  // namespace survey
