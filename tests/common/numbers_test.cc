// Tests of number reading, ties-to-even rounding and the number text.
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace survey {
namespace {

// Each text must parse to exactly the listed double. Surrounding spaces, leading zeros, a leading
// "+" and the two-byte sequence around "8" are all accepted. "1e-400" underflows and is accepted
// as 0, while an overflowing exponent is rejected in the next test.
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

// Tabs and carriage returns are not trimmed the way spaces are, so "\t1" and "1\r" must fail. So
// must hex, inf, nan, doubled signs, a comma decimal and exponents beyond the double range.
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

// NumberText writes at most 15 significant digits and never uses an exponent. That is why 0.1 +
// 0.2 prints as "0.3", 1e21 prints in full, and -0.0 loses its sign.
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

// Rounding works on the decimal digits of the text, not on its binary value. "1.0005" to 3 is an
// exact tie whose kept digit 0 is even, giving "1". "1.00050001" is past the tie and rounds up.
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

// Each generated text has up to 8 whole digits, an optional fraction of up to 8 digits, and
// sometimes an exponent from -20 to 20.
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
    // Without this, a text with neither whole nor fraction digits would be just "." or "-.", which
    // ParseNumber rejects.
    if (whole == 0 && fraction == 0) text.push_back('0');
    if (random() % 4 == 0) text += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
    const int places = static_cast<int>(random() % 18);
    SCOPED_TRACE(text + " to " + std::to_string(places));
    const std::optional<double> value = ParseNumber(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(RoundedNumberText(text, places), RoundedNumberText(NumberText(*value), places));
    // 400 places exceeds any fraction these texts can produce, so nothing is rounded and the
    // result must be the value's plain 15-digit text.
    EXPECT_EQ(RoundedNumberText(text, 400), NumberText(*value));  // no rounding at all
  }
}

// The rounding worked out the plain way: the text read into a double, its 15-significant-digit
// decimal form printed (both conversions exact), rounded to `places` as a digit string (ties to the
// even last digit) and written without exponent, "+", extra zeros or "-0". Nothing when the text is
// not a number. Trims ASCII and ideographic spaces made only of whole characters, as the generated
// texts hold them.
std::optional<std::string> PlainRounded(std::string text, int places) {
  // Strips one space or one two-byte sequence per pass, from either end, until neither end starts
  // or ends with one.
  for (;;) {
    if (!text.empty() && text.front() == ' ') {
      text.erase(0, 1);
    } else if (text.rfind("\x81\x40", 0) == 0) {
      text.erase(0, 2);
    } else if (!text.empty() && text.back() == ' ') {
      text.pop_back();
    } else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\x81\x40") == 0) {
      text.erase(text.size() - 2);
    } else {
      break;
    }
  }
  // Accepts "5." and ".5" but not a lone "." or a bare sign. This matches the syntax ParseNumber
  // is tested against above.
  static const std::regex kNumber(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
  if (!std::regex_match(text, kNumber)) return std::nullopt;
  // The sign is recorded before it is erased, so the digits can be handled as unsigned and the
  // sign put back at the end.
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.erase(0, 1);
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
    return std::nullopt;  // beyond the range of a double (the generated exponents stay small)
  }
  // Every zero text, such as "-0" or "0.000", stops here as "0", which keeps the digit handling
  // below free of zero values.
  if (value == 0) return "0";
  // With 14 digits after the point, printed[0] is the first significant digit and printed[1] is
  // the point. The other 14 digits start at printed + 2, and the exponent's sign starts at printed
  // + 17.
  char printed[64];  // d.dddddddddddddde[+-]xx
  char* const printed_end =
      std::to_chars(printed, printed + sizeof(printed), value, std::chars_format::scientific, 14)
          .ptr;
  const std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 14);
  const std::string exponent(printed + 17, printed_end);  // after the "e"
  // before_point counts the digits ahead of the decimal point. For 12.5 the exponent "+01" gives
  // 2. For 1.5e-7 it gives -6, so the fraction becomes six zeros followed by the 15 digits.
  const int before_point = std::stoi(exponent[0] == '+' ? exponent.substr(1) : exponent) + 1;
  std::string whole;
  std::string fraction;
  if (before_point <= 0) {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-before_point), '0') + digits;
  } else if (before_point >= 15) {
    whole = digits + std::string(static_cast<size_t>(before_point - 15), '0');
  } else {
    whole = digits.substr(0, static_cast<size_t>(before_point));
    fraction = digits.substr(static_cast<size_t>(before_point));
  }
  // A fraction no longer than places needs no rounding and only gets its trailing zeros trimmed
  // below.
  if (fraction.size() > static_cast<size_t>(places)) {
    const std::string dropped = fraction.substr(static_cast<size_t>(places));
    fraction.resize(static_cast<size_t>(places));
    // Worked example: 2.675 to 2 prints as digits "267500000000000" with before_point 1. That
    // makes fraction "67" and dropped "500000000000".
    bool up = dropped[0] > '5';
    if (dropped[0] == '5') {
      // A bare 5 followed only by zeros is a tie. It rounds up only when the last kept digit is
      // odd; with places 0 that digit is the whole part's last digit. In 2.675 the kept "7" is
      // odd, so the result is "2.68", while "2.5" to 0 stays "2".
      const char last = places > 0 ? fraction.back() : whole.back();
      up = dropped.find_first_not_of('0', 1) != std::string::npos || (last - '0') % 2 == 1;
    }
    if (up) {
      std::string all = whole + fraction;
      size_t i = all.size();
      while (i > 0 && all[i - 1] == '9') all[--i] = '0';
      if (i == 0) {
        all.insert(0, "1");
      } else {
        ++all[i - 1];
      }
      // The fraction keeps its length, so the extra carry digit lands in the whole part. Here that
      // gives whole "1000" and fraction "000", which trimming reduces to "1000".
      whole = all.substr(0, all.size() - fraction.size());
      fraction = all.substr(all.size() - fraction.size());
    }
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::string result = fraction.empty() ? whole : whole + "." + fraction;
  // A negative value that rounds to zero, like "-0.0005" to 3, is written as "0" without a sign.
  if (result == "0") return result;
  return negative ? "-" + result : result;
}

// A number text as point files and field CSVs hold them, or one of the corners around them:
// signs, leading and trailing zeros, long digit runs, runs of nines, ties at `places`,
// exponents, spaces and stray characters.
std::string RandomNumberText(std::mt19937& random, int places) {
  // Returns a value in [0, n). It serves as the single source of every random choice below.
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  // Mode 0 writes all nines to provoke carries. Mode 1 writes mostly zeros with about one digit in
  // four from 1 to 9. Any other mode writes uniform digits.
  const auto digits = [&](int count, int mode) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      if (mode == 0) {
        out.push_back('9');
      } else if (mode == 1) {
        out.push_back(pick(4) == 0 ? static_cast<char>('1' + pick(9)) : '0');
      } else {
        out.push_back(static_cast<char>('0' + pick(10)));
      }
    }
    return out;
  };
  // The lengths lean toward short runs but include 14 to 17, around the 15-significant-digit
  // limit, and some longer ones.
  constexpr int kLengths[] = {0, 1, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 15, 16, 17, 20, 24};
  std::string text;
  // About 8 in 20 texts get "-" and 1 in 20 gets "+".
  const int sign = pick(20);
  if (sign < 8) text.push_back('-');
  if (sign == 8) text.push_back('+');
  if (pick(6) == 0) text.append(static_cast<size_t>(1 + pick(3)), '0');
  // One text in five uses the nines or sparse mode, for both its whole part and its fraction.
  const int mode = pick(10) < 2 ? pick(2) : 2;
  text += digits(kLengths[pick(std::size(kLengths))], mode);
  if (pick(10) < 7) {
    text.push_back('.');
    if (pick(5) == 0) {
      // A tie, or nearly one, at the rounding place.
      text += digits(places, mode);
      // The digit right after places is usually 5 and otherwise 4, 5 or 6. The trailing zeros keep
      // an exact tie, while a final "1" turns it into a value just past the tie.
      text.push_back(pick(3) == 0 ? static_cast<char>('4' + pick(3)) : '5');
      if (pick(2) == 0) text.append(static_cast<size_t>(pick(4)), '0');
      if (pick(4) == 0) text.push_back('1');
    } else {
      text += digits(kLengths[pick(std::size(kLengths))], mode);
    }
  }
  if (pick(5) == 0) text.append(static_cast<size_t>(1 + pick(4)), '0');
  if (pick(12) == 0) {
    text.push_back(pick(2) == 0 ? 'e' : 'E');
    if (pick(2) == 0) text.push_back(pick(2) == 0 ? '-' : '+');
    text += std::to_string(pick(31));
  }
  // One text in 40 gets one stray character at any position, ends included, so that it becomes not
  // a number.
  if (pick(40) == 0)
    text.insert(static_cast<size_t>(pick(static_cast<int>(text.size()) + 1)), 1,
                "x.-+e ,"[pick(7)]);
  if (pick(8) == 0) text.insert(0, static_cast<size_t>(1 + pick(12)), ' ');
  if (pick(8) == 0) text.append(static_cast<size_t>(1 + pick(12)), ' ');
  if (pick(30) == 0) text.insert(0, "\x81\x40");
  if (pick(30) == 0) text.append("\x81\x40");
  return text;
}

TEST(RoundedNumberTextTest, AgreesWithThePlainRoundingOfTheValue) {
  std::mt19937 random(20240611);
  std::string into;
  int numbers = 0;
  for (int i = 0; i < 60000; ++i) {
    // One case in five takes any places from 0 to 18; the rest alternate between 3 and 16.
    const int places = random() % 5 == 0 ? static_cast<int>(random() % 19) : (i % 2 ? 3 : 16);
    const std::string text = RandomNumberText(random, places);
    SCOPED_TRACE("\"" + text + "\" to " + std::to_string(places));
    const std::optional<std::string> expected = PlainRounded(text, places);
    ASSERT_EQ(RoundedNumberText(text, places), expected);
    // Resetting the output before every call checks that a failed RoundNumberText leaves its
    // output untouched.
    into = "before";
    ASSERT_EQ(RoundNumberText(text, places, &into), expected.has_value());
    ASSERT_EQ(into, expected.value_or("before"));
    numbers += expected.has_value();
  }
  EXPECT_GT(numbers, 50000);  // the generator mostly makes numbers
}

TEST(RoundPlainDecimalTextTest, TakesPlainDecimalsAndAgreesWithTheGeneralPath) {
  std::mt19937 random(314159);
  // Allows only a sign, digits and one optional point, with no spaces or exponent.
  const std::regex plain_syntax("[-+]?[0-9]*\\.?[0-9]*");
  int taken = 0;
  for (int i = 0; i < 60000; ++i) {
    const int places = random() % 5 == 0 ? static_cast<int>(random() % 19) : (i % 2 ? 3 : 16);
    const std::string text = RandomNumberText(random, places);
    SCOPED_TRACE("\"" + text + "\" to " + std::to_string(places));
    char buffer[kRoundPlainBufferBytes];
    // The sentinel shows whether a refused text left result alone.
    std::string_view result = "unchanged";
    bool dropped = false;
    if (!RoundPlainDecimalText(text, places, buffer, &result, &dropped)) {
      ASSERT_EQ(result, "unchanged");
      // Only texts with spaces, an exponent, a stray character or more than 15 significant
      // digits are left to the general path.
      const bool plain = std::regex_match(text, plain_syntax) && text.size() <= 15 &&
                         PlainRounded(text, places).has_value();
      ASSERT_FALSE(plain);
      continue;
    }
    ASSERT_EQ(std::optional<std::string>(std::string(result)), PlainRounded(text, places));
    // A digit other than 0 after the kept places was dropped.
    const size_t point = text.find('.');
    // The dropped flag must be set exactly when a nonzero digit appears after the kept places.
    // Trailing zeros there do not count.
    const bool lost = point != std::string::npos && point + 1 + static_cast<size_t>(places) < text.size() &&
                      text.find_first_not_of('0', point + 1 + static_cast<size_t>(places)) !=
                          std::string::npos;
    ASSERT_EQ(dropped, lost);
    ++taken;
  }
  EXPECT_GT(taken, 15000);
}

// Texts just outside the fast path must be refused: an exponent, spaces, 16 digits, a byte next to
// the digit range, or negative places. "123456789012345000000" is expected to be taken even though
// it has 21 characters.
TEST(RoundPlainDecimalTextTest, Corners) {
  const struct {
    const char* text;
    int places;
    const char* expected;  // nullptr: left to the general path
  } kCases[] = {
      {"-12000.1234", 3, "-12000.123"},
      {"-12000.1235", 3, "-12000.124"},
      {"0.0005", 3, "0"},
      {"-0.0005", 3, "0"},
      {"-0.0015", 3, "-0.002"},
      {"999.9995", 3, "1000"},
      {"-999.9995", 3, "-1000"},
      {"+1.5", 0, "2"},
      {"2.5", 0, "2"},
      {"007.10", 3, "7.1"},
      {".5", 3, "0.5"},
      {"-.5", 3, "-0.5"},
      {"5.", 3, "5"},
      {"-0", 3, "0"},
      {"1e3", 3, nullptr},
      {" 1", 3, nullptr},
      {"1 ", 3, nullptr},
      {".", 3, nullptr},
      {"-", 3, nullptr},
      {"", 3, nullptr},
      {"1234567890123456", 3, nullptr},
      {"12345678.5", 0, "12345678"},
      {"-12345678901.3456", 3, "-12345678901.346"},
      {"99999999.9999", 3, "100000000"},
      {"12345678/", 3, nullptr},
      {"1234567:", 3, nullptr},
      {"1234567\xb0", 3, nullptr},
      {"123456789012345000000", 3, "123456789012345000000"},
      {"1.2", -1, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    char buffer[kRoundPlainBufferBytes];
    std::string_view result;
    const bool taken = RoundPlainDecimalText(c.text, c.places, buffer, &result);
    ASSERT_EQ(taken, c.expected != nullptr);
    if (taken) {
      EXPECT_EQ(result, c.expected);
    }
  }
}

// The pointer form returns false and leaves its output alone on text that is not a number. On
// success it overwrites the output.
TEST(RoundedNumberTextTest, IntoKeepsOutputOnFailure) {
  std::string out = "kept";
  EXPECT_FALSE(RoundNumberText("x", 3, &out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(RoundNumberText("1.23456", 3, &out));
  EXPECT_EQ(out, "1.235");
}

// Halves round to even before the range check. So "32767.5" becomes 32768 and fails, while
// "-32768.5" rounds to even -32768 and fits.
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

// Halves go to even, out-of-range values clamp to the int16 limits, and NaN gives 0.
TEST(ClampRoundToInt16Test, RoundsAndClamps) {
  EXPECT_EQ(ClampRoundToInt16(2.5), 2);
  EXPECT_EQ(ClampRoundToInt16(-1.5), -2);
  EXPECT_EQ(ClampRoundToInt16(1e9), 32767);
  EXPECT_EQ(ClampRoundToInt16(-1e9), -32768);
  EXPECT_EQ(ClampRoundToInt16(std::nan("")), 0);
}

}  // namespace
}  // namespace survey
