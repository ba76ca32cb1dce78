// Point file to CSV: the CSV lines that put each point field in the column that
// SourceColumns names, and the name of the CSV.
#ifndef SURVEY_VANTOR_POINTS_TO_CSV_H_
#define SURVEY_VANTOR_POINTS_TO_CSV_H_

#include <array>
#include <string>
#include <string_view>

#include "common/point_file.h"
#include "common/status.h"
#include "vantor/output_buffer.h"

namespace survey {

// Sets the line text of rows 1..last_row of `table` from their records: the point
// name goes into column SourceColumns[0], X into [1], and so on (a later field wins
// where two share a column); the cells of columns 1 to the largest column are
// joined with single commas, empty where no field goes. A field holding a comma is
// written in double quotes, so that reading the CSV back gives the same fields.
// Fails when a SourceColumns entry is not a number or is 0 or less, and when a field
// cannot be written so that it reads back the same: one holding a double quote and
// a comma, or one beginning with a double quote.
Status BuildCsvLines(const std::array<std::string, 6>& source_columns, PointTable* table);

// Reads the point file `data` (the contents of the file `label`) into `table`, one row per
// line, and builds its CSV lines with BuildCsvLines. Fails when the file has more than
// kMaxRows lines, when ReadPointLines or BuildCsvLines fails (the reason then names `label`).
Status ConvertPointsToCsv(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table);

// The CSV for the point file `data`, as ConvertPointsToCsv and then WriteLines of every row
// give it: every line followed by CR LF, written straight into `text` (emptied first)
// without a table of points. Fails when ConvertPointsToCsv fails, with its reason.
Status ConvertPointsToCsvText(std::string_view data, std::string_view label,
                              const std::array<std::string, 6>& source_columns, OutputBuffer* text);

// The CSV named after the point file `source_path` (UTF-8): same folder, same base
// name, extension ".csv".
std::string CsvOutputPath(std::string_view source_path);

}  // namespace survey

#endif  // SURVEY_VANTOR_POINTS_TO_CSV_H_
