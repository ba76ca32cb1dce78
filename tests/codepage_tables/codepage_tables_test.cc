// The built-in code page 932 tables against the ICU conversion ("windows-31j", stopping at
// what it cannot convert, no fallbacks) that the programs used before: every byte and pair of
// bytes decoded, every code point encoded and folded, alone and in long mixed texts, give the
// same bytes, the same failures, the same reasons and the same offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "common/sjis.h"
#include "support/codepage_icu_reference.h"

namespace survey {
namespace {

// UTF-8 of one code point (surrogates included, for building ill-formed text).
std::string Utf8Of(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::string Hex(std::string_view bytes) { return ::testing::PrintToString(std::string(bytes)); }

// Decodes `cp932` both ways and reports every difference; true when they agree.
bool DecodesAsIcu(std::string_view cp932) {
  std::string ours = "unchanged";
  std::string icu = "unchanged";
  const Status our_status = Cp932ToUtf8(cp932, &ours);
  const Status icu_status = icu_reference::Cp932ToUtf8(cp932, &icu);
  EXPECT_EQ(our_status.ok(), icu_status.ok()) << Hex(cp932);
  EXPECT_EQ(our_status.reason(), icu_status.reason()) << Hex(cp932);
  EXPECT_EQ(ours, icu) << Hex(cp932);
  EXPECT_EQ(Cp932ToUtf8Lossy(cp932), icu_reference::Cp932ToUtf8Lossy(cp932)) << Hex(cp932);
  return our_status.ok() == icu_status.ok() && our_status.reason() == icu_status.reason() &&
         ours == icu && Cp932ToUtf8Lossy(cp932) == icu_reference::Cp932ToUtf8Lossy(cp932);
}

// Encodes `utf8` both ways and reports every difference; true when they agree.
bool EncodesAsIcu(std::string_view utf8) {
  std::string ours = "unchanged";
  std::string icu = "unchanged";
  size_t our_offset = 99999;
  size_t icu_offset = 99999;
  const Status our_status = Utf8ToCp932(utf8, &ours, &our_offset);
  const Status icu_status = icu_reference::Utf8ToCp932(utf8, &icu, &icu_offset);
  const bool same = our_status.ok() == icu_status.ok() &&
                    our_status.reason() == icu_status.reason() && ours == icu &&
                    (our_status.ok() || our_offset == icu_offset);
  EXPECT_TRUE(same) << Hex(utf8) << ": tables " << our_status.ok() << " " << Hex(ours) << " at "
                    << our_offset << " " << our_status.reason() << "; ICU " << icu_status.ok()
                    << " " << Hex(icu) << " at " << icu_offset << " " << icu_status.reason();
  return same;
}

bool FoldsAsIcu(std::string_view utf8) {
  const std::string ours = FoldToHalfWidth(utf8);
  const std::string icu = icu_reference::FoldToHalfWidth(utf8);
  EXPECT_EQ(ours, icu) << Hex(utf8);
  return ours == icu;
}

// Every single byte and every pair of bytes: alone, between ASCII letters, and the pairs of
// each lead byte one after the other in one text.
TEST(CodePageTablesTest, EveryByteAndPairOfBytesDecodesAsIcu) {
  int differences = 0;
  for (int b = 0; b < 0x100; ++b) {
    const std::string one(1, static_cast<char>(b));
    differences += !DecodesAsIcu(one);
    differences += !DecodesAsIcu("a" + one + "b");
  }
  for (int first = 0x80; first < 0x100; ++first) {
    std::string row;
    for (int second = 0; second < 0x100; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      differences += !DecodesAsIcu(pair);
      differences += !DecodesAsIcu("x" + pair);
      row += pair;
    }
    differences += !DecodesAsIcu(row);
    ASSERT_LT(differences, 20) << "stopped after 20 differences";
  }
  EXPECT_EQ(differences, 0);
}

// Every code point from U+0000 to U+10FFFF: alone, after ASCII and after a double-byte
// character; then all those code page 932 holds in one text.
TEST(CodePageTablesTest, EveryCodePointEncodesAsIcu) {
  int differences = 0;
  int encodable = 0;
  std::string all;
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string one = Utf8Of(cp);
    differences += !EncodesAsIcu(one);
    if (cp >= 0x2000 && cp < 0x10000) {  // the characters of the table's double-byte rows
      differences += !EncodesAsIcu("P1," + one);
      differences += !EncodesAsIcu("杭" + one + "x");
    }
    std::string unused;
    if (Utf8ToCp932(one, &unused).ok()) {
      ++encodable;
      all += one;
    }
    ASSERT_LT(differences, 20) << "stopped after 20 differences";
  }
  EXPECT_EQ(differences, 0);
  // 128 ASCII, 63 half-width katakana, the other characters of the published table once
  // each, and the 1 880 user-defined characters.
  EXPECT_EQ(encodable, 9397);
  EXPECT_TRUE(EncodesAsIcu(all));
  std::string cp932;
  ASSERT_TRUE(Utf8ToCp932(all, &cp932).ok());
  EXPECT_TRUE(DecodesAsIcu(cp932));
}

// Ill-formed UTF-8: every sequence of two bytes from 0x80 up, and surrogates, overlong forms,
// values above U+10FFFF and cut sequences after text that encodes.
TEST(CodePageTablesTest, IllFormedUtf8FailsAsIcu) {
  int differences = 0;
  for (int first = 0x80; first < 0x100; ++first) {
    for (int second = 0; second < 0x100; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      differences += !EncodesAsIcu(pair);
      differences += !EncodesAsIcu("杭" + pair);
    }
  }
  for (std::string_view bad :
       {"\xED\xA0\x80", "\xED\xBF\xBF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xE3\x81", "\xF0\x9F\x98", "\xC2"}) {
    differences += !EncodesAsIcu(bad);
    differences += !EncodesAsIcu("あい" + std::string(bad) + "う");
    differences += !EncodesAsIcu("\xC3\xA9" + std::string(bad));  // unwritable comes first
  }
  EXPECT_EQ(differences, 0);
}

// Long texts of random pieces: ASCII (control bytes included), half-width katakana,
// double-byte characters, user-defined ones, invalid bytes and lead bytes without trail.
TEST(CodePageTablesTest, LongMixedTextsConvertAsIcu) {
  std::mt19937 random(932);
  const std::vector<std::string> pieces = {
      "a",        "\x1A",     "\x1C",     "\x7F",     "\r\n",     "\xB1",     "\xDF",
      "\x82\xA0", "\x95\x5C", "\x83\x5C", "\x81\x45", "\x87\x90", "\xFA\x40", "\xEE\xEF",
      "\xED\x40", "\xFA\x5C", "\xF0\x40", "\xF9\xFC", "\x80",     "\xA0",     "\xFD",
      "\x85\x40", "\x81",     "\xEF\x40", "\x81\x7F", "\x88\x9F", "\x81\xCA", "\x87\x54"};
  for (int text = 0; text < 200; ++text) {
    std::string cp932;
    const int length = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) cp932 += pieces[random() % pieces.size()];
    ASSERT_TRUE(DecodesAsIcu(cp932));
    // The lossy text re-encoded: replacement characters fail where ICU's fail.
    ASSERT_TRUE(EncodesAsIcu(Cp932ToUtf8Lossy(cp932)));
    std::string utf8;
    if (Cp932ToUtf8(cp932, &utf8).ok()) {
      ASSERT_TRUE(EncodesAsIcu(utf8));
    }
  }
}

// The characters that several codes decode to are written as Windows writes them, and the
// control bytes that ICU's own table swaps pass through unchanged.
TEST(CodePageTablesTest, DuplicateCharactersAndControlBytes) {
  const struct {
    std::string_view utf8;
    std::string_view cp932;
  } kCases[] = {
      {"≒", "\x81\xE0"},   // JIS X 0208, also NEC row 13 0x8790
      {"∵", "\x81\xE6"},   // JIS X 0208, also 0x879A and IBM 0xFA5B
      {"￢", "\x81\xCA"},  // JIS X 0208, also 0xEEF9 and IBM 0xFA54
      {"Ⅰ", "\x87\x54"},   // NEC row 13, also IBM 0xFA4A
      {"№", "\x87\x82"},   // NEC row 13, also IBM 0xFA59
      {"ⅰ", "\xFA\x40"},   // IBM, also NEC-selected 0xEEEF
      {"纊", "\xFA\x5C"},  // IBM, also NEC-selected 0xED40
      {"黑", "\xFC\x4B"},  // IBM, also NEC-selected 0xEEEC
      {"\x1A\x1C\x7F", "\x1A\x1C\x7F"},
  };
  for (const auto& c : kCases) {
    std::string cp932;
    ASSERT_TRUE(Utf8ToCp932(c.utf8, &cp932).ok()) << c.utf8;
    EXPECT_EQ(cp932, c.cp932) << c.utf8;
    EXPECT_TRUE(EncodesAsIcu(c.utf8));
    std::string utf8;
    ASSERT_TRUE(Cp932ToUtf8(c.cp932, &utf8).ok());
    EXPECT_EQ(utf8, c.utf8);
  }
  for (std::string_view nec_selected : {"\xED\x40", "\xEE\xEC", "\xEE\xEF", "\xEE\xF9"}) {
    std::string utf8;
    std::string back;
    ASSERT_TRUE(Cp932ToUtf8(nec_selected, &utf8).ok());
    ASSERT_TRUE(Utf8ToCp932(utf8, &back).ok());
    EXPECT_NE(back, nec_selected) << "written as the IBM or JIS code instead";
  }
}

// Folding: every code point alone and all of them in one text, and ill-formed UTF-8.
TEST(CodePageTablesTest, FoldingAsIcu) {
  int differences = 0;
  std::string all;
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string one = Utf8Of(cp);
    if (cp < 0x10000) differences += !FoldsAsIcu(one);
    all += one;
    ASSERT_LT(differences, 20) << "stopped after 20 differences";
  }
  EXPECT_EQ(differences, 0);
  EXPECT_TRUE(FoldsAsIcu(all));
  EXPECT_TRUE(FoldsAsIcu("カ\xE3\x82\x99ｶ\xE3\x82\x9A"));  // combining sound marks
  for (std::string_view bad : {"\xFF", "\xE3\x81", "a\xED\xA0\x80z", "\xF0\x9F\x98", "\xC0\xAF",
                               "\xF4\x90\x80\x80", "ガ\x80\x80パ"}) {
    EXPECT_TRUE(FoldsAsIcu(bad));
  }
}

}  // namespace
}  // namespace survey
