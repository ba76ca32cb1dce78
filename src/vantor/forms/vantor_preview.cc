// The preview of a file in Vantor's file chooser.
#include "vantor/forms/vantor_preview.h"

#include <vector>

#include "common/point_file.h"
#include "common/polylines.h"
#include "vantor/input_kinds.h"

namespace survey {

std::string NoPolylinesNote(std::string_view reason) {
  // The reason follows a fixed Japanese prefix, as the file's other user texts do.
  return "連続線は描けません: " + std::string(reason);
}

PreviewPicture VantorPreview(const VantorSettings& settings, std::string_view path) {
  PreviewPicture picture;
  std::string data;
  bool capped = false;
  // When StartPreview declines, the picture goes back just as StartPreview filled it.
  if (!StartPreview(path, &picture, &data, &capped)) return picture;
  std::string point_text;
  // The input kind chosen by the path's extension turns the file into point-file text, using the
  // current settings.
  if (Status s = VantorInputKindOf(path).preview(data, picture.file_name, settings, &point_text);
      !s.ok()) {
    picture.reason = s.reason();
    return picture;
  }
  if (Status s = SetPreviewPoints(point_text, picture.file_name, &picture); !s.ok()) {
    // Points are cleared, so a failed read shows only the reason and no partial set.
    picture.points.clear();
    picture.reason = s.reason();
    return picture;
  }
  if (capped) picture.notes.push_back(CappedNote(picture.points.size()));
  std::vector<PolylineRun> runs;
  // A failure here keeps the points: they show without lines, with a note.
  if (Status s = FindPolylineRuns(point_text, picture.file_name, true, &runs); !s.ok()) {
    picture.notes.push_back(NoPolylinesNote(s.reason()));
    return picture;
  }
  for (const PolylineRun& run : runs) {
    // Run rows count from 1 and picture indexes from 0. For example, rows 3 to 5 become points 2
    // to 4.
    picture.runs.push_back(
        {static_cast<size_t>(run.first_row - 1), static_cast<size_t>(run.last_row - 1)});
  }
  return picture;
}

}  // namespace survey
