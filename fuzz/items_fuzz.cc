// Fuzz target: the free-format item reading, the reading of one CSV line and line splitting on
// any bytes.
//
// Invariants: the reading ends; every item is a view into the data that holds no unquoted
// line end; line numbers never go back and stay within the lines of the data; AtEnd() says
// exactly when Next() has nothing more. Within one line: at least one item and at most one
// more than the line's bytes, each without a line end and a view into the line (but for a
// quoted item with doubled quotes, which the reader keeps made single), an unquoted one
// without a comma; only the last item can be an open quote; CountLineItems agrees.
#include <cstdint>
#include <string_view>

#include "common/items.h"
#include "common/text_file.h"
#include "fuzz_support.h"

namespace survey::fuzz {
namespace {

void CheckLineItems(std::string_view line) {
  LineItemReader reader(line);
  std::string_view item;
  size_t count = 0;
  int32_t unclosed = -1;
  size_t previous_position = 0;
  while (reader.Next(&item)) {
    FUZZ_CHECK(unclosed == -1);  // an open quote runs to the end of the line
    ++count;
    FUZZ_CHECK(count <= line.size() + 1);
    FUZZ_CHECK(item.find_first_of("\r\n") == std::string_view::npos);
    if (reader.doubled_quotes()) {
      // A quoted item whose doubled quotes became single ones: shorter than the line.
      FUZZ_CHECK(!IsViewInto(item, line));
      FUZZ_CHECK(item.size() < line.size());
      if (reader.unclosed_quote()) unclosed = static_cast<int32_t>(count) - 1;
      FUZZ_CHECK(reader.position() >= previous_position);
      previous_position = reader.position();
      continue;
    }
    FUZZ_CHECK(IsViewInto(item, line));
    const bool quoted = item.data() > line.data() && item.data()[-1] == '"';
    if (!quoted) FUZZ_CHECK(item.find(',') == std::string_view::npos);
    if (reader.unclosed_quote()) {
      FUZZ_CHECK(quoted);
      unclosed = static_cast<int32_t>(count) - 1;
    }
    FUZZ_CHECK(reader.position() >= previous_position);
    FUZZ_CHECK(reader.position() <= line.size());
    previous_position = reader.position();
  }
  FUZZ_CHECK(count >= 1);
  FUZZ_CHECK(!reader.Next(&item));
  int32_t counted_unclosed = -2;
  FUZZ_CHECK(CountLineItems(line, &counted_unclosed) == count);
  FUZZ_CHECK(counted_unclosed == unclosed);
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string_view data = AsText(bytes, size);
  const int32_t line_count = CountLinesIn(data);
  FUZZ_CHECK(line_count == static_cast<int32_t>(SplitLines(data).size()));
  for (const std::string_view line : SplitLines(data)) CheckLineItems(line);

  ItemReader reader(data);
  FUZZ_CHECK(reader.line() == 0);
  std::string_view item;
  int32_t previous_line = 1;
  size_t items = 0;
  for (;;) {
    const bool at_end = reader.AtEnd();
    const bool got = reader.Next(&item);
    FUZZ_CHECK(got == !at_end);
    if (!got) break;
    ++items;
    FUZZ_CHECK(items <= data.size() + 1);  // every item but a last empty one uses a byte
    FUZZ_CHECK(IsViewInto(item, data));
    FUZZ_CHECK(reader.line() >= previous_line);
    FUZZ_CHECK(reader.line() <= (line_count > 0 ? line_count : 1));
    const bool quoted = !item.empty() && item.data() > data.data() && item.data()[-1] == '"';
    if (!quoted) FUZZ_CHECK(item.find_first_of("\r\n,") == std::string_view::npos);
    previous_line = reader.line();
  }
  FUZZ_CHECK(reader.AtEnd());
  FUZZ_CHECK(!reader.Next(&item));
  return 0;
}
