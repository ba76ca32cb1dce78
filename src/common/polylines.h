// Where the points of a point file join into polylines: the line type of a code and the
// runs of rows that Zobrin wraps in its SOL and EOL lines. One rule for Zobrin's
// conversion and for the previews of both programs.
//
// A row's line type is the first two characters of its (trimmed) code as a whole number;
// a polyline run is a maximal block of consecutive rows whose codes share their first
// four characters and whose line type lies in 31..99.
#ifndef SURVEY_COMMON_POLYLINES_H_
#define SURVEY_COMMON_POLYLINES_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/status.h"

namespace survey {

inline constexpr int16_t kFirstPolylineType = 31;
inline constexpr int16_t kLastPolylineType = 99;

// The line type of a trimmed code: its first two characters as a whole number (rounded
// half to even); nothing when they are not a number.
std::optional<int16_t> LineTypeOf(std::string_view code);

// Whether rows of `line_type` join into polylines.
inline bool IsPolylineType(int16_t line_type) {
  return line_type >= kFirstPolylineType && line_type <= kLastPolylineType;
}

// What a walk over the rows of a point file tells, in file order.
class PolylineRowVisitor {
 public:
  virtual ~PolylineRowVisitor() = default;
  // A polyline run of `line_type` starts at the row that follows.
  virtual void RunStarts(int16_t line_type) = 0;
  // Row `row` (1-based): its `line` as read and its trimmed `code`.
  virtual void Row(int32_t row, std::string_view line, std::string_view code) = 0;
  // The run that the last row belongs to ends after it.
  virtual void RunEnds() = 0;
};

// Walks the point-file lines of `lines` (`label` names the file in reasons), telling
// `visitor` every row and, with `polylines`, where each run starts and ends. Fails, naming
// the line, when X, Y or Z of a line is not a number or a code does not begin with a
// line-type number (the visitor has then seen the rows before it), and when the file has
// more than 32766 rows or the rows with a SOL and an EOL line for each run would be more.
Status WalkPolylineRows(LineReader* lines, std::string_view label, bool polylines,
                        PolylineRowVisitor* visitor);

// One polyline: rows first..last of the point file (1-based).
struct PolylineRun {
  int32_t first_row = 0;
  int32_t last_row = 0;
  bool operator==(const PolylineRun&) const = default;
};

// The polylines of the point file `data` in file order (none without `polylines`), by
// WalkPolylineRows, which gives its failures.
Status FindPolylineRuns(std::string_view data, std::string_view label, bool polylines,
                        std::vector<PolylineRun>* runs);

}  // namespace survey

#endif  // SURVEY_COMMON_POLYLINES_H_
