// The conversions of Vantor as a table of cells and a table of points, one step after the
// other: the reference the block-wise conversions (vantor/csv_to_points.h,
// vantor/points_to_csv.h) are compared with, byte for byte and reason for reason, and those
// conversions run over a text in memory. Kept for the tests only.
#ifndef SURVEY_TESTS_VANTOR_REFERENCE_CONVERSION_H_
#define SURVEY_TESTS_VANTOR_REFERENCE_CONVERSION_H_

#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/point_file.h"
#include "common/status.h"
#include "support/point_file_support.h"

namespace survey {

// The text of the CSV file `data` (the file `label`) as code page 932. The file is read as
// UTF-8 when it begins with the UTF-8 byte-order mark, or when all of it is valid UTF-8 and
// holds at least one multi-byte sequence: the text after the mark, converted to code page
// 932 into `*storage`, is what `*text` then views. Any other file is code page 932 already
// and `*text` views `data` itself (bytes that are not valid code page 932 pass through).
// Fails for a file in UTF-16 (marks FF FE or FE FF), saying what to save instead, and for
// UTF-8 text with a character that code page 932 cannot hold or an ill-formed sequence,
// naming its line, its column and the character.
Status CsvTextAsCp932(std::string_view data, std::string_view label, std::string* storage,
                      std::string_view* text);

// The cells of one CSV: rows 0..row_count by columns 0..last_column, where
// last_column is the larger of field_count and 6. Row 0 and the columns from
// field_count on stay empty. Each cell is a view into the CSV text (the code page 932
// text of the file; a converted text is kept by the table itself).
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

  // Where the code page 932 text of a converted file is kept for the cells to view.
  std::string* text_storage() { return text_storage_.get(); }
  // Where the texts of items with doubled quotes are kept for the cells to view.
  std::forward_list<std::string>* item_storage() { return &item_storage_; }

  // ColumnIndex: the 0-based column of point name, X, Y, Z, code and remark.
  std::array<int32_t, 6> column_index{};
  // Whether each SourceColumns entry names a column (an empty entry does not).
  std::array<bool, 6> column_set{};

 private:
  size_t Index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(column_count_) +
           static_cast<size_t>(column);
  }

  int32_t row_count_ = 0;
  int32_t field_count_ = 0;
  int32_t column_count_ = 7;
  std::vector<std::string_view> cells_ = std::vector<std::string_view>(7);
  std::unique_ptr<std::string> text_storage_ = std::make_unique<std::string>();
  std::forward_list<std::string> item_storage_;
};

// Reads the CSV file `data` (the file `label`, named in failure reasons) into `cells`,
// after CsvTextAsCp932. Each line is one row; empty lines at the very end of the file
// (lines of nothing but spaces and commas) are not rows. FieldCount is the number of items
// of the first line, as the item reading splits it (a comma inside double quotes belongs
// to its item), and every row must hold exactly that many. ColumnIndex k is
// source_columns[k] read as a whole number minus one, or FieldCount (an always empty
// column) when the entry is empty. Fails, naming the line, when the file has no rows or
// more than kMaxRows, when a line holds another number of items than the first (naming
// both numbers), when a double quote is not closed on its line (an item cannot hold a line
// end), and when a SourceColumns entry is not a number (naming Vantor.ini and the line).
Status ReadCsvCells(std::string_view data, std::string_view label,
                    const std::array<std::string, 6>& source_columns, CsvCells* cells);

// Sizes `table` to rows 0..row_count and sets the record of rows 1..row_count:
// field k is the cell of column ColumnIndex k, trimmed of spaces (ASCII and U+3000); a
// point name, code or remark longer than its field is cut to the whole characters that fit
// and trimmed again, so that the record holds what the point file will give back.
// Fails when a ColumnIndex lies before the first or past the last column.
Status TakeCsvFields(const CsvCells& cells, PointTable* table);

// FormatPointRecords for rows 1..row_count of `table`, taken from `cells` of the CSV
// `label`; a failure names the CSV line, the column, the field and its value (a line 1
// that is not data gets the hint that a header line must be deleted).
Status FormatCsvRows(const CsvCells& cells, std::string_view label, PointTable* table);

// ReadCsvCells, TakeCsvFields and FormatCsvRows: the point-file line texts of rows 1..row
// count of `table` for the CSV file `data`.
Status ConvertCsvToPoints(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table);

// ConvertPointLinesToCsv over the point file `data`, the CSV written into `text` (emptied
// first; empty on failure). `chunk` and `block` set how many bytes the reading takes at a
// time and the size of its blocks.
Status ConvertPointsToCsvText(std::string_view data, std::string_view label,
                              const std::array<std::string, 6>& source_columns, std::string* text,
                              size_t chunk = SIZE_MAX, size_t block = kFileBlockBytes);

// Appends `text` as one CSV item that the item reading gives back unchanged: in double
// quotes when it holds a comma. Fails, saying why, when there is no such form (a double
// quote with a comma, or one in front).
Status AppendCsvItem(std::string_view text, std::string* line);

// Sets the line text of rows 1..last_row of `table` from their records, as the reverse
// conversion writes them (ReadCsvColumnIndex, AppendCsvItem).
Status BuildCsvLines(const std::array<std::string, 6>& source_columns, PointTable* table);

// Reads the point file `data` (the file `label`) into `table`, one row per line, and builds
// its CSV lines with BuildCsvLines.
Status ConvertPointsToCsv(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table);

// True when `reason`, the failure of the CSV conversion that tells every failure at once,
// tells the failure `reference` that the table conversion stopped at: it holds that reason
// whole, or the part after "<file>: <n> 行目: " of a failure that concerns every row alike
// (a column of X, Y or Z that is not set or lies past the items), which it tells once for
// the whole file; or it tells a number field without a column, or a first row of one item
// that looks separated otherwise, either of which fails every row.
bool TellsReferenceFailure(std::string_view reason, std::string_view reference);

}  // namespace survey

#endif  // SURVEY_TESTS_VANTOR_REFERENCE_CONVERSION_H_
