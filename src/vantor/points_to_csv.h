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

// ConvertPointLinesToCsv over the point file `data`, the CSV written into `text` (emptied
// first; empty on failure). `chunk` and `block` set how many bytes the reading takes at a
// time and the size of its blocks.
Status ConvertPointsToCsvText(std::string_view data, std::string_view label,
                              const std::array<std::string, 6>& source_columns, std::string* text,
                              size_t chunk = SIZE_MAX, size_t block = kFileBlockBytes);

// ColumnIndex of each field for the CSV: its SourceColumns entry minus one. Fails when an
// entry is empty, not a number, or 0 or less (naming Vantor.ini and the line).
Status ReadCsvColumnIndex(const std::array<std::string, 6>& source_columns,
                          std::array<int32_t, 6>* column_index);

// Appends `text` as one CSV item that the item reading gives back unchanged: in double
// quotes when it holds a comma. Fails, saying why, when there is no such form (a double
// quote with a comma, or one in front).
Status AppendCsvItem(std::string_view text, std::string* line);

// The CSV named after the point file `source_path` (UTF-8): same folder, same base name,
// and the extension `extension` (CsvExtension, code page 932, trimmed; ".csv" when empty, a
// dot put in front when it has none). Fails, naming the setting, for an extension that
// names a point file (".Xyz" in any case), which would replace the point file itself, or one
// that holds a character a file name cannot.
Status CsvOutputPath(std::string_view source_path, std::string_view extension, std::string* path);

}  // namespace survey

#endif  // SURVEY_VANTOR_POINTS_TO_CSV_H_
