// Tests of character-level work on code page 932 bytes.
#include "common/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace survey {
namespace {

// 表 is 0x95 0x5C: its trail byte is the ASCII backslash.
constexpr std::string_view kHyo = "\x95\x5C";
// ソ is 0x83 0x5C.
constexpr std::string_view kSo = "\x83\x5C";

TEST(SjisTest, CharacterLengths) {
  const struct {
    std::string_view text;
    size_t pos;
    size_t length;
  } kCases[] = {
      {"A", 0, 1},        {kHyo, 0, 2},       {"\x81", 0, 1},  // lead byte at the end
      {"\x81 ", 0, 1},                                         // lead byte with a space: no trail
      {"\x81\x7F", 0, 1},                                      // 0x7F is not a trail byte
      {"\xB1", 0, 1},                                          // half-width katakana
      {"\xF0\x40", 0, 2},                                      // user-defined character
      {"\xFC\xFC", 0, 2}, {"\xFD\x40", 0, 1},                  // not a lead byte
      {"\x80\x40", 0, 1}, {"\xA0\x40", 0, 1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SjisCharLength(c.text, c.pos), c.length) << ::testing::PrintToString(c.text);
  }
}

TEST(SjisTest, BoundaryAtOrAfterPutsAStraddlingCharacterWithItsFirstByte) {
  const std::string text = std::string("ABC") + std::string(kHyo) + "D";  // 表 at bytes 3-4
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 0), 0u);
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 3), 3u);
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 4), 5u);  // inside 表: the next boundary
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 5), 5u);
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 6), 6u);
  EXPECT_EQ(SjisBoundaryAtOrAfter(text, 99), 6u);
  // Boundaries come from scanning: 0x82 0x81 is one character, so the 0x81 that follows
  // is a second lead byte.
  EXPECT_EQ(SjisBoundaryAtOrAfter("\x82\x81\x81\x40", 1), 2u);
  EXPECT_EQ(SjisBoundaryAtOrAfter("\x82\x81\x81\x40", 3), 4u);
}

TEST(SjisTest, TrimRemovesAsciiAndIdeographicSpaces) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } kCases[] = {
      {"", ""},
      {"   ", ""},
      {"  a b  ", "a b"},
      {"\x81\x40"
       "a\x81\x40",
       "a"},
      {" \x81\x40 \x81\x40", ""},
      {"\ta\t", "\ta\t"},  // a tab is not a space
      // 0x82 0x81 is one character; the 0x40 after it is "@", not half of an ideographic space.
      {"\x82\x81\x40", "\x82\x81\x40"},
      {" \x82\x81\x40 ", "\x82\x81\x40"},
      // A lead byte before a space is a character of its own; the space is trimmed.
      {"\x81 ", "\x81"},
      {std::string_view("\x95\x5C ", 3), kHyo},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TrimSjis(c.text), c.trimmed) << ::testing::PrintToString(c.text);
  }
}

TEST(SjisTest, FitPadsOrCutsWithoutSplittingACharacter) {
  const struct {
    std::string text;
    size_t width;
    std::string fitted;
  } kCases[] = {
      {"", 4, "    "},
      {"ab", 4, "ab  "},
      {"abcd", 4, "abcd"},
      {"abcdef", 4, "abcd"},
      {"abc" + std::string(kHyo), 4, "abc "},  // 表 would be cut in half
      {"ab" + std::string(kHyo), 4, "ab" + std::string(kHyo)},
      {std::string(kHyo) + std::string(kSo), 3, std::string(kHyo) + " "},
      {"\xB1\xB2\xB3\xB4\xB5", 4, "\xB1\xB2\xB3\xB4"},  // half-width katakana: one byte each
      {"abc\x81", 4, "abc\x81"},                        // lone lead byte is one character
      {"abc\xFF\xFF", 4, "abc\xFF"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FitSjis(c.text, c.width), c.fitted) << ::testing::PrintToString(c.text);
    std::string out = "x";
    AppendFitSjis(c.text, c.width, &out);
    EXPECT_EQ(out, "x" + c.fitted);
  }
}

TEST(SjisTest, PrefixAndWholeCharacters) {
  const std::string text = "A" + std::string(kHyo) + "B" + std::string(kSo);  // A表Bソ
  EXPECT_EQ(SjisPrefixLength(text, 0), 0u);
  EXPECT_EQ(SjisPrefixLength(text, 1), 1u);
  EXPECT_EQ(SjisPrefixLength(text, 2), 3u);
  EXPECT_EQ(SjisPrefixLength(text, 9), text.size());
  EXPECT_EQ(SjisFirstChars(text, 2), "A" + std::string(kHyo));
  EXPECT_EQ(SjisFirstChars("\x81", 2), "\x81");

  EXPECT_EQ(SjisWholeCharsInBytes(text, 1, 6), text);
  EXPECT_EQ(SjisWholeCharsInBytes(text, 2, 4), std::string(kHyo) + "B");
  EXPECT_EQ(SjisWholeCharsInBytes(text, 3, 5), "B");  // 表 cut at the start, ソ at the end
  EXPECT_EQ(SjisWholeCharsInBytes(text, 1, 2), "A");
  EXPECT_EQ(SjisWholeCharsInBytes(text, 5, 40), std::string(kSo));
  EXPECT_EQ(SjisWholeCharsInBytes(text, 7, 9), "");
  EXPECT_EQ(SjisWholeCharsInBytes(text, 4, 3), "");
}

// The characters of `text` as a plain scan from its start splits them (see sjis.h).
std::vector<std::string_view> ScanChars(std::string_view text) {
  std::vector<std::string_view> chars;
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const bool pair = pos + 1 < text.size() && IsSjisLeadByte(lead) &&
                      IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]));
    chars.push_back(text.substr(pos, pair ? 2 : 1));
    pos += pair ? 2 : 1;
  }
  return chars;
}

// Random bytes that stress the character rules: lead bytes (0x81, 0x9F, 0xE0, 0xFC), trail
// bytes that are also ASCII (0x40, 0x5C), bytes that are neither (0x7F, 0x80, 0xA0, 0xFD),
// half-width katakana, runs of spaces and ideographic spaces.
std::string RandomSjisBytes(std::mt19937& random, size_t max_length) {
  static constexpr char kBytes[] =
      " \x81\x40\x5C\x9F\xE0\xFC\xFD\x7F\x80\xA0\xB1\xDF\x95\x82"
      "Aa09";
  const size_t length = random() % (max_length + 1);
  std::string text;
  while (text.size() < length) {
    switch (random() % 6) {
      case 0:
        text.append(1 + random() % 12, ' ');
        break;
      case 1:
        text.append("\x81\x40");
        break;
      default:
        text.push_back(kBytes[random() % (sizeof(kBytes) - 1)]);
    }
  }
  return text;
}

TEST(SjisTest, AgreesWithAPlainScanFromTheStart) {
  std::mt19937 random(7);
  for (int i = 0; i < 40000; ++i) {
    const std::string text = RandomSjisBytes(random, 48);
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::vector<std::string_view> chars = ScanChars(text);
    std::vector<size_t> starts;  // every character boundary, the end included
    size_t end = 0;
    for (std::string_view c : chars) {
      starts.push_back(end);
      end += c.size();
    }
    starts.push_back(end);

    for (size_t pos = 0; pos <= text.size() + 1; ++pos) {
      size_t expected = text.size();
      for (size_t b : starts) {
        if (b >= pos) {
          expected = b;
          break;
        }
      }
      ASSERT_EQ(SjisBoundaryAtOrAfter(text, pos), expected) << "at " << pos;
    }

    // Trimming drops whole space characters (ASCII or U+3000) at either end.
    size_t first = 0;
    size_t last = chars.size();
    const auto is_space = [](std::string_view c) { return c == " " || c == "\x81\x40"; };
    while (first < last && is_space(chars[first])) ++first;
    while (last > first && is_space(chars[last - 1])) --last;
    const size_t trim_begin = starts[first];
    const size_t trim_end = last > first ? starts[last] : trim_begin;
    ASSERT_EQ(TrimSjis(text), std::string_view(text).substr(trim_begin, trim_end - trim_begin));

    // Fitting keeps the whole characters that fit and pads with spaces.
    for (size_t width : {size_t{0}, size_t{1}, size_t{7}, size_t{16}, size_t{20}}) {
      std::string fitted;
      for (std::string_view c : chars) {
        if (fitted.size() + c.size() > width) break;
        fitted.append(c);
      }
      fitted.append(width - fitted.size(), ' ');
      ASSERT_EQ(FitSjis(text, width), fitted) << "width " << width;
    }

    // Whole characters inside a byte range.
    const size_t from = 1 + random() % (text.size() + 2);
    const size_t to = random() % (text.size() + 3);
    std::string inside;
    for (size_t k = 0; k < chars.size(); ++k) {
      if (starts[k] >= from - 1 && starts[k + 1] <= to) inside.append(chars[k]);
    }
    ASSERT_EQ(SjisWholeCharsInBytes(text, from, to), inside) << from << " to " << to;
  }
}

}  // namespace
}  // namespace survey
