// Tests of number reading, ties-to-even rounding and the number text.
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace survey {
namespace {

TEST(ParseNumberTest, AcceptsTheNumberSyntax) {
  const struct {
    const char* text;
    double value;
  } kCases[] = {
      {"0", 0},
      {"12", 12},
      {"-3", -3},
      {"+4", 4},
      {"12.5", 12.5},
      {".5", 0.5},
      {"5.", 5},
      {"-.25", -0.25},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.5e+1", 25},
      {"  7  ", 7},
      {"0012", 12},
      {"-0", 0},
      {"1e-400", 0},
      {"\x81\x40"
       "8\x81\x40",
       8},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = ParseNumber(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
}

TEST(ParseNumberTest, RejectsEverythingElse) {
  const char* kCases[] = {"",    "   ",   "-",      "+",   ".",   "-.",   "1.2.3",
                          "1e",  "1e+",   "e5",     "1,5", "1 2", "0x10", "inf",
                          "nan", "--1",   "+-1",    "1-",  "12a", "\t1",  "1\r",
                          "１",  "1e400", "-1e999", "X",   "1d5", "1.e",  " . "};
  for (const char* text : kCases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseNumber(text).has_value());
  }
}

TEST(NumberTextTest, PlainDecimalWithFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {12.5, "12.5"},
      {-3, "-3"},
      {0.125, "0.125"},
      {0, "0"},
      {-0.0, "0"},
      {1000, "1000"},
      {0.1 + 0.2, "0.3"},
      {1e21, "1000000000000000000000"},
      {1.5e-7, "0.00000015"},
      {123456789.123456789, "123456789.123457"},
      {-98765.4321, "-98765.4321"},
      {1.0 / 3, "0.333333333333333"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value), c.text);
  }
}

TEST(RoundedNumberTextTest, DecimalTiesToEven) {
  const struct {
    const char* text;
    int places;
    const char* rounded;
  } kCases[] = {
      {"12.30000", 3, "12.3"},
      {"2.0625", 3, "2.062"},
      {"2.1875", 3, "2.188"},
      {"-0.4", 3, "-0.4"},
      {"1000", 3, "1000"},
      {"0.0005", 3, "0"},
      {"0.0015", 3, "0.002"},
      {"0.0025", 3, "0.002"},
      {"-0.0001", 3, "0"},
      {"-0.0005", 3, "0"},
      {"-0.0015", 3, "-0.002"},
      {"1.0005", 3, "1"},
      {"1.00050001", 3, "1.001"},
      {"2.675", 2, "2.68"},  // decimal, not the binary value 2.67499999...
      {"9.9995", 3, "10"},
      {"-9.9995", 3, "-10"},
      {"999.9995", 3, "1000"},
      {"0.5", 0, "0"},
      {"1.5", 0, "2"},
      {"2.5", 0, "2"},
      {"12345.6785", 3, "12345.678"},
      {"-12345.6795", 3, "-12345.68"},
      {"1e-20", 16, "0"},
      {"0.12345678901234567", 16, "0.123456789012346"},
      {"-8.0000000000000001", 16, "-8"},
      {" 12.345 ", 16, "12.345"},
      {"1.25e2", 3, "125"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.places));
    const std::optional<std::string> rounded = RoundedNumberText(c.text, c.places);
    ASSERT_TRUE(rounded.has_value());
    EXPECT_EQ(*rounded, c.rounded);
  }
  EXPECT_FALSE(RoundedNumberText("abc", 3).has_value());
  EXPECT_FALSE(RoundedNumberText("", 3).has_value());
}

TEST(RoundedNumberTextTest, TextsOfUpToFifteenDigitsRoundAsTheirValues) {
  // Rounding reads short texts digit by digit; the result must be that of the value's own
  // 15-significant-digit form, which NumberText gives.
  std::mt19937 random(12345);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (random() % 2) text.push_back('-');
    const int whole = static_cast<int>(random() % 9);
    const int fraction = static_cast<int>(random() % 9);
    for (int k = 0; k < whole; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    if (whole == 0 || random() % 2) {
      text.push_back('.');
      for (int k = 0; k < fraction; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    }
    if (whole == 0 && fraction == 0) text.push_back('0');
    if (random() % 4 == 0) text += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
    const int places = static_cast<int>(random() % 18);
    SCOPED_TRACE(text + " to " + std::to_string(places));
    const std::optional<double> value = ParseNumber(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(RoundedNumberText(text, places), RoundedNumberText(NumberText(*value), places));
    EXPECT_EQ(RoundedNumberText(text, 400), NumberText(*value));  // no rounding at all
  }
}

TEST(RoundedNumberTextTest, IntoKeepsOutputOnFailure) {
  std::string out = "kept";
  EXPECT_FALSE(RoundNumberText("x", 3, &out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(RoundNumberText("1.23456", 3, &out));
  EXPECT_EQ(out, "1.235");
}

TEST(ParseIntTest, RoundsHalvesToEvenWithinRange) {
  const struct {
    const char* text;
    std::optional<int16_t> value;
  } kCases[] = {
      {"0", 0},
      {"7", 7},
      {"-7", -7},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"2.4", 2},
      {"2.6", 3},
      {"0.5", 0},
      {"32767", 32767},
      {"-32768", -32768},
      {"32767.4", 32767},
      {"32767.5", std::nullopt},
      {"-32768.5", -32768},
      {"-32768.6", std::nullopt},
      {"40000", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {" 12 ", 12},
      {"1e2", 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt16(c.text), c.value);
  }
  EXPECT_EQ(ParseInt32("40000"), 40000);
  EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt32("4.5"), 4);
}

TEST(ClampRoundToInt16Test, RoundsAndClamps) {
  EXPECT_EQ(ClampRoundToInt16(2.5), 2);
  EXPECT_EQ(ClampRoundToInt16(-1.5), -2);
  EXPECT_EQ(ClampRoundToInt16(1e9), 32767);
  EXPECT_EQ(ClampRoundToInt16(-1e9), -32768);
  EXPECT_EQ(ClampRoundToInt16(std::nan("")), 0);
}

}  // namespace
}  // namespace survey
