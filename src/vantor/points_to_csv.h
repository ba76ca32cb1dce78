// Point file to CSV: the point file read a line at a time, each point written as a CSV line
// that puts its fields in the columns that SourceColumns names, and the name of the CSV.
#ifndef SURVEY_VANTOR_POINTS_TO_CSV_H_
#define SURVEY_VANTOR_POINTS_TO_CSV_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/file_blocks.h"
#include "common/point_file.h"
#include "common/status.h"

namespace survey {

// Converts the point file read by `lines` (the file `label`, named in failure reasons)
// into CSV lines, each followed by CR LF, written to `out` as they are made (on failure what
// was written is to be dropped). Each line of the point file gives one CSV line: the point
// name goes into column SourceColumns[0], X into [1], and so on (a later field wins where
// two share a column); the cells of columns 1 to the largest column are joined with single
// commas, empty where no field goes. The fields are those ReadPointLines reads (texts
// trimmed, X, Y and Z their number texts). A field holding a comma is written in double
// quotes, so that reading the CSV back gives the same fields.
//
// Fails, with the first of these reasons: the file cannot be read; it has more than
// kMaxRows lines; X, Y or Z of a line is not a number (naming the line); a SourceColumns
// entry is empty, not a number, or 0 or less; a field cannot be written so that it reads
// back the same (one holding a double quote and a comma, or one beginning with a double
// quote; naming the line).
Status ConvertPointLinesToCsv(LineReader* lines, std::string_view label,
                              const std::array<std::string, 6>& source_columns, BlockWriter* out);

// ColumnIndex of each field for the CSV: its SourceColumns entry minus one. Fails when an
// entry is empty, not a number, or 0 or less (naming Vantor.ini and the line).
Status ReadCsvColumnIndex(const std::array<std::string, 6>& source_columns,
                          std::array<int32_t, 6>* column_index);

// Why `text` cannot be one CSV item that the item reading gives back unchanged (a double
// quote with a comma, or one in front), as the end of a reason; null when it can, with
// `*quoted` telling whether it goes in double quotes (it holds a comma).
const char* UnwritableCsvItem(std::string_view text, bool* quoted);

// The CSV named after the point file `source_path` (UTF-8): same folder, same base name,
// and the extension `extension` (CsvExtension, code page 932, trimmed; ".csv" when empty, a
// dot put in front when it has none). Fails, naming the setting, for an extension that
// names a point file (".Xyz" in any case), which would replace the point file itself, or one
// that holds a character a file name cannot.
Status CsvOutputPath(std::string_view source_path, std::string_view extension, std::string* path);

}  // namespace survey

#endif  // SURVEY_VANTOR_POINTS_TO_CSV_H_
