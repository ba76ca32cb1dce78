// Test helper: small random CSV texts for comparing two ways of converting them.
#ifndef SURVEY_TESTS_VANTOR_RANDOM_CSV_H_
#define SURVEY_TESTS_VANTOR_RANDOM_CSV_H_

#include <random>
#include <span>
#include <string>

namespace survey::testing {

// A CSV of 1 to `max_lines` lines of up to 8 items, drawn from `numbers` (mostly in items 2
// to 4, where X, Y and Z usually come from) and `items`; now and then a line with more or
// fewer items than the first, a lone LF for a line end, no line end after the last line, or
// an empty line (or one of spaces and commas) at the end.
inline std::string RandomCsvText(std::mt19937& random, std::span<const char* const> numbers,
                                 std::span<const char* const> items, size_t max_lines) {
  const size_t lines = 1 + random() % max_lines;
  const size_t width = 1 + random() % 8;
  std::string csv;
  for (size_t line = 0; line < lines; ++line) {
    size_t count = width;
    if (random() % 8 == 0) count = random() % (width + 3);
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) csv.push_back(',');
      const bool number = (i >= 1 && i <= 3) ? random() % 20 != 0 : random() % 3 == 0;
      csv += number ? numbers[random() % numbers.size()] : items[random() % items.size()];
    }
    if (line + 1 < lines || random() % 2 == 0) csv += random() % 8 == 0 ? "\n" : "\r\n";
  }
  if (csv.ends_with('\n') && random() % 10 == 0) csv += random() % 2 == 0 ? "\r\n" : " ,,\r\n";
  return csv;
}

}  // namespace survey::testing

#endif  // SURVEY_TESTS_VANTOR_RANDOM_CSV_H_
