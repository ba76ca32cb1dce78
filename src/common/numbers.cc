// Number reading, decimal ties-to-even rounding and the number text of a value.
#include "common/numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/sjis.h"

namespace survey {

namespace {

constexpr int kSignificantDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A value in decimal form: digits d0 d1 d2 ... meaning d0.d1d2... x 10^exponent.
struct Decimal {
  bool negative = false;
  char digits[kSignificantDigits + 1] = {};
  int count = 0;  // number of digits in use; 0 means zero
  int exponent = 0;
};

// The 15-significant-digit decimal form of a finite value.
Decimal ToDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof(buf), std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  // buf holds "d.dddddddddddddde[+-]xx".
  const char* p = buf;
  const char* end = result.ptr;
  while (p < end && *p != 'e') {
    if (IsDigit(*p)) d.digits[d.count++] = *p;
    ++p;
  }
  int exponent = 0;
  if (p < end) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  d.exponent = exponent;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Rounds `d` to `places` decimal places, halves to the even last digit.
void RoundDecimal(Decimal* d, int places) {
  if (d->count == 0) return;
  const int keep = d->exponent + 1 + places;  // digits that stay
  if (keep >= d->count) return;
  if (keep < 0) {
    d->count = 0;
    return;
  }
  bool up;
  const char first_dropped = d->digits[keep];
  if (first_dropped > '5') {
    up = true;
  } else if (first_dropped < '5') {
    up = false;
  } else {
    bool beyond = false;
    for (int i = keep + 1; i < d->count; ++i) beyond = beyond || d->digits[i] != '0';
    const bool last_odd = keep > 0 && ((d->digits[keep - 1] - '0') % 2 == 1);
    up = beyond || last_odd;
  }
  d->count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d->digits[i] == '9') {
      d->digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d->digits[i];
    } else {
      // All nines (or nothing kept): the value becomes 1 followed by zeros.
      d->digits[0] = '1';
      d->count = 1;
      ++d->exponent;
    }
  }
  while (d->count > 0 && d->digits[d->count - 1] == '0') --d->count;
}

// Appends the plain decimal text of `d` to `out`.
void AppendDecimal(const Decimal& d, std::string* out) {
  if (d.count == 0) {
    out->push_back('0');
    return;
  }
  if (d.negative) out->push_back('-');
  if (d.exponent < 0) {
    out->append("0.");
    out->append(static_cast<size_t>(-d.exponent - 1), '0');
    out->append(d.digits, static_cast<size_t>(d.count));
    return;
  }
  const int whole = d.exponent + 1;
  if (d.count <= whole) {
    out->append(d.digits, static_cast<size_t>(d.count));
    out->append(static_cast<size_t>(whole - d.count), '0');
    return;
  }
  out->append(d.digits, static_cast<size_t>(whole));
  out->push_back('.');
  out->append(d.digits + whole, static_cast<size_t>(d.count - whole));
}

// Checks the number syntax: [sign] digits [. digits] [e|E [sign] digits], with digits on at
// least one side of the point.
bool IsNumberSyntax(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t mantissa_digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa_digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == t.size();
}

// The decimal exponent of the first non-zero mantissa digit of a valid number text, used to
// tell an underflow from an overflow.
bool IsTinyMagnitude(std::string_view t) {
  long long position = 0;  // exponent of the first non-zero digit, before the e-part
  bool found = false;
  long long whole_digits = 0;
  bool in_fraction = false;
  long long fraction_index = 0;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    if (t[i] == '.') {
      in_fraction = true;
      continue;
    }
    if (!in_fraction) {
      if (found || t[i] != '0') {
        if (!found) found = true;
        ++whole_digits;
      }
    } else {
      ++fraction_index;
      if (!found && t[i] != '0') {
        found = true;
        position = -fraction_index;
      }
    }
  }
  if (whole_digits > 0) position = whole_digits - 1;
  long long exponent = 0;
  if (i < t.size()) {
    ++i;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
    for (; i < t.size(); ++i) {
      exponent = exponent * 10 + (t[i] - '0');
      if (exponent > 100000000) break;
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent < 0;
}

// The decimal form of a number text that has at most 15 significant digits and a moderate
// exponent, taken from the text itself: the same digits a round trip through a double gives,
// without the cost of one. `t` must have the number syntax. False when the text is beyond
// these limits (the caller then goes through a double).
bool DecimalFromText(std::string_view t, Decimal* d) {
  *d = Decimal();
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') d->negative = t[i++] == '-';
  int digits_before_point = 0;
  bool in_fraction = false;
  int first_exponent = 0;  // decimal exponent of the first non-zero digit
  int position = 0;        // index of the current digit among all mantissa digits
  int zeros_pending = 0;   // zeros seen after the last non-zero significant digit
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    const char c = t[i];
    if (c == '.') {
      in_fraction = true;
      continue;
    }
    if (!in_fraction) ++digits_before_point;
    const int index = position++;
    if (d->count == 0 && zeros_pending == 0 && c == '0') continue;  // leading zero
    if (d->count == 0) first_exponent = -index - 1;  // fixed up below with the point position
    if (c == '0') {
      ++zeros_pending;
      continue;
    }
    if (d->count + zeros_pending + 1 > kSignificantDigits) return false;
    for (; zeros_pending > 0; --zeros_pending) d->digits[d->count++] = '0';
    d->digits[d->count++] = c;
  }
  if (d->count == 0) {
    d->negative = false;  // zero, whatever its exponent
    return true;
  }
  long exponent = 0;
  if (i < t.size()) {
    ++i;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
    for (; i < t.size(); ++i) {
      exponent = exponent * 10 + (t[i] - '0');
      if (exponent > 1000) return false;
    }
    if (negative) exponent = -exponent;
  }
  const long total = digits_before_point + first_exponent + exponent;
  if (total < -290 || total > 290) return false;
  d->exponent = static_cast<int>(total);
  return true;
}

// Plain decimal texts up to this length take the fast path of RoundNumberText; their
// decimal exponents stay far inside the range DecimalFromText accepts.
constexpr size_t kMaxPlainTextBytes = 40;
static_assert(kRoundPlainBufferBytes >= kMaxPlainTextBytes + 4);

}  // namespace

namespace {

// RoundPlainDecimalText for the commonest texts, in one pass: [-] digits [. digits], the
// first digit not 0, at most 15 digits in all. False, with `*result` and `*dropped`
// unchanged, for any other text and for a rounding that carries past the first digit.
inline bool RoundShortDecimalText(std::string_view t, size_t places, char* buffer,
                                  std::string_view* result, bool* dropped) {
  const char* const begin = t.data();
  const char* const end = begin + t.size();
  const char* whole_begin = begin;
  if (whole_begin < end && *whole_begin == '-') ++whole_begin;
  if (whole_begin == end || static_cast<unsigned char>(*whole_begin - '1') > 8) return false;
  // One pass: digits, and one point among them.
  const char* dot = nullptr;
  for (const char* p = whole_begin + 1; p < end; ++p) {
    if (static_cast<unsigned char>(*p - '0') <= 9) continue;
    if (*p != '.' || dot != nullptr) return false;
    dot = p;
  }
  if (end - whole_begin - (dot != nullptr) > kSignificantDigits) return false;
  if (dot == nullptr) {
    *result = t;
    *dropped = false;
    return true;
  }
  const char* const fraction_begin = dot + 1;
  if (fraction_begin == end) return false;
  const char* fraction_end = end;  // without its trailing zeros
  while (fraction_end > fraction_begin && fraction_end[-1] == '0') --fraction_end;
  // The number text from `first` to `last`, its point at `point`, without the trailing zeros
  // of its fraction, nor the point when no fraction is left.
  const auto without_zeros = [](const char* first, const char* point, const char* last) {
    while (last > point + 1 && last[-1] == '0') --last;
    if (last == point + 1) last = point;
    return std::string_view(first, static_cast<size_t>(last - first));
  };
  if (static_cast<size_t>(fraction_end - fraction_begin) <= places) {
    *result = without_zeros(begin, dot, fraction_end);
    *dropped = false;
    return true;
  }
  // The first dropped digit and those after it decide, ties going to the even last digit.
  const char* const cut = fraction_begin + places;
  bool up;
  if (*cut != '5') {
    up = *cut > '5';
  } else if (cut + 1 < fraction_end) {
    up = true;
  } else {
    up = ((places > 0 ? cut[-1] : dot[-1]) - '0') % 2 == 1;
  }
  if (!up) {
    *result = without_zeros(begin, dot, cut);
    *dropped = true;
    return true;
  }
  const size_t kept = static_cast<size_t>(cut - begin);
  std::memcpy(buffer, begin, kept);
  char* const first_digit = buffer + (whole_begin - begin);
  for (char* q = buffer + kept;;) {
    --q;
    if (*q == '.') continue;
    if (*q != '9') {
      ++*q;
      break;
    }
    *q = '0';
    if (q == first_digit) return false;  // every digit was a 9: a new leading 1
  }
  *result = without_zeros(buffer, buffer + (dot - begin), buffer + kept);
  *dropped = true;
  return true;
}

// RoundPlainDecimalText for every text the short way does not take.
[[gnu::noinline]] bool RoundAnyPlainDecimalText(std::string_view t, int places, char* buffer,
                                                std::string_view* result, bool* dropped) {
  if (t.empty() || t.size() > kMaxPlainTextBytes || places < 0) return false;
  const char* p = t.data();
  const char* const end = p + t.size();
  const char lead = *p;
  const bool negative = lead == '-';
  if (lead == '+' || lead == '-') ++p;
  const char* const digits_begin = p;
  while (p < end && *p == '0') ++p;  // leading zeros
  const char* const whole_begin = p;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time while eight are left: the digits run to the first other byte.
    constexpr uint64_t kLowBits = 0x0101010101010101ULL;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof(word));
      const uint64_t low7 = word & ~kHighBits;
      const uint64_t at_least_0 = (low7 + kLowBits * (0x80 - '0')) & kHighBits;
      const uint64_t above_9 = (low7 + kLowBits * (0x80 - '9' - 1)) & kHighBits;
      const uint64_t other = ~(at_least_0 & ~above_9 & ~word) & kHighBits;
      if (other != 0) {
        p += std::countr_zero(other) / 8;
        break;
      }
      p += 8;
    }
  }
  while (p < end && IsDigit(*p)) ++p;
  const char* const whole_end = p;
  const char* fraction_begin = p;
  if (p < end && *p == '.') {
    fraction_begin = ++p;
    while (p < end && IsDigit(*p)) ++p;
  }
  if (p != end) return false;  // an exponent, or not a number
  const char* fraction_end = p;
  if (whole_end == digits_begin && fraction_end == fraction_begin) return false;  // no digit
  while (fraction_end > fraction_begin && fraction_end[-1] == '0') --fraction_end;
  const size_t whole_digits = static_cast<size_t>(whole_end - whole_begin);
  const size_t fraction_digits = static_cast<size_t>(fraction_end - fraction_begin);

  // Significant digits run from the first non-zero digit to the last one.
  if (whole_digits + fraction_digits > static_cast<size_t>(kSignificantDigits)) {
    size_t significant = whole_digits + fraction_digits;
    if (whole_digits == 0) {
      const char* nonzero = fraction_begin;
      while (nonzero < fraction_end && *nonzero == '0') ++nonzero;
      significant = static_cast<size_t>(fraction_end - nonzero);
    } else if (fraction_digits == 0) {
      const char* last = whole_end;
      while (last[-1] == '0') --last;  // stops at the first whole digit, which is not '0'
      significant = static_cast<size_t>(last - whole_begin);
    }
    if (significant > static_cast<size_t>(kSignificantDigits)) return false;
  }
  // The text is taken from here on.
  if (dropped != nullptr) *dropped = fraction_digits > static_cast<size_t>(places);

  // Keep `kept` fraction digits; the first dropped digit and those after it decide the
  // rounding, ties going to the even last kept digit.
  size_t kept = fraction_digits;
  bool up = false;
  if (kept > static_cast<size_t>(places)) {
    kept = static_cast<size_t>(places);
    const char dropped = fraction_begin[kept];
    if (dropped != '5') {
      up = dropped > '5';
    } else if (kept + 1 < fraction_digits) {
      up = true;  // the fraction goes on after the 5, with a non-zero digit at its end
    } else {
      const char last_kept = kept > 0           ? fraction_begin[kept - 1]
                             : whole_digits > 0 ? whole_end[-1]
                                                : '0';
      up = (last_kept - '0') % 2 == 1;
    }
  }

  if (!up) {
    // The result is the whole part and the kept fraction without its trailing zeros. When
    // the text already has that form (no "+", no extra leading zero) it is a prefix of it.
    const char* kept_end = fraction_begin + kept;
    while (kept_end > fraction_begin && kept_end[-1] == '0') --kept_end;
    if (kept_end == fraction_begin) kept_end = whole_end;
    if (whole_digits == 0 && kept_end == whole_end) {
      *result = std::string_view("0", 1);  // zero, never "-0"
      return true;
    }
    const size_t leading_zeros = static_cast<size_t>(whole_begin - digits_begin);
    if (lead != '+' && leading_zeros == (whole_digits == 0 ? 1u : 0u)) {
      *result = std::string_view(t.data(), static_cast<size_t>(kept_end - t.data()));
      return true;
    }
  }

  // Otherwise the result is built in buffer[2...]: the whole part (at least one digit), then
  // the point and the kept fraction. buffer[0] and buffer[1] leave room for a sign and a
  // carried digit.
  char* const first = buffer + 2;
  char* o = first;
  if (whole_digits > 0 && kept > 0) {
    // The whole part, the point and the kept fraction stand together in the text.
    const size_t bytes = static_cast<size_t>(fraction_begin + kept - whole_begin);
    std::memcpy(o, whole_begin, bytes);
    o += bytes;
  } else {
    std::memcpy(o, whole_begin, whole_digits);
    o += whole_digits;
    if (whole_digits == 0) *o++ = '0';
    if (kept > 0) {
      *o++ = '.';
      std::memcpy(o, fraction_begin, kept);
      o += kept;
    }
  }
  char* start = first;
  if (up) {
    char* q = o;
    for (;;) {
      --q;
      if (q < first) {  // every digit was a 9: a new leading 1
        *q = '1';
        start = q;
        break;
      }
      if (*q == '.') continue;
      if (*q != '9') {
        ++*q;
        break;
      }
      *q = '0';
    }
  }
  if (kept > 0) {
    while (o[-1] == '0') --o;  // stops at the point
    if (o[-1] == '.') --o;
  }
  const bool zero = o - start == 1 && *start == '0';  // never "-0"
  if (negative && !zero) *--start = '-';
  *result = std::string_view(start, static_cast<size_t>(o - start));
  return true;
}

}  // namespace

bool RoundPlainDecimalText(std::string_view t, int places, char* buffer, std::string_view* result,
                           bool* dropped) {
  bool short_dropped = false;
  if (places >= 0 &&
      RoundShortDecimalText(t, static_cast<size_t>(places), buffer, result, &short_dropped)) {
    if (dropped != nullptr) *dropped = short_dropped;
    return true;
  }
  return RoundAnyPlainDecimalText(t, places, buffer, result, dropped);
}

std::optional<double> ParseNumber(std::string_view text) {
  std::string_view t = TrimSjis(text);
  if (!IsNumberSyntax(t)) return std::nullopt;
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') t.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (!IsTinyMagnitude(t)) return std::nullopt;
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != t.data() + t.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::string out;
  AppendDecimal(ToDecimal(value), &out);
  return out;
}

bool RoundNumberText(std::string_view text, int places, std::string* out) {
  const std::string_view t = TrimSjis(text);
  char buffer[kRoundPlainBufferBytes];
  std::string_view plain;
  if (RoundPlainDecimalText(t, places, buffer, &plain)) {
    out->assign(plain);
    return true;
  }
  Decimal d;
  if (!IsNumberSyntax(t)) return false;
  if (!DecimalFromText(t, &d)) {
    const std::optional<double> value = ParseNumber(t);
    if (!value) return false;
    d = ToDecimal(*value);
  }
  RoundDecimal(&d, places);
  out->clear();
  AppendDecimal(d, out);
  return true;
}

std::optional<std::string> RoundedNumberText(std::string_view text, int places) {
  std::string out;
  if (!RoundNumberText(text, places, &out)) return std::nullopt;
  return out;
}

namespace {

// `value` rounded to a whole number, halves to even.
double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double diff = value - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1;
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

template <typename Int>
std::optional<Int> ParseWhole(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return std::nullopt;
  const double rounded = RoundHalfEven(*value);
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(rounded);
}

}  // namespace

std::optional<int16_t> ParseInt16(std::string_view text) { return ParseWhole<int16_t>(text); }

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseWhole<int32_t>(text); }

int16_t ClampRoundToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  if (rounded < -32768.0) return -32768;
  if (rounded > 32767.0) return 32767;
  return static_cast<int16_t>(rounded);
}

}  // namespace survey
