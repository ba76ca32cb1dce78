// Tests of the code page 932 conversion against Microsoft's published table, and of folding.
#include "common/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace survey {
namespace {

// Code page 932 bytes of the numeric byte value written as 0xNN or 0xNNNN.
std::string BytesOf(unsigned long value) {
  // Values up to 0xFF are one byte; larger values give the high byte first, then the low one, so
  // 0x82A0 becomes the two bytes 0x82 0xA0.
  if (value <= 0xFF) return std::string(1, static_cast<char>(value));
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// UTF-8 of one code point.
std::string Utf8Of(unsigned long cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

// One row of the table, with both columns kept as the numbers read, e.g. bytes 0x82A0 and code
// point 0x3042.
struct Mapping {
  unsigned long bytes;
  unsigned long code_point;
};

// The byte sequences with a code point listed in Microsoft's code page 932 table.
std::vector<Mapping> ReadTable() {
  // SURVEY_CP932_TABLE names the table file. Its rows are "bytes<TAB>code point", both written in
  // hex.
  const std::string text = testing::ReadBytes(SURVEY_CP932_TABLE);
  std::vector<Mapping> table;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // Six characters are enough for "0xNNNN". A second field that does not start with "0x" marks a
    // row with no code point, and that row is skipped.
    const std::string second = line.substr(tab + 1, 6);
    if (second.rfind("0x", 0) != 0) continue;  // undefined bytes and lead bytes
    // strtoul with base 16 accepts the "0x" prefix and stops at the tab, so "0x82A0\t0x3042" gives
    // {0x82A0, 0x3042}.
    table.push_back(
        {std::strtoul(line.c_str(), nullptr, 16), std::strtoul(second.c_str(), nullptr, 16)});
  }
  return table;
}

TEST(CodePageTest, EveryTableEntryDecodesAndEncodesBack) {
  const std::vector<Mapping> table = ReadTable();
  // An unreadable or cut table file would otherwise yield few rows, and the loop below would pass
  // on them.
  ASSERT_GT(table.size(), 7900u);
  std::map<unsigned long, std::set<std::string>> sequences_of;
  // Every byte sequence of each code point is gathered first, so that characters reachable from
  // several codes are known before any is checked.
  for (const Mapping& m : table) sequences_of[m.code_point].insert(BytesOf(m.bytes));
  for (const Mapping& m : table) {
    const std::string bytes = BytesOf(m.bytes);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    std::string utf8;
    ASSERT_TRUE(Cp932ToUtf8(bytes, &utf8).ok());
    EXPECT_EQ(utf8, Utf8Of(m.code_point));
    std::string back;
    ASSERT_TRUE(Utf8ToCp932(utf8, &back).ok());
    const std::set<std::string>& documented = sequences_of[m.code_point];
    // A code point with one documented sequence must encode back to exactly those bytes. One with
    // several may come back as any of them.
    if (documented.size() == 1) {
      EXPECT_EQ(back, bytes);
    } else {
      EXPECT_TRUE(documented.count(back) == 1) << ::testing::PrintToString(back);
    }
  }
}

TEST(CodePageTest, AllAsciiBytesMapToThemselvesBothWays) {
  std::string ascii;
  for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<char>(b));
  std::string utf8;
  ASSERT_TRUE(Cp932ToUtf8(ascii, &utf8).ok());
  EXPECT_EQ(utf8, ascii);  // 0x1A, 0x1C and 0x7F included
  std::string back;
  ASSERT_TRUE(Utf8ToCp932(ascii, &back).ok());
  EXPECT_EQ(back, ascii);
  // The same inside non-ASCII text.
  const std::string mixed = "\x1A\x82\xA0\x1C\xB1\x7F";
  ASSERT_TRUE(Cp932ToUtf8(mixed, &utf8).ok());
  EXPECT_EQ(utf8,
            "\x1A"
            "あ"
            "\x1C"
            "ｱ"
            "\x7F");
  ASSERT_TRUE(Utf8ToCp932(utf8, &back).ok());
  EXPECT_EQ(back, mixed);
}

TEST(CodePageTest, TrailBytesInTheAsciiRange) {
  // Both trail bytes are 0x5C, the same byte as '\\'. A conversion that treated trail bytes as
  // ASCII would cut these characters apart.
  const std::string cp932 = "C:\\\x95\x5C\\\x83\x5C.Xyz";  // C:\表\ソ.Xyz
  std::string utf8;
  ASSERT_TRUE(Cp932ToUtf8(cp932, &utf8).ok());
  EXPECT_EQ(utf8, "C:\\表\\ソ.Xyz");
  std::string back;
  ASSERT_TRUE(Utf8ToCp932(utf8, &back).ok());
  EXPECT_EQ(back, cp932);
}

// The offset is the 0-based index of the failing byte, or of the lead byte of a failing pair.
// Lossy decoding puts one U+FFFD there and goes on.
TEST(CodePageTest, InvalidBytesFailWithOffsetOrBecomeReplacement) {
  const struct {
    std::string_view cp932;
    size_t offset;
    std::string_view lossy;
  } kCases[] = {
      {"ab\x80", 2, "ab\xEF\xBF\xBD"},
      {"\xA0", 0, "\xEF\xBF\xBD"},
      {"a\xFD"
       "b",
       1,
       "a\xEF\xBF\xBD"
       "b"},
      {"\xFF", 0, "\xEF\xBF\xBD"},
      {"\x82\xA0\x81", 2, "あ\xEF\xBF\xBD"},  // lead byte at the end
      {"\x81 x", 0, "\xEF\xBF\xBD x"},        // lead byte without trail
      {"x\x85\x40y", 1, "x\xEF\xBF\xBDy"},    // unassigned double-byte code
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.cp932));
    // "kept" shows that a failed conversion leaves the output untouched.
    std::string utf8 = "kept";
    const Status status = Cp932ToUtf8(c.cp932, &utf8);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find(std::to_string(c.offset) + "バイト目"), std::string::npos)
        << status.reason();
    EXPECT_EQ(utf8, "kept");
    EXPECT_EQ(Cp932ToUtf8Lossy(c.cp932), c.lossy);
  }
}

TEST(CodePageTest, UserDefinedCharactersAndHalfWidthKatakanaRoundTrip) {
  // 0xF040 and 0xF9FC are the first and last user-defined codes, which decode to private-use code
  // points. 0xB1, 0xDF and 0xA1 are half-width katakana and punctuation.
  const std::string cp932 = "\xF0\x40\xF9\xFC\xB1\xDF\xA1";
  std::string utf8;
  ASSERT_TRUE(Cp932ToUtf8(cp932, &utf8).ok());
  EXPECT_EQ(utf8,
            "\xEE\x80\x80\xEE\x9D\x97"
            "ｱﾟ｡");  // U+E000, U+E757
  std::string back;
  ASSERT_TRUE(Utf8ToCp932(utf8, &back).ok());
  EXPECT_EQ(back, cp932);
}

TEST(CodePageTest, UnencodableCharactersFailWithoutSubstitution) {
  const struct {
    std::string_view utf8;
    std::string_view named;
  } kCases[] = {
      {"a¥b", "U+00A5"},
      {"\xE2\x80\xBE", "U+203E"},   // overline
      {"x\xE3\x80\x9C", "U+301C"},  // wave dash: code page 932 has U+FF5E only
      {"\xF0\x9F\x98\x80", "U+1F600"},
      {"\xC2\xA0", "U+00A0"},
      // Characters a conversion table may drop or turn into another character.
      {"a\xC2\xAD"
       "b",
       "U+00AD"},  // soft hyphen
      {"a\xE2\x80\x8B"
       "b",
       "U+200B"},                              // zero width space
      {"\xEF\xBB\xBF\xE6\x9D\xAD", "U+FEFF"},  // byte order mark before 杭
      {"\xEF\xA1\xAF", "U+F86F"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    std::string cp932 = "kept";
    const Status status = Utf8ToCp932(c.utf8, &cp932);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find(c.named), std::string::npos) << status.reason();
    EXPECT_EQ(cp932, "kept");
  }
}

TEST(CodePageTest, InvalidUtf8Fails) {
  // These cases are a stray 0xFF, a cut three-byte sequence, an overlong '/', and an encoded
  // surrogate.
  for (std::string_view bad : {std::string_view("ab\xFF"), std::string_view("\xE3\x81"),
                               std::string_view("\xC0\xAF"), std::string_view("\xED\xA0\x80")}) {
    std::string cp932;
    const Status status = Utf8ToCp932(bad, &cp932);
    EXPECT_FALSE(status.ok()) << ::testing::PrintToString(bad);
    EXPECT_NE(status.reason().find("UTF-8"), std::string::npos) << status.reason();
  }
}

TEST(FoldToHalfWidthTest, FoldsLettersDigitsSignsSpaceAndKatakana) {
  const struct {
    std::string_view in;
    std::string_view out;
  } kCases[] = {
      {"ＮＯ．１２　杭", "NO.12 杭"},
      {"カタカナ", "ｶﾀｶﾅ"},
      {"ガパー", "ｶﾞﾊﾟｰ"},
      {"゛゜", "ﾞﾟ"},
      {"ａｂｃ（１）", "abc(1)"},
      {"plain ascii", "plain ascii"},
      {"漢字ひらがな", "漢字ひらがな"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FoldToHalfWidth(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace survey
