// The preview of a file beside the file chooser, free of any toolkit: the points and
// polylines a file holds, their extent and counts, or why the file cannot be read
// (PreviewPicture); and how that picture fits a rectangle of pixels, X upwards and Y
// to the right as Japanese plane coordinates run, with the point names that fit
// without covering each other or another point (PreviewLayout). Each front end only
// paints a PreviewLayout. Nothing here writes a file.
#ifndef SURVEY_COMMON_PREVIEW_PREVIEW_H_
#define SURVEY_COMMON_PREVIEW_PREVIEW_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// The most bytes a preview reads of one file: more than the largest point file a
// conversion takes (32 766 lines of 118 bytes). Of a longer file only the lines within
// the first kPreviewReadLimit bytes are shown, and the preview says so. The reading
// therefore takes a bounded time on the window thread, whatever file is chosen.
inline constexpr size_t kPreviewReadLimit = size_t{4} << 20;

// One point as the preview draws it.
struct PreviewPoint {
  double x = 0;      // X: northwards, drawn upwards
  double y = 0;      // Y: eastwards, drawn to the right
  std::string name;  // point name, code page 932 as the file holds it
};

// A polyline: the points first..last (indexes into PreviewPicture::points).
struct PreviewRun {
  size_t first = 0;
  size_t last = 0;
  bool operator==(const PreviewRun&) const = default;
};

// The smallest rectangle of plane coordinates that holds every point.
struct PreviewExtent {
  double min_x = 0;
  double max_x = 0;
  double min_y = 0;
  double max_y = 0;
  bool operator==(const PreviewExtent&) const = default;
};

// What the preview of one file shows.
struct PreviewPicture {
  std::string file_name;  // UTF-8, without its folder; empty: no file is chosen
  std::string reason;     // UTF-8; not empty: the file cannot be shown, and why
  std::vector<PreviewPoint> points;
  std::vector<PreviewRun> runs;
  std::vector<std::string> notes;  // UTF-8, one line each: what else the user should know

  // True when there are points to draw (a file was read, with or without points).
  bool readable() const { return !file_name.empty() && reason.empty(); }
};

// The text shown while no file is chosen.
inline constexpr std::string_view kPreviewNoFileText = "ファイルを選ぶと点の配置を表示します。";
// The heading of the reason a file cannot be shown.
inline constexpr std::string_view kPreviewUnreadableText = "表示できません。";

// Reads the file at `path` (UTF-8) for a preview: the whole file when it holds at most
// kPreviewReadLimit bytes; otherwise its lines within the first kPreviewReadLimit bytes,
// with `*capped` set. The file is opened for reading only. Fails, with the reason, when
// it cannot be opened or read (a missing file), and for anything but a plain file (a
// folder; a pipe or a device, which could keep the window waiting).
Status ReadPreviewBytes(std::string_view path, std::string* data, bool* capped);

// The note of a preview that shows only the first lines of a longer file.
std::string CappedNote(size_t lines_shown);

// The first step of every preview: names `picture` after the file at `path` (UTF-8)
// and reads it into `data` (ReadPreviewBytes). Returns false, with the picture's
// reason set, when the file cannot be read; an empty path gives the picture of no
// file and false.
bool StartPreview(std::string_view path, PreviewPicture* picture, std::string* data, bool* capped);

// Sets the points of `picture` from the point-file text `point_text` (code page 932
// lines; `label` names the file in reasons): each line a point, its X, Y and name as
// the point-file reader takes them. Fails as ReadPointLines fails (a line whose X, Y or
// Z is not a number, more rows than a point file holds), naming the line.
Status SetPreviewPoints(std::string_view point_text, std::string_view label,
                        PreviewPicture* picture);

// The extent of the points; all zero without points.
PreviewExtent ExtentOf(const std::vector<PreviewPoint>& points);

// The lines of text the preview shows above its picture (UTF-8): the file's name, the
// counts ("点数 12　連続線 3") and the extent of X and Y, then the notes; for a file
// that cannot be shown, its name, kPreviewUnreadableText and the reason; without a
// file, kPreviewNoFileText.
std::vector<std::string> PreviewTextLines(const PreviewPicture& picture);

// A rectangle and a place in pixels of the drawing area, y downwards.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};
struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The front end's text font in pixels: the advance of one half-width character (the
// font is monospaced, a full-width character takes two) and the height of a line.
struct TextMetrics {
  int half_width = 7;
  int line_height = 14;
};

// A point name placed beside its point: the box its text fills, and the text (UTF-8).
struct PlacedName {
  PixelRect box;
  std::string text;
};

// The picture of a PreviewPicture in a drawing area, ready to paint.
struct PreviewLayout {
  // The text lines, wrapped to the area's width; line i stands at the area's left,
  // i × line_height below its top.
  std::vector<std::string> text_lines;
  PixelRect plot;                                  // where the points are drawn
  std::vector<PixelPoint> points;                  // one per point of the picture
  std::vector<std::vector<PixelPoint>> polylines;  // one per run
  std::vector<PlacedName> names;                   // the names that fit
  double pixels_per_unit = 0;                      // the scale: pixels per metre
};

// Lays `picture` out in `area`: the text lines at the top, the points below them,
// scaled alike in both directions so that the extent fills the rest of the area with a
// margin, centred, X upwards and Y to the right. A name is placed right of its point,
// else left of it, where its box stays inside the area and covers no name already
// placed and no point; names are tried in the order of the points.
PreviewLayout LayOutPreview(const PreviewPicture& picture, PixelRect area, TextMetrics metrics);

// The width of a UTF-8 text in half-width character cells: one for ASCII and half-width
// katakana, two for any other character.
int TextCells(std::string_view utf8);

}  // namespace survey

#endif  // SURVEY_COMMON_PREVIEW_PREVIEW_H_
