// CSV to point file: a field CSV read a line at a time, the six point fields taken from the
// columns that SourceColumns names, and each row written as its point-file line.
#ifndef SURVEY_VANTOR_CSV_TO_POINTS_H_
#define SURVEY_VANTOR_CSV_TO_POINTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cut_codes.h"
#include "common/file_blocks.h"
#include "common/point_file.h"
#include "common/status.h"

namespace survey {

// The point fields as failure reasons name them: point name, X, Y, Z, code, remark.
inline constexpr std::array<std::string_view, 6> kPointFieldLabels = {"点名", "X",    "Y",
                                                                      "Z",    "点種", "備考"};

// The start of a failure reason about SourceColumns[k]: the settings file, the entry's
// line and the field, as in "Vantor.ini: 9行目（Xの列）".
std::string SourceColumnSetting(size_t k);

// Opens the bytes of the CSV from their start, each time it is called.
using CsvOpener = std::function<Status(std::unique_ptr<ByteSource>* source)>;

// Converts the field CSV that `open` gives (the file `label`, named in failure reasons) into
// point-file lines, each followed by CR LF, written to `out` as they are made (on failure
// what was written is to be dropped). `cut_codes`, when given, receives the rows whose code
// looks cut by a spreadsheet (IsSpreadsheetCutCode).
//
// Encoding: the CSV is read as UTF-8 when it begins with the UTF-8 byte-order mark, or when
// all of it is valid UTF-8 and holds at least one multi-byte sequence (a first pass over the
// bytes decides; it stops at the first byte that is not UTF-8); its lines are then
// converted to code page 932. Any other CSV is code page 932 already (bytes that are not
// valid code page 932 pass through).
//
// Rows: each line is one row; empty lines at the very end of the file (lines of nothing but
// spaces and commas) are not rows. FieldCount is the number of items of the first line, as
// the item reading splits it (a comma inside double quotes belongs to its item), and every
// row must hold exactly that many. ColumnIndex k is source_columns[k] read as a whole
// number minus one, or FieldCount (an always empty column) when the entry is empty. Field k
// is the item of column ColumnIndex k, trimmed of spaces (ASCII and U+3000); a point name,
// code or remark longer than its field is cut to the whole characters that fit and trimmed
// again.
//
// Fails, with the first of these reasons: the file cannot be read; it is UTF-16 (saying what
// to save instead); its UTF-8 holds a character code page 932 cannot hold or an ill-formed
// sequence (naming its line, column and character); it has no rows, or more than kMaxRows;
// its first line is blank, or holds a double quote that is not closed, or more than 32766
// items; a SourceColumns entry is not a number (naming Vantor.ini and the line); a line
// holds another number of items than the first (naming both numbers) or a double quote not
// closed on its line; a ColumnIndex lies before the first column or past the larger of
// FieldCount and 6; a row cannot be written as a point line (naming the line, the column,
// the field and its value; a line 1 that is not data gets the hint to delete a header
// line).
Status ConvertCsvToPointLines(const CsvOpener& open, std::string_view label,
                              const std::array<std::string, 6>& source_columns, BlockWriter* out,
                              std::vector<CutCode>* cut_codes = nullptr);

// ConvertCsvToPointLines over the CSV text `data`, the point file written into `text`
// (emptied first; empty on failure). `chunk` and `block` set how many bytes the reading
// takes at a time and the size of its blocks.
Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const std::array<std::string, 6>& source_columns, std::string* text,
                             size_t chunk = SIZE_MAX, size_t block = kFileBlockBytes);

// The failure reasons the conversion shares with other readers of a CSV.

// The failure of CSV line `line_number`, whose items are not `field_count` well-formed
// items: an unclosed double quote, or another number of items (naming both numbers).
Status CsvLineItemsFailure(std::string_view label, int64_t line_number, std::string_view line,
                           int32_t field_count);

// Fails, naming the first such field, when a ColumnIndex lies before the first column or
// past `last_column`.
Status CheckCsvColumns(const std::array<int32_t, 6>& column_index, int32_t last_column);

// The failure of CSV row `row` (its line), whose point line could not be built
// (`status`, from PutPointLine) from `fields`: names the line, the column, the field and its
// value.
Status CsvRowFailure(std::string_view label, int64_t row,
                     const std::array<std::string_view, 6>& fields,
                     const std::array<int32_t, 6>& column_index,
                     const std::array<bool, 6>& column_set, int32_t field_count,
                     const Status& status);

// The text of point field `k` taken from the CSV item `cell`: trimmed of spaces and, for
// the point name, the code and the remark, cut to the whole characters that fit the field
// and trimmed again.
std::string_view CsvFieldText(std::string_view cell, size_t k);

// The failure for byte `offset` of the UTF-8 text `utf8` (whole lines of a CSV, the first
// of them line `first_line`), where converting to code page 932 failed with `status`: names
// the line and the item, and the character or the byte. `marked`: the file began with the
// UTF-8 byte-order mark.
Status CsvUtf8Failure(std::string_view label, std::string_view utf8, size_t offset,
                      int64_t first_line, bool marked, const Status& status);

}  // namespace survey

#endif  // SURVEY_VANTOR_CSV_TO_POINTS_H_
