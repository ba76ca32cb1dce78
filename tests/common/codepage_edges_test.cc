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
    EXPECT_NE(status.reason().find("シフトJIS（コードページ932）で書けません"), std::string::npos)
        << status.reason();
    EXPECT_EQ(cp932, "kept");
  }
}

TEST(CodePageEdgesTest, MiddleDotAndInvalidCodesInOneRun) {
  // 0x81 0x45 is the katakana middle dot; 0x85 0x40 is unassigned.
  const std::string cp932 = "x\x81\x45\x85\x40\x82\xA0y";
  std::string utf8;
  const Status status = Cp932ToUtf8(cp932, &utf8);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("3バイト目（0x85 0x40）"), std::string::npos) << status.reason();
  EXPECT_EQ(Cp932ToUtf8Lossy(cp932), "x・\xEF\xBF\xBDあy");
  ASSERT_TRUE(Cp932ToUtf8("\x81\x45\x81\x45", &utf8).ok());
  EXPECT_EQ(utf8, "・・");
}

TEST(CodePageEdgesTest, InvalidUtf8IsNamedByItsByteOffset) {
  const struct {
    std::string_view utf8;
    std::string_view named;
  } kCases[] = {
      {"\xE3\x81\x82\xFF", "3バイト目（0xFF）がUTF-8として正しくありません"},  // after あ
      {"ab\xE3\x81", "2バイト目"},                                             // cut short
      {"a\xE3\x81\x82\xED\xA0\x80", "4バイト目"},                              // a surrogate
  };
  for (const auto& c : kCases) {
    std::string cp932;
    const Status status = Utf8ToCp932(c.utf8, &cp932);
    ASSERT_FALSE(status.ok()) << ::testing::PrintToString(c.utf8);
    EXPECT_NE(status.reason().find(c.named), std::string::npos) << status.reason();
  }
}

// Where a conversion stops: the byte offset of the character that cannot be written or of
// the ill-formed sequence, the first of them when there are several, after long runs too.
TEST(CodePageEdgesTest, AFailedConversionSaysWhereItStopped) {
  const std::string long_run = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "杭ｱ";  // 5 bytes each
    return text;
  }();
  const struct {
    std::string utf8;
    size_t failed_at;
    std::string_view named;
  } kCases[] = {
      {"P1,\xF0\x9F\x98\x80", 3, "文字「\xF0\x9F\x98\x80」（U+1F600）"},
      {"杭,あ〜い", 7, "「～」（U+FF5E）に置き換えてください"},  // the wave dash U+301C
      {"−5", 0, "「－」（U+FF0D）に置き換えてください"},         // the minus sign U+2212
      {long_run + "\xC3\xA9", long_run.size(), "U+00E9"},
      {long_run + "x\xFF", long_run.size() + 1, "UTF-8"},
      {"\xC3\xA9\xFF", 0, "U+00E9"},  // the character that cannot be written comes first
      {"ab\xE3\x81", 2, "UTF-8"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.utf8.substr(0, 20)));
    std::string cp932 = "kept";
    size_t failed_at = 12345;
    const Status status = Utf8ToCp932(c.utf8, &cp932, &failed_at);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(failed_at, c.failed_at);
    EXPECT_NE(status.reason().find(c.named), std::string::npos) << status.reason();
    EXPECT_EQ(cp932, "kept");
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
