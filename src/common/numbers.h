// Reading numbers from text, ties-to-even rounding and the number text of a value.
//
// A number is, after trimming spaces: an optional sign, digits with an optional
// decimal point ("." with digits on at least one side of it), and an optional
// exponent ("E" or "e", an optional sign, digits). Anything else, the empty text
// included, is not a number.
//
// The number text of a value is its decimal form with at most 15 significant
// digits: a leading "-" for negatives, "." as decimal point, no exponent, no
// thousands separators, no "+", no trailing zeros after the point and no point for
// whole values (12.5, -3, 0.125). Zero is always "0", never "-0".
#ifndef SURVEY_COMMON_NUMBERS_H_
#define SURVEY_COMMON_NUMBERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace survey {

// The value of a number text, or nothing when the text is not a number.
std::optional<double> ParseNumber(std::string_view text);

// The number text of `value` (see above).
std::string NumberText(double value);

// The number in `text` rounded to `places` decimal places, ties to the even last
// digit, as its number text; nothing when the text is not a number. The rounding is
// decimal: it works on the value's 15-significant-digit decimal form, so that
// 2.0625 gives 2.062, 2.1875 gives 2.188 and 0.0005 gives 0 at 3 places.
std::optional<std::string> RoundedNumberText(std::string_view text, int places);
// As RoundedNumberText, writing the number text into `*out` (its contents replaced, its
// storage reused). Returns false, leaving `*out` unchanged, when the text is not a number.
bool RoundNumberText(std::string_view text, int places, std::string* out);

// Room RoundPlainDecimalText needs in its buffer.
inline constexpr size_t kRoundPlainBufferBytes = 48;

// The fast path of RoundNumberText for the texts a point file and a field CSV hold: an
// untrimmed plain decimal, [sign] digits [. digits] with digits on at least one side of the
// point and no exponent, of at most 15 significant digits and 40 bytes. Sets `*result` to
// the number text of the value rounded to `places` (0 or more) decimal places, ties to the
// even last digit, and returns true; the result views `text`, `buffer` (of
// kRoundPlainBufferBytes bytes) or a constant. Returns false, leaving `*result` unchanged,
// for every other text, spaces at its ends included (RoundNumberText then decides); for
// the texts it takes the result is RoundNumberText's, byte for byte. `*dropped`, when
// given, is set for a text it takes to whether the rounding dropped a digit other than 0.
bool RoundPlainDecimalText(std::string_view text, int places, char* buffer,
                           std::string_view* result, bool* dropped = nullptr);

// The number in `text` rounded to a whole number (halves to even) when it fits a
// 16-bit signed integer; nothing otherwise.
std::optional<int16_t> ParseInt16(std::string_view text);
// The same for 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

// Rounds to a whole number, halves to even, and clamps into the 16-bit range.
int16_t ClampRoundToInt16(double value);

}  // namespace survey

#endif  // SURVEY_COMMON_NUMBERS_H_
