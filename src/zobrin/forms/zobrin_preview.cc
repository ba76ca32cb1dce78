// The preview of a point file in Zobrin's file chooser.
#include "zobrin/forms/zobrin_preview.h"

#include <string>
#include <vector>

#include "common/polylines.h"

namespace survey {

PreviewPicture ZobrinPreview(const ZobrinSettings& settings, std::string_view path) {
  PreviewPicture picture;
  std::string data;
  bool capped = false;
  // When StartPreview declines, the picture is returned as StartPreview left it, and the data is
  // never parsed.
  if (!StartPreview(path, &picture, &data, &capped)) return picture;
  const bool polylines = DrawsPolylines(settings.pfox_mode);
  std::vector<PolylineRun> runs;
  // Points are set only after the runs are found, so a failure in either step yields a single
  // reason.
  Status status = FindPolylineRuns(data, picture.file_name, polylines, &runs);
  if (status.ok()) status = SetPreviewPoints(data, picture.file_name, &picture);
  if (!status.ok()) {
    // Points are cleared so that a failed preview shows only its reason, not partial points.
    picture.points.clear();
    picture.reason = status.reason();
    return picture;
  }
  for (const PolylineRun& run : runs) {
    // Run rows are 1-based and are shifted to 0-based indices. For example, rows 1 to 4 become {0,
    // 3}.
    picture.runs.push_back(
        {static_cast<size_t>(run.first_row - 1), static_cast<size_t>(run.last_row - 1)});
  }
  // The capped note reports how many points were kept.
  if (capped) picture.notes.push_back(CappedNote(picture.points.size()));
  if (!polylines) picture.notes.emplace_back(kNoPolylinesNote);
  return picture;
}

}  // namespace survey
