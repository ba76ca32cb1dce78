// The polylines of a point file, read off the text Zobrin's conversion builds.
#include "zobrin/polyline_runs.h"

#include <array>
#include <string>

#include "common/text_file.h"
#include "zobrin/zobrin_run.h"

namespace survey {

Status FindPolylineRuns(std::string_view data, std::string_view label, bool polylines,
                        std::vector<PolylineRun>* runs) {
  runs->clear();
  // Empty layer entries: every run starts with the line "SOL" alone.
  static const std::array<std::string, 100> kNoLayers{};
  std::string text;
  if (Status s = BuildZobrinText(data, label, polylines, kNoLayers, &text); !s.ok()) return s;
  if (!polylines) return Status::Ok();
  // Every other line is a point line, which cannot read "SOL" or "EOL": it holds X, Y
  // and Z at bytes 17 to 76.
  LineScanner scanner(text);
  std::string_view line;
  int32_t row = 0;
  while (scanner.Next(&line)) {
    if (line == "SOL") {
      runs->push_back({row + 1, row + 1});
    } else if (line == "EOL") {
      if (!runs->empty()) runs->back().last_row = row;
    } else {
      ++row;
    }
  }
  return Status::Ok();
}

}  // namespace survey
