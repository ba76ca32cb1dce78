// Fuzz target: the point-file reader and formatter on any bytes.
//
// Invariants: every line is kept exactly as the file held it (split as SplitLines splits);
// asking for more rows than lines fails; a formatted line is always 116 bytes; and a
// formatted file of valid code page 932, read and formatted again, settles on the same bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "common/point_file.h"
#include "common/text_file.h"
#include "fuzz_support.h"
#include "support/point_file_support.h"

namespace survey::fuzz {
namespace {

constexpr std::string_view kLabel = "fuzz.Xyz";

// Reads rows 1..last of `data` and formats them; false when either step fails.
bool ReadAndFormat(std::string_view data, int32_t last, PointTable* table) {
  if (!ReadPointLines(data, kLabel, 1, last, table).ok()) return false;
  return FormatPointRecords(1, last, table).ok();
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string_view data = AsText(bytes, size);
  const std::vector<std::string_view> lines = SplitLines(data);
  FUZZ_CHECK(CountLinesIn(data) == static_cast<int32_t>(lines.size()));
  const int32_t last = std::min(static_cast<int32_t>(lines.size()), kMaxRows);

  PointTable table;
  if (last < kMaxRows) {
    FUZZ_CHECK(!ReadPointLines(data, kLabel, 1, last + 1, &table).ok());
  }
  if (!ReadPointLines(data, kLabel, 1, last, &table).ok()) return 0;
  FUZZ_CHECK(table.last_row() == last);
  for (int32_t r = 1; r <= last; ++r) {
    FUZZ_CHECK(table.row(r).line == lines[static_cast<size_t>(r - 1)]);
  }

  if (!FormatPointRecords(1, last, &table).ok()) return 0;
  for (int32_t r = 1; r <= last; ++r) FUZZ_CHECK(table.row(r).line.size() == kPointLineBytes);
  const std::string formatted = JoinRowLines(table, 1, last);

  // A lone lead byte at the end of a field may pair with the next field's first byte once the
  // fields stand side by side, so the second pass is checked for valid code page 932 only.
  std::string unicode;
  if (!Cp932ToUtf8(data, &unicode).ok()) return 0;
  // A text cut to its width may end in spaces (an ideographic space among them) that the
  // next reading trims, so the first pass may still change the padding; from the second
  // pass on, formatting is a fixed point.
  PointTable again;
  FUZZ_CHECK(ReadAndFormat(formatted, last, &again));
  const std::string formatted_again = JoinRowLines(again, 1, last);
  PointTable third;
  FUZZ_CHECK(ReadAndFormat(formatted_again, last, &third));
  FUZZ_CHECK(JoinRowLines(third, 1, last) == formatted_again);
  return 0;
}
