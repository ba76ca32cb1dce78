// Fuzz target: the Shift_JIS helpers (boundaries, trimming, fitting, slicing) on any bytes.
//
// Each result is checked against the character split of the text found by scanning it from
// the start: FitSjis gives exactly `width` bytes and never keeps part of a character,
// TrimSjis removes only whole space characters and is idempotent, slices start and end on
// character boundaries.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings_text.h"
#include "common/sjis.h"
#include "fuzz_support.h"

namespace survey::fuzz {
namespace {

// True when the character at text[pos] is a space: ASCII or ideographic (U+3000).
bool IsSpaceCharAt(std::string_view text, size_t pos) {
  if (text[pos] == ' ') return true;
  return SjisCharLength(text, pos) == 2 && text.substr(pos, 2) == kIdeographicSpaceSjis;
}

// True when text[from, to) is whole space characters, scanning from `from`.
bool IsAllSpaces(std::string_view text, size_t from, size_t to) {
  size_t pos = from;
  while (pos < to) {
    if (!IsSpaceCharAt(text, pos)) return false;
    pos += SjisCharLength(text, pos);
  }
  return pos == to;
}

size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) ++count;
  return count;
}

// The last boundary at or before `limit`.
size_t BoundaryAtOrBefore(std::string_view text, size_t limit) {
  size_t pos = 0;
  while (pos < text.size() && pos + SjisCharLength(text, pos) <= limit) {
    pos += SjisCharLength(text, pos);
  }
  return pos;
}

void CheckBoundary(std::string_view text, size_t pos) {
  const size_t b = SjisBoundaryAtOrAfter(text, pos);
  if (pos >= text.size()) {
    FUZZ_CHECK(b == text.size());
    return;
  }
  FUZZ_CHECK(b >= pos && b <= text.size());
  FUZZ_CHECK(IsSjisBoundary(text, b));
  FUZZ_CHECK(b == pos || (b == pos + 1 && !IsSjisBoundary(text, pos)));
}

void CheckTrim(std::string_view text) {
  const std::string_view trimmed = TrimSjis(text);
  FUZZ_CHECK(IsViewInto(trimmed, text));
  const size_t begin = trimmed.empty() ? 0 : static_cast<size_t>(trimmed.data() - text.data());
  const size_t end = begin + trimmed.size();
  if (trimmed.empty()) {
    FUZZ_CHECK(IsAllSpaces(text, 0, text.size()));
    return;
  }
  FUZZ_CHECK(IsSjisBoundary(text, begin) && IsSjisBoundary(text, end));
  FUZZ_CHECK(IsAllSpaces(text, 0, begin) && IsAllSpaces(text, end, text.size()));
  FUZZ_CHECK(!IsSpaceCharAt(trimmed, 0));
  size_t last_char = 0;
  for (size_t pos = 0; pos < trimmed.size(); pos += SjisCharLength(trimmed, pos)) last_char = pos;
  FUZZ_CHECK(!IsSpaceCharAt(trimmed, last_char));
  FUZZ_CHECK(TrimSjis(trimmed) == trimmed);
}

void CheckFit(std::string_view text, size_t width) {
  const std::string fitted = FitSjis(text, width);
  FUZZ_CHECK(fitted.size() == width);
  const size_t kept = text.size() <= width ? text.size() : BoundaryAtOrBefore(text, width);
  FUZZ_CHECK(kept + 1 >= width || kept == text.size());  // at most one byte given up
  FUZZ_CHECK(fitted == std::string(text.substr(0, kept)) + std::string(width - kept, ' '));
  std::string appended = "prefix";
  AppendFitSjis(text, width, &appended);
  FUZZ_CHECK(appended == "prefix" + fitted);
}

void CheckSlice(std::string_view text, size_t first, size_t last) {
  const std::string_view slice = SjisWholeCharsInBytes(text, first, last);
  FUZZ_CHECK(IsViewInto(slice, text));
  const size_t from = first < 1 ? 0 : first - 1;
  const size_t begin = SjisBoundaryAtOrAfter(text, from);
  const size_t end = BoundaryAtOrBefore(text, last);
  if (slice.empty()) {
    FUZZ_CHECK(last < first || begin >= end);
    return;
  }
  FUZZ_CHECK(static_cast<size_t>(slice.data() - text.data()) == begin);
  FUZZ_CHECK(begin + slice.size() == end);
  FUZZ_CHECK(end <= last);
}

void CheckPrefix(std::string_view text, size_t count) {
  const size_t length = SjisPrefixLength(text, count);
  FUZZ_CHECK(length <= text.size() && IsSjisBoundary(text, length));
  const size_t chars = CharCount(text);
  FUZZ_CHECK(CharCount(text.substr(0, length)) == (count < chars ? count : chars));
}

void CheckValueAfterEquals(std::string_view line) {
  const std::string_view value = ValueAfterEquals(line);
  FUZZ_CHECK(IsViewInto(value, line));
  FUZZ_CHECK(TrimSjis(value) == value);
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace survey::fuzz;
  FuzzedDataProvider provider(data, size);
  const size_t width = provider.ConsumeIntegralInRange<size_t>(0, 40);
  const size_t pos = provider.ConsumeIntegralInRange<size_t>(0, 64);
  const size_t first = provider.ConsumeIntegralInRange<size_t>(0, 64);
  const size_t last = provider.ConsumeIntegralInRange<size_t>(0, 64);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  CheckBoundary(text, pos);
  CheckTrim(text);
  CheckFit(text, width);
  CheckFit(text, 16);
  CheckFit(text, 20);
  CheckSlice(text, first, last);
  CheckSlice(text, 8, 35);
  CheckPrefix(text, pos);
  CheckPrefix(text, 2);
  CheckValueAfterEquals(text);
  return 0;
}
