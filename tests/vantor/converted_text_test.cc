// The run converts a file a block at a time, without a table; it must give, byte for byte,
// what the reference table of points gives (converting into the table, then joining its
// lines as WriteLines writes them), failures and their reasons included, wherever the
// blocks and the reads happen to end: inside a double-byte character, between CR and LF.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "common/codepage.h"
#include "common/point_file.h"
#include "random_csv.h"
#include "reference_conversion.h"
#include "support/point_file_support.h"
#include "vantor/csv_to_points.h"
#include "vantor/points_to_csv.h"

namespace survey::testing {
namespace {

using Columns = std::array<std::string, 6>;

// Expects `status` and `text` to be what the table path gave.
void ExpectSameAsTable(const Status& status, const std::string& text, const Status& table_status,
                       const PointTable& table) {
  ASSERT_EQ(status.ok(), table_status.ok()) << status.reason() << " / " << table_status.reason();
  if (!status.ok()) {
    EXPECT_EQ(status.reason(), table_status.reason());
    EXPECT_EQ(text, "");
    return;
  }
  EXPECT_EQ(text, JoinRowLines(table, 1, table.last_row()));
}

// The same for a CSV, whose conversion tells every failure at once: one of them is the
// table conversion's.
void ExpectCsvSameAsTable(const Status& status, const std::string& text, const Status& table_status,
                          const PointTable& table) {
  ASSERT_EQ(status.ok(), table_status.ok()) << status.reason() << " / " << table_status.reason();
  if (!status.ok()) {
    EXPECT_TRUE(TellsReferenceFailure(status.reason(), table_status.reason()))
        << status.reason() << "\n / " << table_status.reason();
    EXPECT_EQ(text, "");
    return;
  }
  EXPECT_EQ(text, JoinRowLines(table, 1, table.last_row()));
}

// How many bytes a read takes and how large the blocks are: mostly the program's own, often
// a few bytes, so that lines, characters and line ends straddle them.
void RandomBlocks(std::mt19937& random, size_t* chunk, size_t* block) {
  switch (random() % 4) {
    case 0:
      *chunk = SIZE_MAX;
      *block = kFileBlockBytes;
      break;
    case 1:
      *chunk = 1 + random() % 3;
      *block = 1 + random() % 4;
      break;
    default:
      *chunk = 1 + random() % 200;
      *block = 1 + random() % 300;
  }
}

Columns RandomColumns(std::mt19937& random, bool reverse) {
  static const char* const kEntries[] = {"1", "2", "3",  "4", "5", "6",   "7", "8",
                                         "",  "0", "-1", "9", "x", "2.5", "12"};
  Columns columns = {"1", "2", "3", "4", "5", "6"};
  for (std::string& entry : columns) {
    if (random() % (reverse ? 8 : 5) == 0) entry = kEntries[random() % std::size(kEntries)];
  }
  return columns;
}

// A CSV of a few lines: numbers (mostly in items 2 to 4), names, Japanese text, quoted
// items with commas or line ends, spaces, empty items, the blank remark, text too long for
// its field and lines with more or fewer items than the first.
std::string RandomCsv(std::mt19937& random) {
  static const char* const kNumbers[] = {"12.345",  "-0.0005", "2.0625", " 7 ",
                                         "1e2",     "0",       "9.9995", "-3",
                                         "\"4.5\"", "+.5",     "1e30",   "123456789.125"};
  static const char* const kItems[] = {"x",
                                       "",
                                       "P1",
                                       "3101",
                                       "\x8D\x59",
                                       "\x95\x5C",
                                       "\x81\x40\x8D\x59\x81\x40",
                                       "*        *",
                                       "\"a,b\"",
                                       "\"q\r\nr\"",
                                       "\"\"",
                                       "  \"s\" t",
                                       "123456789012345678901",
                                       "\xB1\xB2",
                                       "abcdefghijklmnopqrstuvw",
                                       "\x8D\x59\x8D\x59\x8D\x59\x8D\x59\x8D\x59\x8D\x59\x8D\x59"
                                       "\x8D\x59\x8D\x59"};
  return RandomCsvText(random, kNumbers, kItems, 5);
}

// A point file of a few lines: fields of every kind at their positions, with Japanese text
// across field boundaries, commas and double quotes in the texts, numbers that are not,
// short and empty lines, and every line end.
std::string RandomPointFile(std::mt19937& random) {
  static const char* const kTexts[] = {
      "P1",    "",     " a b ",    "\x8D\x59\x8D\x59", "x,y",        "\"q\"", "a\"b",
      "\"a,b", "3101", "\x81\x40", "\xB1\xB2",         "*        *", "1,2,3"};
  static const char* const kNumbers[] = {"12.345", "-0.0005", "2.0625", "1000", "1e2",
                                         "0",      "",        "x",      "-3",   "123456789.125"};
  const size_t lines = random() % 5;
  std::string data;
  for (size_t line = 0; line < lines; ++line) {
    std::string text;
    const auto put = [&](std::string field, size_t width, bool right) {
      if (field.size() < width) {
        const std::string pad(width - field.size(), ' ');
        field = right ? pad + field : field + pad;
      }
      text += field;
    };
    put(kTexts[random() % std::size(kTexts)], 16, false);
    for (int k = 0; k < 3; ++k) {
      put(random() % 15 == 0 ? kNumbers[random() % std::size(kNumbers)] : kNumbers[random() % 6],
          20, true);
    }
    put(kTexts[random() % std::size(kTexts)], 20, false);
    put(kTexts[random() % std::size(kTexts)], 20, false);
    if (random() % 12 == 0) text.resize(random() % text.size());
    if (random() % 10 == 0) text.insert(random() % (text.size() + 1), "\x8D\x59");
    data += text;
    const unsigned end = random() % 10;
    if (line + 1 < lines || end < 6) data += end == 0 ? "\n" : end == 1 ? "\r" : "\r\n";
  }
  return data;
}

// Converts `csv` block-wise (random read and block sizes) and compares the text with the
// table conversion's; counts a success in `*converted`. False once a check has failed.
bool BlockwiseCsvAgreesWithTheTable(const std::string& csv, const Columns& columns,
                                    std::mt19937& random, int* converted) {
  SCOPED_TRACE(::testing::PrintToString(csv) + " columns " + ::testing::PrintToString(columns));
  PointTable table;
  const Status table_status = ConvertCsvToPoints(csv, "data.csv", columns, &table);
  size_t chunk = 0;
  size_t block = 0;
  RandomBlocks(random, &chunk, &block);
  std::string text = "stale";
  const Status status = ConvertCsvToPointText(csv, "data.csv", columns, &text, chunk, block);
  ExpectCsvSameAsTable(status, text, table_status, table);
  if (::testing::Test::HasFailure()) return false;
  if (status.ok()) ++*converted;
  return true;
}

TEST(ConvertedTextTest, CsvToPointFileAgreesWithTheTable) {
  std::mt19937 random(7);
  int converted = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string csv = RandomCsv(random);
    const Columns columns = RandomColumns(random, false);
    if (!BlockwiseCsvAgreesWithTheTable(csv, columns, random, &converted)) return;
  }
  EXPECT_GT(converted, 1000);  // the generator makes enough CSVs that convert
}

// The same for CSVs in UTF-8, with and without the mark, some with a character code page 932
// cannot hold or a byte that is not UTF-8: the lines are converted a block at a time.
TEST(ConvertedTextTest, Utf8CsvToPointFileAgreesWithTheTable) {
  std::mt19937 random(13);
  int converted = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string csv;
    if (!Cp932ToUtf8(RandomCsv(random), &csv).ok()) continue;
    switch (random() % 6) {
      case 0:
        csv.insert(random() % (csv.size() + 1), "\xF0\x9F\x98\x80");  // not in code page 932
        break;
      case 1:
        csv.insert(random() % (csv.size() + 1), "\xE6\x9D");  // a cut sequence
        break;
      default:
        break;
    }
    if (random() % 2 == 0) csv.insert(0, "\xEF\xBB\xBF");
    const Columns columns = RandomColumns(random, false);
    if (!BlockwiseCsvAgreesWithTheTable(csv, columns, random, &converted)) return;
  }
  EXPECT_GT(converted, 200);
}

TEST(ConvertedTextTest, PointFileToCsvAgreesWithTheTable) {
  std::mt19937 random(11);
  int converted = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string data = RandomPointFile(random);
    const Columns columns = RandomColumns(random, true);
    SCOPED_TRACE(::testing::PrintToString(data) + " columns " + ::testing::PrintToString(columns));
    PointTable table;
    const Status table_status = ConvertPointsToCsv(data, "a.Xyz", columns, &table);
    size_t chunk = 0;
    size_t block = 0;
    RandomBlocks(random, &chunk, &block);
    std::string text = "stale";
    const Status status = ConvertPointsToCsvText(data, "a.Xyz", columns, &text, chunk, block);
    ExpectSameAsTable(status, text, table_status, table);
    if (HasFatalFailure() || HasNonfatalFailure()) return;
    if (status.ok()) ++converted;
  }
  EXPECT_GT(converted, 2000);  // the generator makes enough point files that convert
}

// The row cap: the largest file converts in both directions, one line more fails.
TEST(ConvertedTextTest, RowCapAgreesWithTheTable) {
  const Columns columns = {"1", "2", "3", "4", "5", "6"};
  const std::string point_line = "P1" + std::string(14, ' ') + std::string(13, ' ') + "-12.345" +
                                 std::string(14, ' ') + "23.456" + std::string(17, ' ') + "1.5" +
                                 "01" + std::string(18, ' ') + "\x8D\x59" + std::string(18, ' ') +
                                 "\r\n";
  const std::string csv_line = "P1,-12.345,23.456,1.5,01,\x8D\x59\r\n";
  for (const int32_t rows : {kMaxRows, kMaxRows + 1}) {
    SCOPED_TRACE(rows);
    std::string points;
    std::string csv;
    for (int32_t r = 0; r < rows; ++r) {
      points += point_line;
      csv += csv_line;
    }
    PointTable table;
    std::string text;
    Status table_status = ConvertPointsToCsv(points, "a.Xyz", columns, &table);
    ExpectSameAsTable(ConvertPointsToCsvText(points, "a.Xyz", columns, &text), text, table_status,
                      table);
    EXPECT_EQ(table_status.ok(), rows == kMaxRows);
    table_status = ConvertCsvToPoints(csv, "data.csv", columns, &table);
    ExpectCsvSameAsTable(ConvertCsvToPointText(csv, "data.csv", columns, &text), text, table_status,
                         table);
    EXPECT_EQ(table_status.ok(), rows == kMaxRows);
  }
}

}  // namespace
}  // namespace survey::testing
