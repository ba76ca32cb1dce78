// Reading a field CSV into a table of cells and taking the six point fields from the
// columns that SourceColumns names.
#ifndef SURVEY_VANTOR_CSV_TO_POINTS_H_
#define SURVEY_VANTOR_CSV_TO_POINTS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/point_file.h"
#include "common/status.h"
#include "vantor/output_buffer.h"

namespace survey {

// The cells of one CSV: rows 0..row_count by columns 0..last_column, where
// last_column is the larger of field_count and 6. Row 0 and the columns from
// field_count on stay empty. Each cell is a view into the CSV data, which must
// outlive the table.
class CsvCells {
 public:
  // Empties the table: row 0 only, with columns for `field_count` items.
  void Reset(int32_t field_count);
  // Makes room for rows up to `row_count` in one allocation.
  void Reserve(int32_t row_count);
  // Appends an empty row and returns its number.
  int32_t AddRow();

  int32_t row_count() const { return row_count_; }
  int32_t field_count() const { return field_count_; }  // FieldCount
  int32_t last_column() const { return column_count_ - 1; }

  std::string_view cell(int32_t row, int32_t column) const { return cells_[Index(row, column)]; }
  void set_cell(int32_t row, int32_t column, std::string_view text) {
    cells_[Index(row, column)] = text;
  }

  // ColumnIndex: the 0-based column of point name, X, Y, Z, code and remark.
  std::array<int32_t, 6> column_index{};

 private:
  size_t Index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(column_count_) +
           static_cast<size_t>(column);
  }

  int32_t row_count_ = 0;
  int32_t field_count_ = 0;
  int32_t column_count_ = 7;
  std::vector<std::string_view> cells_ = std::vector<std::string_view>(7);
};

// Reads the CSV `data` (the contents of the file `label`, used in failure reasons)
// into `cells`. The row count is the number of lines; FieldCount is the number of
// items that begin on the first line, as the free-format item reading splits it (a
// comma inside double quotes belongs to its item). Rows are formed by counting
// FieldCount items each, whatever lines they stand on. ColumnIndex k is
// source_columns[k] read as a whole number minus one, or FieldCount (an always
// empty column) when the entry is empty. Fails when the data is empty, holds more
// than kMaxRows lines, runs out of items for a row, or when a SourceColumns entry
// is not a number (the reason names Vantor.ini and the entry's line).
Status ReadCsvCells(std::string_view data, std::string_view label,
                    const std::array<std::string, 6>& source_columns, CsvCells* cells);

// Sizes `table` to rows 0..row_count and sets the record of rows 1..row_count:
// field k is the cell of column ColumnIndex k, trimmed of spaces (ASCII and U+3000).
// Fails when a ColumnIndex lies before the first or past the last column.
Status TakeCsvFields(const CsvCells& cells, PointTable* table);

// ReadCsvCells, TakeCsvFields and FormatPointRecords: the point-file line texts of
// rows 1..row count of `table` for the CSV `data`.
Status ConvertCsvToPoints(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table);

// The point file for the CSV `data`, as ConvertCsvToPoints and then WriteLines of rows
// 1..row count give it: every line followed by CR LF, written straight into `text`
// (emptied first) without a table of points. Fails when ConvertCsvToPoints fails, with its
// reason.
Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const std::array<std::string, 6>& source_columns, OutputBuffer* text);

}  // namespace survey

#endif  // SURVEY_VANTOR_CSV_TO_POINTS_H_
