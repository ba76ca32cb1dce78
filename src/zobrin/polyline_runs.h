// The polylines that Zobrin's conversion joins in a point file, as rows: what the file
// chooser's preview draws. The runs are those that BuildZobrinText marks with its SOL
// and EOL lines, so the two can never disagree.
#ifndef SURVEY_ZOBRIN_POLYLINE_RUNS_H_
#define SURVEY_ZOBRIN_POLYLINE_RUNS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// One polyline: rows first..last of the point file (1-based).
struct PolylineRun {
  int32_t first_row = 0;
  int32_t last_row = 0;
  bool operator==(const PolylineRun&) const = default;
};

// The polylines of the point file `data` (`label` names it in reasons) in file order:
// none without `polylines` (PfoxMode 0 and 2). Fails, with BuildZobrinText's reason,
// where the conversion would fail (a line whose X, Y or Z is not a number, a code
// without a line-type number, too many rows). Writes nothing.
Status FindPolylineRuns(std::string_view data, std::string_view label, bool polylines,
                        std::vector<PolylineRun>* runs);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_POLYLINE_RUNS_H_
