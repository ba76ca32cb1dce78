// Fuzz target: reading a field CSV into cells and point lines, with column settings taken
// from the end of the input, and the round trip through the reverse conversion.
//
// Invariants: the cells are views into the data and the columns from FieldCount on stay
// empty; every point line is 116 bytes; and for valid code page 932 with six distinct
// columns, point file -> CSV -> point file gives the same point file.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "common/codepage.h"
#include "common/point_file.h"
#include "common/text_file.h"
#include "fuzz_support.h"
#include "vantor/csv_to_points.h"
#include "vantor/points_to_csv.h"

namespace survey::fuzz {
namespace {

constexpr std::string_view kLabel = "fuzz.csv";

// A SourceColumns entry: mostly a small column number, sometimes empty or not a number.
std::string ColumnEntry(FuzzedDataProvider* provider) {
  const int choice = provider->ConsumeIntegralInRange<int>(0, 15);
  if (choice == 0) return "";
  if (choice == 1) return " x";
  if (choice == 2) return "-1";
  if (choice == 3) return "2.5";
  return std::to_string(choice - 3);  // 1..12
}

void CheckCells(std::string_view data, const CsvCells& cells) {
  FUZZ_CHECK(cells.row_count() == CountLinesIn(data));
  FUZZ_CHECK(cells.row_count() <= kMaxRows);
  for (int32_t row = 0; row <= cells.row_count(); ++row) {
    for (int32_t column = 0; column <= cells.last_column(); ++column) {
      const std::string_view cell = cells.cell(row, column);
      FUZZ_CHECK(IsViewInto(cell, data));
      if (row == 0 || column >= cells.field_count()) FUZZ_CHECK(cell.empty());
    }
  }
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  std::array<std::string, 6> columns;
  for (std::string& entry : columns) entry = ColumnEntry(&provider);
  const std::string data = provider.ConsumeRemainingBytesAsString();

  CsvCells cells;
  if (!ReadCsvCells(data, kLabel, columns, &cells).ok()) return 0;
  CheckCells(data, cells);

  PointTable table;
  if (!ConvertCsvToPoints(data, kLabel, columns, &table).ok()) return 0;
  const int32_t rows = table.last_row();
  FUZZ_CHECK(rows == cells.row_count());
  for (int32_t r = 1; r <= rows; ++r) FUZZ_CHECK(table.row(r).line.size() == kPointLineBytes);
  const std::string points = JoinRowLines(table, 1, rows);

  // The round trip, when the columns name six different columns of valid text.
  std::set<std::string> distinct(columns.begin(), columns.end());
  if (distinct.size() != 6 || distinct.count("") != 0 || distinct.count(" x") != 0 ||
      distinct.count("-1") != 0 || distinct.count("2.5") != 0) {
    return 0;
  }
  std::string unicode;
  if (!Cp932ToUtf8(data, &unicode).ok()) return 0;
  PointTable read_back;
  FUZZ_CHECK(ReadPointLines(points, "fuzz.Xyz", 1, rows, &read_back).ok());
  if (!BuildCsvLines(columns, &read_back).ok()) return 0;  // a field that no CSV can hold
  const std::string csv = JoinRowLines(read_back, 1, rows);
  PointTable again;
  FUZZ_CHECK(ConvertCsvToPoints(csv, "fuzz2.csv", columns, &again).ok());
  FUZZ_CHECK(JoinRowLines(again, 1, rows) == points);
  return 0;
}
