// What only the tests (and the fuzz targets and benchmark inputs) use of the point file: a
// whole point file read into a table, and a table's records formatted and written back.
#ifndef SURVEY_TESTS_SUPPORT_POINT_FILE_SUPPORT_H_
#define SURVEY_TESTS_SUPPORT_POINT_FILE_SUPPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/point_file.h"
#include "common/status.h"

namespace survey {

// The widths of the point-file fields.
inline constexpr const FieldWidths& InitFieldWidths() { return kFieldWidths; }

// Number of lines of the file; 0 when it cannot be read.
int32_t CountLines(std::string_view path);

// ReadPointLines on the contents of the file at `path`; also fails when the file
// cannot be read.
Status ReadPointFile(std::string_view path, int32_t first, int32_t last, PointTable* table);

// Builds the line text of rows first..last from their records (PutPointLine). An empty point
// name becomes the row number; a remark of exactly kBlankRemark becomes empty (both change
// the record too). Fails as PutPointLine does, and when the rows are not in the table.
Status FormatPointRecords(int32_t first, int32_t last, PointTable* table);

// The line texts of rows first..last, each followed by CR LF.
std::string JoinRowLines(const PointTable& table, int32_t first, int32_t last);

// Replaces the file at `path` atomically with the line texts of rows first..last,
// each followed by CR LF. Rows last < first give an empty file.
Status WriteLines(std::string_view path, int32_t first, int32_t last, const PointTable& table);

}  // namespace survey

#endif  // SURVEY_TESTS_SUPPORT_POINT_FILE_SUPPORT_H_
