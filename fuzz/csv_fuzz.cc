// Fuzz target: reading a field CSV into cells and point lines, with column settings taken
// from the end of the input, and the round trip through the reverse conversion.
//
// Invariants: each row is one line of the file, up to the last line that is not blank, and
// every row holds the items of the first line; the cells are views into the CSV text (but a
// quoted cell with doubled quotes, which the table keeps made single) and the
// columns from FieldCount on stay empty; every failure names the file it is about; the
// block-wise conversion agrees with the reference table of points; every point line is 116 bytes.
// And what a point file holds is kept: for valid text with six distinct columns, point file -> CSV
// -> point file gives the same point file, unless the reverse conversion refuses a text it cannot
// write so that it reads back the same (a double quote with a comma or in front), or the Shift_JIS
// CSV it writes happens to be valid UTF-8 with a multi-byte sequence too (then it is read as UTF-8,
// as any such file is). A CSV the point file cannot hold fails instead of changing on the way: a
// line end inside double quotes, a character outside code page 932.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "common/codepage.h"
#include "common/items.h"
#include "common/point_file.h"
#include "common/text_file.h"
#include "fuzz_support.h"
#include "reference_conversion.h"
#include "support/point_file_support.h"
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

// The lines of `text` up to the last one that holds more than spaces and commas.
std::vector<std::string_view> RowLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  while (!lines.empty() && lines.back().find_first_not_of(" ,") == std::string_view::npos) {
    lines.pop_back();
  }
  return lines;
}

// `text` is the CSV text the cells were read from; `viewed` when the cells view it (a
// converted text is a copy of the cells' own).
void CheckCells(std::string_view text, bool viewed, const CsvCells& cells) {
  const std::vector<std::string_view> lines = RowLines(text);
  FUZZ_CHECK(cells.row_count() == static_cast<int32_t>(lines.size()));
  FUZZ_CHECK(cells.row_count() <= kMaxRows);
  for (int32_t row = 0; row <= cells.row_count(); ++row) {
    if (row > 0) {
      int32_t unclosed = 0;
      const std::string_view line = lines[static_cast<size_t>(row) - 1];
      FUZZ_CHECK(CountLineItems(line, &unclosed) == static_cast<size_t>(cells.field_count()));
      FUZZ_CHECK(unclosed == -1);
    }
    for (int32_t column = 0; column <= cells.last_column(); ++column) {
      const std::string_view cell = cells.cell(row, column);
      // A quoted cell with doubled quotes is kept by the table, made single.
      if (row > 0 && viewed && !IsViewInto(cell, lines[static_cast<size_t>(row) - 1])) {
        FUZZ_CHECK(lines[static_cast<size_t>(row) - 1].find("\"\"") != std::string_view::npos);
      }
      if (row == 0 || column >= cells.field_count()) FUZZ_CHECK(cell.empty());
    }
  }
}

bool NamesTheFile(const Status& status) {
  return status.reason().starts_with(std::string(kLabel) + ": ") ||
         status.reason().starts_with("Vantor.ini: ");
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

  std::string storage;
  std::string_view text;
  const Status decoded = CsvTextAsCp932(data, kLabel, &storage, &text);
  CsvCells cells;
  const Status read = ReadCsvCells(data, kLabel, columns, &cells);
  PointTable table;
  const Status converted = ConvertCsvToPoints(data, kLabel, columns, &table);
  // Read a few bytes at a time, in small blocks, so that lines and characters straddle them.
  std::string converted_text;
  const Status text_converted = ConvertCsvToPointText(data, kLabel, columns, &converted_text,
                                                      1 + data.size() % 7, 1 + data.size() % 61);
  // Both fail on the same files; the block-wise conversion tells every failure at once, the
  // table's among them.
  FUZZ_CHECK(converted.ok() == text_converted.ok());
  FUZZ_CHECK(converted.ok() || TellsReferenceFailure(text_converted.reason(), converted.reason()));
  if (!decoded.ok()) {
    FUZZ_CHECK(NamesTheFile(decoded));
    FUZZ_CHECK(!read.ok() && read.reason() == decoded.reason());
    FUZZ_CHECK(!converted.ok() && converted.reason() == decoded.reason());
    return 0;
  }
  if (!read.ok()) {
    FUZZ_CHECK(NamesTheFile(read));
    FUZZ_CHECK(!converted.ok() && converted.reason() == read.reason());
    return 0;
  }
  CheckCells(text, text.data() == data.data(), cells);
  if (!converted.ok()) {
    FUZZ_CHECK(NamesTheFile(converted));
    return 0;
  }
  const int32_t rows = table.last_row();
  FUZZ_CHECK(rows == cells.row_count());
  for (int32_t r = 1; r <= rows; ++r) FUZZ_CHECK(table.row(r).line.size() == kPointLineBytes);
  const std::string points = JoinRowLines(table, 1, rows);
  FUZZ_CHECK(converted_text == points);

  // The round trip, when the columns name six different columns of valid text.
  std::set<std::string> distinct(columns.begin(), columns.end());
  if (distinct.size() != 6 || distinct.count("") != 0 || distinct.count(" x") != 0 ||
      distinct.count("-1") != 0 || distinct.count("2.5") != 0) {
    return 0;
  }
  std::string unicode;
  if (!Cp932ToUtf8(text, &unicode).ok()) return 0;
  PointTable read_back;
  FUZZ_CHECK(ReadPointLines(points, "fuzz.Xyz", 1, rows, &read_back).ok());
  // Every text field of the point file reads back as the record the CSV gave it.
  for (int32_t r = 1; r <= rows; ++r) {
    const PointRecord& first = table.row(r).record;
    const PointRecord& back = read_back.row(r).record;
    FUZZ_CHECK(back.name == first.name);
    FUZZ_CHECK(back.code == first.code);
    FUZZ_CHECK(back.remark == first.remark);
  }
  const Status csv_built = BuildCsvLines(columns, &read_back);
  if (!csv_built.ok()) {
    FUZZ_CHECK(csv_built.reason().find("二重引用符") != std::string::npos);
    return 0;
  }
  const std::string csv = JoinRowLines(read_back, 1, rows);
  PointTable again;
  const Status again_status = ConvertCsvToPoints(csv, "fuzz2.csv", columns, &again);
  // The CSV is Shift_JIS; one whose bytes also happen to be UTF-8 with a multi-byte sequence is
  // read as UTF-8, as every such file is (a few half-width katakana or kanji can look so).
  std::string_view csv_text;
  std::string csv_storage;
  const Status csv_decoded = CsvTextAsCp932(csv, "fuzz2.csv", &csv_storage, &csv_text);
  if (!csv_decoded.ok() || csv_text.data() != csv.data()) {
    FUZZ_CHECK(again_status.ok() || again_status.reason().starts_with("fuzz2.csv: "));
    return 0;
  }
  FUZZ_CHECK(again_status.ok());
  FUZZ_CHECK(JoinRowLines(again, 1, rows) == points);
  return 0;
}
