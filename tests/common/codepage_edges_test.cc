// Tests of the code page 932 boundary where the system's own tables and ICU's differ: bytes
// and characters outside the published table, long mixed texts, and what folding leaves.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/codepage.h"

namespace survey {
namespace {

TEST(CodePageEdgesTest, CharactersWhoseBytesWouldNotReadBackFail) {
  // The system's code page gives U+0080 and U+F8F0-U+F8F3 the bytes 0x80, 0xA0 and
  // 0xFD-0xFF, which the published table leaves undefined and reading rejects.
  for (std::string_view utf8 : {"a\xC2\x80", "\xEF\xA3\xB0", "\xEF\xA3\xB1", "\xEF\xA3\xB3"}) {
    std::string cp932 = "kept";
    const Status status = Utf8ToCp932(utf8, &cp932);
    EXPECT_FALSE(status.ok()) << ::testing::PrintToString(utf8);
    EXPECT_NE(status.reason().find("cannot be written"), std::string::npos) << status.reason();
    EXPECT_EQ(cp932, "kept");
  }
}

TEST(CodePageEdgesTest, MiddleDotAndInvalidCodesInOneRun) {
  // 0x81 0x45 is the katakana middle dot; 0x85 0x40 is unassigned.
  const std::string cp932 = "x\x81\x45\x85\x40\x82\xA0y";
  std::string utf8;
  const Status status = Cp932ToUtf8(cp932, &utf8);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("byte 3 (0x85 0x40)"), std::string::npos) << status.reason();
  EXPECT_EQ(Cp932ToUtf8Lossy(cp932), "x・\xEF\xBF\xBDあy");
  ASSERT_TRUE(Cp932ToUtf8("\x81\x45\x81\x45", &utf8).ok());
  EXPECT_EQ(utf8, "・・");
}

TEST(CodePageEdgesTest, InvalidUtf8IsNamedByItsByteOffset) {
  const struct {
    std::string_view utf8;
    std::string_view named;
  } kCases[] = {
      {"\xE3\x81\x82\xFF", "byte 3"},           // after あ
      {"ab\xE3\x81", "byte 2"},                 // cut short
      {"a\xE3\x81\x82\xED\xA0\x80", "byte 4"},  // a surrogate
  };
  for (const auto& c : kCases) {
    std::string cp932;
    const Status status = Utf8ToCp932(c.utf8, &cp932);
    ASSERT_FALSE(status.ok()) << ::testing::PrintToString(c.utf8);
    EXPECT_NE(status.reason().find(c.named), std::string::npos) << status.reason();
  }
}

TEST(CodePageEdgesTest, LongMixedTextRoundTrips) {
  // Long runs of double-byte characters, half-width katakana and ASCII, so that whole runs
  // are converted at once rather than character by character.
  std::string cp932;
  std::string utf8;
  for (int i = 0; i < 2000; ++i) {
    cp932 += "\x88\xEA\x93\xF1\x8E\x4F\xB1\xB2\xB3 No.\x95\x5C";  // 一二三ｱｲｳ No.表
    utf8 += "一二三ｱｲｳ No.表";
  }
  std::string decoded;
  ASSERT_TRUE(Cp932ToUtf8(cp932, &decoded).ok());
  EXPECT_EQ(decoded, utf8);
  std::string encoded;
  ASSERT_TRUE(Utf8ToCp932(utf8, &encoded).ok());
  EXPECT_EQ(encoded, cp932);
}

TEST(CodePageEdgesTest, FoldingChangesOnlyWhatHasAHalfWidthForm) {
  const struct {
    std::string_view in;
    std::string_view out;
  } kCases[] = {
      {"＼￥＄", "\\¥$"},                // full-width signs
      {"、。「」・", "､｡｢｣･"},           // Japanese punctuation
      {"ヷヺヴ", "ﾜﾞｦﾞｳﾞ"},              // voiced katakana become two characters
      {"ヵヶヸヹヽヾ", "ヵヶヸヹヽヾ"},  // katakana without a half-width form
      {"‘a’“b”", "‘a’“b”"},              // quotation marks are not full-width forms
      {"あいう・ア", "あいう･ｱ"},        // hiragana stays
      {"測点　Ｎｏ．１", "測点 No.1"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FoldToHalfWidth(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace survey
