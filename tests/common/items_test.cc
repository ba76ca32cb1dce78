// Tests of the free-format item reading.
#include "common/items.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace survey {
namespace {

struct Item {
  std::string text;
  int32_t line;
  bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os) {
  *os << ::testing::PrintToString(item.text) << "@" << item.line;
}

std::vector<Item> ReadAll(std::string_view data) {
  ItemReader reader(data);
  std::vector<Item> items;
  std::string_view item;
  while (reader.Next(&item)) {
    items.push_back({std::string(item), reader.line()});
    if (items.size() > 100) break;  // guards against a reader that never ends
  }
  EXPECT_TRUE(reader.AtEnd());
  return items;
}

TEST(ItemReaderTest, ItemsOfATable) {
  const struct {
    const char* name;
    std::string_view data;
    std::vector<Item> items;
  } kCases[] = {
      {"empty data", "", {}},
      {"one line", "a,b,c\r\n", {{"a", 1}, {"b", 1}, {"c", 1}}},
      {"no final line end", "a,b", {{"a", 1}, {"b", 1}}},
      {"lines are items too", "a\r\nb\r\n", {{"a", 1}, {"b", 2}}},
      {"lone LF", "a\nb\n", {{"a", 1}, {"b", 2}}},
      {"lone CR", "a\rb\r", {{"a", 1}, {"b", 2}}},
      {"mixed line ends", "a\r\nb\nc\rd", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
      {"leading spaces skipped", "  a,   b", {{"a", 1}, {"b", 1}}},
      {"trailing spaces kept", "a  ,b \r\n", {{"a  ", 1}, {"b ", 1}}},
      {"tab kept", "\ta,b\t", {{"\ta", 1}, {"b\t", 1}}},
      {"quoted with comma", "\"a,b\",c", {{"a,b", 1}, {"c", 1}}},
      {"quoted keeps spaces", "  \" a \" ,x", {{" a ", 1}, {"x", 1}}},
      {"after closing quote dropped", "\"a\"junk,b\r\n", {{"a", 1}, {"b", 1}}},
      {"quoted with line end", "\"a\r\nb\",c\r\nd", {{"a\r\nb", 1}, {"c", 2}, {"d", 3}}},
      {"unclosed quote runs to end", "\"a,b", {{"a,b", 1}}},
      {"quote inside unquoted", "a\"b,c\"", {{"a\"b", 1}, {"c\"", 1}}},
      {"empty quoted", "\"\",x", {{"", 1}, {"x", 1}}},
      {"comma comma", "a,,b", {{"a", 1}, {"", 1}, {"b", 1}}},
      {"comma at line end", "a,\r\nb", {{"a", 1}, {"", 1}, {"b", 2}}},
      {"comma at end of data", "a,", {{"a", 1}, {"", 1}}},
      {"lone comma", ",", {{"", 1}, {"", 1}}},
      {"empty line", "a\r\n\r\nb", {{"a", 1}, {"", 2}, {"b", 3}}},
      {"empty first line", "\nb", {{"", 1}, {"b", 2}}},
      {"line end at the very end", "a\r\n", {{"a", 1}}},
      {"spaces line", "a\r\n   \r\nb", {{"a", 1}, {"", 2}, {"b", 3}}},
      {"double-byte with 0x5C trail", "\x95\x5C,\x83\x5C", {{"\x95\x5C", 1}, {"\x83\x5C", 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.data), c.items);
  }
}

TEST(ItemReaderTest, AskingPastTheEndFailsAndLeavesItem) {
  ItemReader reader("a");
  std::string_view item;
  EXPECT_EQ(reader.line(), 0);
  ASSERT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.Next(&item));
  EXPECT_EQ(item, "a");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Next(&item));
  EXPECT_EQ(item, "a");
  EXPECT_FALSE(reader.Next(&item));
}

// The items of `data` read byte by byte by the rules in items.h.
std::vector<Item> PlainItems(std::string_view data) {
  std::vector<Item> items;
  size_t pos = 0;
  int32_t line = 1;
  bool after_comma = false;
  const auto line_end_at = [&data](size_t at) { return data[at] == '\r' || data[at] == '\n'; };
  // Steps over the line end at `at`; returns the position after it.
  const auto skip_line_end = [&data](size_t at) {
    return data[at] == '\r' && at + 1 < data.size() && data[at + 1] == '\n' ? at + 2 : at + 1;
  };
  while (pos < data.size() || after_comma) {
    after_comma = false;
    while (pos < data.size() && data[pos] == ' ') ++pos;
    Item item{"", line};
    if (pos < data.size() && data[pos] == '"') {
      ++pos;
      while (pos < data.size() && data[pos] != '"') {
        if (line_end_at(pos)) {
          const size_t next = skip_line_end(pos);
          item.text.append(data.substr(pos, next - pos));
          pos = next;
          ++line;
        } else {
          item.text.push_back(data[pos++]);
        }
      }
      if (pos < data.size()) ++pos;  // the closing quote
      while (pos < data.size() && data[pos] != ',' && !line_end_at(pos)) ++pos;
    } else {
      while (pos < data.size() && data[pos] != ',' && !line_end_at(pos)) {
        item.text.push_back(data[pos++]);
      }
    }
    if (pos < data.size()) {
      if (data[pos] == ',') {
        ++pos;
        after_comma = true;
      } else {
        pos = skip_line_end(pos);
        ++line;
      }
    }
    items.push_back(item);
  }
  return items;
}

TEST(ItemReaderTest, AgreesWithAPlainByteByByteReading) {
  // Pieces of CSV text: separators, quotes, spaces, tabs, digits, Japanese characters (one
  // with the trail byte 0x5C) and bytes just below and above the separators.
  static const char* const kPieces[] = {",",        ",",        "\r\n",   "\n",
                                        "\r",       "\"",       " ",      "   ",
                                        "\t",       "-",        "12.345", "0101",
                                        "\x95\x5C", "\x8D\x59", "abc",    "+",
                                        "\x2B\x2D", "\x1F!",    "#$",     "longer-item-text"};
  std::mt19937 random(99);
  for (int i = 0; i < 30000; ++i) {
    std::string data;
    const size_t pieces = random() % 24;
    for (size_t k = 0; k < pieces; ++k) data += kPieces[random() % std::size(kPieces)];
    SCOPED_TRACE(::testing::PrintToString(data));
    ItemReader reader(data);
    std::vector<Item> items;
    std::string_view item;
    while (reader.Next(&item)) items.push_back({std::string(item), reader.line()});
    const std::vector<Item> plain = PlainItems(data);
    ASSERT_EQ(items, plain);

    // The same items in runs of a few at a time, with the line of each run's last item.
    ItemReader runs(data);
    std::vector<Item> run_items;
    std::string_view batch[5];
    for (;;) {
      const size_t asked = random() % 6;
      const size_t read = runs.NextItems(batch, asked);
      ASSERT_LE(read, asked);
      for (size_t k = 0; k < read; ++k) run_items.push_back({std::string(batch[k]), 0});
      if (read > 0) {
        run_items.back().line = runs.line();
        ASSERT_EQ(run_items.back(), plain[run_items.size() - 1]);
      }
      if (read < asked) break;
    }
    ASSERT_TRUE(runs.AtEnd());
    ASSERT_FALSE(runs.Next(&item));
    ASSERT_EQ(run_items.size(), plain.size());
    for (size_t k = 0; k < plain.size(); ++k) ASSERT_EQ(run_items[k].text, plain[k].text);
  }
}

// Reading a line's items in runs gives what reading them one at a time gives, for every
// separator: the items, the open quote of the last one, where the reading stands, the end.
TEST(LineItemReaderTest, RunsOfItemsAgreeWithOneAtATime) {
  static const char* const kPieces[] = {",",  ",",     "\t",   " ",   "  ",       "\"",
                                        "\"\"", "12.3", "0101", "abc", "\x95\x5C", "\x8D\x59"};
  std::mt19937 random(7);
  for (const char separator : {',', '\t', ' '}) {
    for (int i = 0; i < 20000; ++i) {
      std::string line;
      const size_t pieces = random() % 16;
      for (size_t k = 0; k < pieces; ++k) line += kPieces[random() % std::size(kPieces)];
      SCOPED_TRACE(::testing::PrintToString(line) + " separator " +
                   ::testing::PrintToString(separator));
      LineItemReader one(line, nullptr, separator);
      std::vector<std::string> single;
      std::vector<bool> open;
      std::vector<size_t> positions;
      std::string_view item;
      while (one.Next(&item)) {
        single.emplace_back(item);
        open.push_back(one.unclosed_quote());
        positions.push_back(one.position());
      }
      LineItemReader runs(line, nullptr, separator);
      std::string_view batch[4];
      size_t seen = 0;
      for (;;) {
        const size_t asked = 1 + random() % 4;
        const size_t read = runs.NextItems(batch, asked);
        ASSERT_LE(read, asked);
        for (size_t k = 0; k < read; ++k) ASSERT_EQ(batch[k], single[seen + k]);
        seen += read;
        if (read > 0) {
          ASSERT_EQ(runs.unclosed_quote(), open[seen - 1]);
        }
        // A run cut short by the end of the line has also skipped what follows its last item.
        if (read > 0 && read == asked) {
          ASSERT_EQ(runs.position(), positions[seen - 1]);
        }
        if (read < asked) break;
      }
      ASSERT_EQ(seen, single.size());
      ASSERT_FALSE(runs.Next(&item));
    }
  }
}

// The items of one CSV line, and the item where a double quote is left open.
std::vector<std::string> LineItems(std::string_view line, int32_t* unclosed) {
  LineItemReader reader(line);
  std::vector<std::string> items;
  std::string_view item;
  *unclosed = -1;
  while (reader.Next(&item)) {
    if (reader.unclosed_quote()) *unclosed = static_cast<int32_t>(items.size());
    items.emplace_back(item);
    if (items.size() > 100) break;  // guards against a reader that never ends
  }
  EXPECT_EQ(CountLineItems(line), items.size());
  return items;
}

// A tab, or runs of spaces and tabs, separate the items of a line as a comma does.
TEST(LineItemReaderTest, TabsAndRunsOfSpacesAsSeparators) {
  const struct {
    char separator;
    const char* line;
    std::vector<std::string> items;
  } kCases[] = {
      {'\t', "P1\t1.5\t\t3", {"P1", "1.5", "", "3"}},
      {'\t', "a,b\t c ", {"a,b", "c "}},  // commas are text; leading spaces are skipped
      {'\t', "\"x\ty\"\tz", {"x\ty", "z"}},
      {'\t', "", {""}},
      {' ', "  P1   1.5 \t 2\t3  ", {"P1", "1.5", "2", "3"}},
      {' ', "P1 \"a b\" c", {"P1", "a b", "c"}},
      {' ', "one", {"one"}},
      {' ', "   ", {""}},  // an empty line is one empty item
      {' ', "", {""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.line)) + " by " +
                 ::testing::PrintToString(c.separator));
    LineItemReader reader(c.line, nullptr, c.separator);
    std::vector<std::string> items;
    std::string_view item;
    while (reader.Next(&item) && items.size() <= 10) items.emplace_back(item);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(CountLineItems(c.line, nullptr, c.separator), c.items.size());
  }
}

TEST(LineItemReaderTest, ItemsOfOneLine) {
  const struct {
    const char* name;
    std::string_view line;
    std::vector<std::string> items;
    int32_t unclosed;
  } kCases[] = {
      {"empty line", "", {""}, -1},
      {"spaces only", "   ", {""}, -1},
      {"commas only", ",,", {"", "", ""}, -1},
      {"plain", "a,b,c", {"a", "b", "c"}, -1},
      {"comma at the end", "a,", {"a", ""}, -1},
      {"quoted comma", "\"a,b\",c", {"a,b", "c"}, -1},
      {"after the closing quote dropped", " \"a\" x,b", {"a", "b"}, -1},
      {"quote inside an unquoted item", "a\"b,c", {"a\"b", "c"}, -1},
      {"open quote runs to the end of the line", "a,\"b,c", {"a", "b,c"}, 1},
      {"open quote as the first item", "\"", {""}, 0},
      {"0x5C trail bytes", "\x95\x5C,\"\x83\x5C\"", {"\x95\x5C", "\x83\x5C"}, -1},
      // Spreadsheets double a double quote inside a quoted cell.
      {"doubled quotes", "\"a \"\"b\"\", c\",d", {"a \"b\", c", "d"}, -1},
      {"a cell of one double quote", "\"\"\"\",x", {"\"", "x"}, -1},
      {"empty quoted item", "\"\",x", {"", "x"}, -1},
      {"doubled quote before the line end", "\"a\"\"", {"a\""}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int32_t unclosed = -2;
    EXPECT_EQ(LineItems(c.line, &unclosed), c.items);
    EXPECT_EQ(unclosed, c.unclosed);
    int32_t counted = -2;
    CountLineItems(c.line, &counted);
    EXPECT_EQ(counted, c.unclosed);
  }
}

// Within a line the line reading gives the items that the stream reading gives.
TEST(LineItemReaderTest, AgreesWithTheStreamReadingWithinALine) {
  static const char* const kPieces[] = {",", ",", "\"", " ", "  ", "\t", "12.5", "\x95\x5C", "abc"};
  std::mt19937 random(17);
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    const size_t pieces = 1 + random() % 12;
    for (size_t k = 0; k < pieces; ++k) line += kPieces[random() % std::size(kPieces)];
    SCOPED_TRACE(::testing::PrintToString(line));
    // The stream reading knows no doubled quotes.
    if (line.find("\"\"") != std::string::npos) continue;
    std::vector<std::string> stream;
    for (const Item& item : ReadAll(line)) stream.push_back(item.text);
    int32_t unclosed = -2;
    ASSERT_EQ(LineItems(line, &unclosed), stream);
    ASSERT_TRUE(unclosed == -1 || unclosed == static_cast<int32_t>(stream.size()) - 1);
  }
}

}  // namespace
}  // namespace survey
