// The point file (".Xyz"): fixed-width lines of 116 code page 932 bytes, and the
// table of points of one file.
//
// Line layout (bytes, 1-based), no separators between the fields:
//   point name   1-16   read trimmed; written left-aligned, padded with spaces
//   X           17-36   read as a number; written rounded to 3 places, right-aligned
//   Y           37-56   as X
//   Z           57-76   as X
//   code        77-96   as the point name
//   remark      97-116  as the point name
// Bytes after 116 are ignored when reading. A double-byte character that straddles
// a field boundary belongs to the field in which its first byte lies.
#ifndef SURVEY_COMMON_POINT_FILE_H_
#define SURVEY_COMMON_POINT_FILE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// The byte widths of the six fields: point name, X, Y, Z, code, remark.
struct FieldWidths {
  std::array<int16_t, 6> width;
};
inline constexpr FieldWidths kFieldWidths{{16, 20, 20, 20, 20, 20}};
inline constexpr size_t kPointLineBytes = 116;

// The highest row number a table can hold (rows are 16-bit signed numbers).
inline constexpr int32_t kMaxRows = 32766;

// One point; every field is code page 932 text. X, Y and Z hold number texts.
struct PointRecord {
  std::string name;
  std::string x;
  std::string y;
  std::string z;
  std::string code;
  std::string remark;
};

struct PointRow {
  std::string line;  // the line text, without line end
  PointRecord record;
};

// Rows 0..last of one point file. Row 0 exists, stays empty and is never read or
// written.
class PointTable {
 public:
  // Sizes the table to rows 0..last with every text empty. Fails when `last` is
  // negative or above kMaxRows.
  Status Resize(int32_t last);

  int32_t last_row() const { return static_cast<int32_t>(rows_.size()) - 1; }
  PointRow& row(int32_t r) { return rows_[static_cast<size_t>(r)]; }
  const PointRow& row(int32_t r) const { return rows_[static_cast<size_t>(r)]; }

 private:
  std::vector<PointRow> rows_{1};
};

// Reads rows first..last of `table` from the lines of `data` (the contents of the
// file `label`, used in failure reasons). The table is sized to rows 0..last. Each
// row keeps its line unchanged and its six fields split out; X, Y and Z must be
// numbers and are stored as their number text (rounded to 16 places). Fails when
// `data` has fewer lines than rows asked for, when X, Y or Z is not a number, or
// when `last` exceeds kMaxRows.
Status ReadPointLines(std::string_view data, std::string_view label, int32_t first, int32_t last,
                      PointTable* table);

// The six fields of the point-file line `line` as ReadPointLines stores them: point name,
// code and remark trimmed (views into `line`); X, Y and Z their number texts rounded to 16
// places, written into `numbers` and viewed from `fields`. Returns -1, or the index (0 for X,
// 1 for Y, 2 for Z) of the first of them that is not a number; the fields before it are set.
int SplitPointLine(std::string_view line, std::array<std::string, 3>* numbers,
                   std::array<std::string_view, 6>* fields);

// The checks a conversion makes of a point line it passes on unchanged: X, Y and Z must read
// as numbers (`scratch` holds a number text where one is needed). Sets `*code` to the code,
// trimmed, viewed from `line`. Returns -1, or the index (0 for X, 1 for Y, 2 for Z) of the
// first of them that is not a number; `*code` is then not set.
int CheckPointLine(std::string_view line, std::string_view* code, std::string* scratch);

// What the first line `line` of a file that should be a point file looks like instead (UTF-8:
// "CSV ファイル（コンマ区切り）", "SIMA ファイル", ...), or nothing when it may be a point line
// (it holds no comma or tab and does not begin as a SIMA file does).
std::string_view NotPointFileShape(std::string_view line);

// The failure of line `line_number` of the point file `label`, whose number field `k` (0 for
// X, 1 for Y, 2 for Z) is not a number: "<label>: <n> 行目: X が数値ではありません（"<text>"）",
// with the hint to delete a header line on line 1. A line 1 without the shape of a point line
// (NotPointFileShape) says what the file looks like and to convert it with Vantor first.
Status PointLineNumberFailure(std::string_view label, int64_t line_number, std::string_view line,
                              int k);

// The remark that a point line leaves empty.
inline constexpr std::string_view kBlankRemark = "*        *";

// Writes the kPointLineBytes bytes of the point line of row `row` whose fields are `fields`
// (point name, X, Y, Z, code, remark) to `line`, without a line end. An empty point name
// gives the row number and a remark of exactly kBlankRemark an empty remark. Fails when X,
// Y or Z is not a number or a number text is longer than 20 bytes, or when a field holds a
// CR or LF; `line` then holds no line. `*rounded`, when given, gets bit k (0 X, 1 Y, 2 Z)
// set when rounding that number to 3 decimals dropped a digit other than 0 (not told for a
// number with an exponent).
Status PutPointLine(int32_t row, const std::array<std::string_view, 6>& fields, char* line,
                    unsigned* rounded = nullptr);

}  // namespace survey

#endif  // SURVEY_COMMON_POINT_FILE_H_
