// ConvertCsvToPoints reads the items in one pass; it must give what ReadCsvCells,
// TakeCsvFields and FormatCsvRows give one after the other, failures included.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "common/point_file.h"
#include "random_csv.h"
#include "reference_conversion.h"
#include "vantor/csv_to_points.h"

namespace survey::testing {
namespace {

using Columns = std::array<std::string, 6>;

// The conversion as three separate steps.
Status ConvertStepByStep(std::string_view csv, const Columns& columns, PointTable* table) {
  CsvCells cells;
  if (Status status = ReadCsvCells(csv, "data.csv", columns, &cells); !status.ok()) return status;
  if (Status status = TakeCsvFields(cells, table); !status.ok()) return status;
  return FormatCsvRows(cells, "data.csv", table);
}

std::array<std::string, 6> Fields(const PointRecord& r) {
  return {r.name, r.x, r.y, r.z, r.code, r.remark};
}

// A CSV of a few lines: numbers (mostly in items 2 to 4, where X, Y and Z usually come
// from), names, Japanese text, quoted items with commas or line ends, spaces, empty items
// and lines with more or fewer items than the first.
std::string RandomCsv(std::mt19937& random) {
  static const char* const kNumbers[] = {"12.345", "-0.0005", "2.0625", " 7 ",     "1e2",
                                         "0",      "9.9995",  "-3",     "\"4.5\"", "+.5"};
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
                                       "abcdefghijklmnopqrstuvw"};
  return RandomCsvText(random, kNumbers, kItems, 4);
}

TEST(ConvertCsvToPointsTest, AgreesWithTheThreeStepsOneAfterTheOther) {
  static const char* const kEntries[] = {"1", "2", "3",  "4", "5", "6",   "7", "8",
                                         "",  "0", "-1", "9", "x", "2.5", "12"};
  std::mt19937 random(5);
  int converted = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string csv = RandomCsv(random);
    Columns columns = {"1", "2", "3", "4", "5", "6"};
    for (std::string& entry : columns) {
      if (random() % 5 == 0) entry = kEntries[random() % std::size(kEntries)];
    }
    SCOPED_TRACE(::testing::PrintToString(csv) + " columns " + ::testing::PrintToString(columns));
    PointTable expected;
    const Status expected_status = ConvertStepByStep(csv, columns, &expected);
    PointTable table;
    const Status status = ConvertCsvToPoints(csv, "data.csv", columns, &table);
    ASSERT_EQ(status.ok(), expected_status.ok()) << status.reason() << expected_status.reason();
    if (!status.ok()) {
      ASSERT_EQ(status.reason(), expected_status.reason());
      continue;
    }
    ASSERT_EQ(table.last_row(), expected.last_row());
    for (int32_t r = 0; r <= table.last_row(); ++r) {
      const PointRow& row = table.row(r);
      const PointRow& want = expected.row(r);
      ASSERT_EQ(row.line, want.line) << "row " << r;
      ASSERT_EQ(Fields(row.record), Fields(want.record)) << "row " << r;
    }
    ++converted;
  }
  EXPECT_GT(converted, 2000);  // the generator makes enough CSVs that convert
}

}  // namespace
}  // namespace survey::testing
