// The preview of a file beside the file chooser: its picture and its layout.
#include "common/preview/preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/text_file.h"

namespace survey {
namespace {

// Three decimals, as the extent lines show them: 12.3456 gives "12.346".
std::string Fixed3(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// The byte length of the UTF-8 character that starts with `lead`.
size_t Utf8Length(unsigned char lead) {
  // A continuation byte or an invalid lead counts as one byte, so a scan always moves forward.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Cells of the UTF-8 character at `text[pos]` of `length` bytes.
int CharCells(std::string_view text, size_t pos, size_t length) {
  // A one-byte character, including a stray byte, takes one cell. The callers clamp `length` to
  // the bytes left, so when it is 3, text[pos + 2] exists.
  if (length == 1) return 1;
  // Half-width katakana U+FF61..U+FF9F: EF BD A1..EF BD BF, EF BE 80..EF BE 9F.
  if (length == 3 && static_cast<unsigned char>(text[pos]) == 0xEF) {
    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
    const auto b2 = static_cast<unsigned char>(text[pos + 2]);
    if ((b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F)) return 1;
  }
  return 2;
}

// `text` broken into lines of at most `cells` cells (at least one character a line).
void AppendWrapped(std::string_view text, int cells, std::vector<std::string>* lines) {
  // A character that would overflow the line starts a new one, unless the line is still empty. So
  // a character wider than `cells` still gets a line of its own. With 4 cells, "あいう" gives "あい"
  // and "う". The last line is always pushed: an empty text gives one empty line, and a text ending
  // in '\n' gives an empty last line.
  std::string line;
  int used = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(text[pos])), text.size() - pos);
    if (text[pos] == '\n') {
      lines->push_back(std::exchange(line, {}));
      used = 0;
      ++pos;
      continue;
    }
    const int width = CharCells(text, pos, length);
    if (used > 0 && used + width > cells) {
      lines->push_back(std::exchange(line, {}));
      used = 0;
    }
    line.append(text.substr(pos, length));
    used += width;
    pos += length;
  }
  lines->push_back(std::move(line));
}

// Half-open boxes: two boxes that only touch at an edge do not overlap, and a box of zero width
// overlaps nothing.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The edges of `box` may lie on the edges of `area`.
bool Inside(const PixelRect& box, const PixelRect& area) {
  return box.left >= area.left && box.top >= area.top &&
         box.left + box.width <= area.left + area.width &&
         box.top + box.height <= area.top + area.height;
}

// Half-open, as in Overlaps: a point on the right or bottom edge lies outside.
bool Contains(const PixelRect& box, PixelPoint p) {
  return p.x >= box.left && p.x < box.left + box.width && p.y >= box.top &&
         p.y < box.top + box.height;
}

// Buckets of indexes by the grid cell of a place in `area`.
class Grid {
 public:
  // `cell_` is at least 1. The extra column and row keep the area's right and bottom edges inside
  // the grid: width 300 with cell 28 gives 11 columns. Column and Row clamp any position outside
  // the area to the edge cells, so every box maps to existing buckets.
  Grid(PixelRect area, int cell)
      : area_(area),
        cell_(std::max(cell, 1)),
        columns_(std::max(area.width / cell_ + 1, 1)),
        rows_(std::max(area.height / cell_ + 1, 1)),
        buckets_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

  // Calls `visit(index)` for every index stored in a cell that `box` touches, until it
  // returns true; returns whether one did.
  template <typename Visit>
  bool Any(const PixelRect& box, Visit visit) const {
    // An index stored in several touched cells is visited once for each of those cells.
    const int c0 = Column(box.left), c1 = Column(box.left + box.width - 1);
    const int r0 = Row(box.top), r1 = Row(box.top + box.height - 1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        for (size_t index : buckets_[Index(c, r)]) {
          if (visit(index)) return true;
        }
      }
    }
    return false;
  }
  void AddBox(const PixelRect& box, size_t index) {
    const int c0 = Column(box.left), c1 = Column(box.left + box.width - 1);
    const int r0 = Row(box.top), r1 = Row(box.top + box.height - 1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) buckets_[Index(c, r)].push_back(index);
    }
  }

 private:
  int Column(int x) const { return std::clamp((x - area_.left) / cell_, 0, columns_ - 1); }
  int Row(int y) const { return std::clamp((y - area_.top) / cell_, 0, rows_ - 1); }
  size_t Index(int c, int r) const {
    return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
  }

  PixelRect area_;
  int cell_;
  int columns_;
  int rows_;
  std::vector<std::vector<size_t>> buckets_;
};

}  // namespace

// A failing status call leaves the type unknown, which exists() reports as false, so any such
// failure reads as a missing file.
Status ReadPreviewBytes(std::string_view path, std::string* data, bool* capped) {
  data->clear();
  *capped = false;
  const std::filesystem::path fs_path = ToFsPath(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fs_path, error);
  const std::string name(path);
  if (!std::filesystem::exists(status)) {
    return Status::Error(name + ": ファイルがありません");
  }
  if (std::filesystem::is_directory(status)) return Status::Error(name + ": フォルダーです");
  // A pipe or a device could keep the window waiting: only plain files are read.
  if (!std::filesystem::is_regular_file(status)) {
    return Status::Error(name + ": 通常のファイルではありません");
  }
  std::ifstream in(fs_path, std::ios::binary);
  if (!in) return Status::Error(name + ": ファイルを開けません");
  // One byte past the limit is asked for so that a longer file can be told apart from one of
  // exactly kPreviewReadLimit bytes, which is read whole and not capped.
  data->resize(kPreviewReadLimit + 1);
  in.read(data->data(), static_cast<std::streamsize>(data->size()));
  // Only bad() counts as a failure; a short read of a smaller file sets eof and fail, and that is
  // expected.
  if (in.bad()) {
    data->clear();
    return Status::Error(name + ": ファイルを読めません");
  }
  data->resize(static_cast<size_t>(in.gcount()));
  if (data->size() > kPreviewReadLimit) {
    *capped = true;
    data->resize(kPreviewReadLimit);
    // Only whole lines: cut after the last line end within the limit.
    const size_t end = data->find_last_of("\r\n");
    data->resize(end == std::string::npos ? 0 : end + 1);
  }
  return Status::Ok();
}

std::string CappedNote(size_t lines_shown) {
  return "ファイルが大きいため、先頭の " + std::to_string(lines_shown) + " 行だけを表示しています";
}

// The outputs are reset first, so every return leaves no trace of an earlier preview. An empty
// path leaves file_name empty, which PreviewTextLines shows as no file. A read failure keeps the
// name, so the name is shown with the reason.
bool StartPreview(std::string_view path, PreviewPicture* picture, std::string* data, bool* capped) {
  *picture = PreviewPicture{};
  data->clear();
  *capped = false;
  if (path.empty()) return false;
  picture->file_name = FromFsPath(ToFsPath(path).filename());
  if (Status s = ReadPreviewBytes(path, data, capped); !s.ok()) {
    picture->reason = s.reason();
    return false;
  }
  return true;
}

Status SetPreviewPoints(std::string_view point_text, std::string_view label,
                        PreviewPicture* picture) {
  PointTable table;
  // Rows 1..rows are every line of the text. More rows than a table holds make ReadPointLines
  // fail.
  const int32_t rows = CountLinesIn(point_text);
  if (Status s = ReadPointLines(point_text, label, 1, rows, &table); !s.ok()) return s;
  // Cleared only after a successful read: on failure, the picture keeps whatever points it had.
  picture->points.clear();
  picture->points.reserve(static_cast<size_t>(rows));
  for (int32_t r = 1; r <= rows; ++r) {
    const PointRecord& record = table.row(r).record;
    PreviewPoint point;
    point.x = ParseNumber(record.x).value_or(0);
    point.y = ParseNumber(record.y).value_or(0);
    point.name = record.name;
    picture->points.push_back(std::move(point));
  }
  return Status::Ok();
}

PreviewExtent ExtentOf(const std::vector<PreviewPoint>& points) {
  if (points.empty()) return PreviewExtent{};
  // Starts from the first point so that every bound begins at a real value rather than zero.
  PreviewExtent extent{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const PreviewPoint& p : points) {
    extent.min_x = std::min(extent.min_x, p.x);
    extent.max_x = std::max(extent.max_x, p.x);
    extent.min_y = std::min(extent.min_y, p.y);
    extent.max_y = std::max(extent.max_y, p.y);
  }
  return extent;
}

std::vector<std::string> PreviewTextLines(const PreviewPicture& picture) {
  // The reason returns early, so an unreadable file shows neither counts nor notes.
  if (picture.file_name.empty()) return {std::string(kPreviewNoFileText)};
  std::vector<std::string> lines{picture.file_name};
  if (!picture.reason.empty()) {
    lines.emplace_back(kPreviewUnreadableText);
    lines.push_back(picture.reason);
    return lines;
  }
  lines.push_back("点数 " + std::to_string(picture.points.size()) + "　連続線 " +
                  std::to_string(picture.runs.size()));
  if (!picture.points.empty()) {
    const PreviewExtent e = ExtentOf(picture.points);
    lines.push_back("X " + Fixed3(e.min_x) + " ～ " + Fixed3(e.max_x));
    lines.push_back("Y " + Fixed3(e.min_y) + " ～ " + Fixed3(e.max_y));
  }
  lines.insert(lines.end(), picture.notes.begin(), picture.notes.end());
  return lines;
}

// Uses the same cell rules as AppendWrapped, so a width measured here matches where wrapping
// breaks.
int TextCells(std::string_view utf8) {
  int cells = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
    cells += CharCells(utf8, pos, length);
    pos += length;
  }
  return cells;
}

PreviewLayout LayOutPreview(const PreviewPicture& picture, PixelRect area, TextMetrics metrics) {
  PreviewLayout layout;
  // Clamped to at least 1 pixel to keep the divisions below from dividing by zero.
  const int half_width = std::max(metrics.half_width, 1);
  const int line_height = std::max(metrics.line_height, 1);
  for (const std::string& line : PreviewTextLines(picture)) {
    AppendWrapped(line, std::max(area.width / half_width, 1), &layout.text_lines);
  }
  const int text_height = static_cast<int>(layout.text_lines.size()) * line_height;
  // The plot sits below the wrapped text, with a margin of at least 4 pixels on each side. Its
  // size never goes below zero.
  const int margin = std::max(4, line_height / 2);
  layout.plot = {area.left + margin, area.top + text_height + margin,
                 std::max(area.width - 2 * margin, 0),
                 std::max(area.height - text_height - 2 * margin, 0)};
  if (!picture.readable() || picture.points.empty()) return layout;

  // Equal scale both ways; a direction without extent takes the other's scale.
  const PreviewExtent e = ExtentOf(picture.points);
  const double across = e.max_y - e.min_y;  // Y: to the right
  const double up = e.max_x - e.min_x;      // X: upwards
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // The smaller scale makes the extent fit both ways: a plot of 400×300 pixels with 100 m across
  // and 50 m up gives 4 and 6, so 4. When both extents are zero (a single place), the infinite
  // scale becomes 0 and every point is drawn at the plot's middle.
  const double scale_across = across > 0 ? layout.plot.width / across : kNone;
  const double scale_up = up > 0 ? layout.plot.height / up : kNone;
  const double scale = std::min(scale_across, scale_up);
  layout.pixels_per_unit = std::isfinite(scale) ? scale : 0;
  const double centre_y = (e.min_y + e.max_y) / 2;
  const double centre_x = (e.min_x + e.max_x) / 2;
  const double middle_h = layout.plot.left + layout.plot.width / 2.0;
  const double middle_v = layout.plot.top + layout.plot.height / 2.0;
  layout.points.reserve(picture.points.size());
  for (const PreviewPoint& p : picture.points) {
    // Screen y grows downwards, so X is subtracted so that it runs upwards.
    layout.points.push_back(
        {static_cast<int>(std::lround(middle_h + (p.y - centre_y) * layout.pixels_per_unit)),
         static_cast<int>(std::lround(middle_v - (p.x - centre_x) * layout.pixels_per_unit))});
  }
  for (const PreviewRun& run : picture.runs) {
    // A run with reversed or out-of-range indexes is left out rather than drawn.
    if (run.first > run.last || run.last >= layout.points.size()) continue;
    layout.polylines.emplace_back(
        layout.points.begin() + static_cast<std::ptrdiff_t>(run.first),
        layout.points.begin() + static_cast<std::ptrdiff_t>(run.last) + 1);
  }

  // Names: right of the point, else left of it, inside the area below the text, over
  // no other name and no point.
  const PixelRect names_area{area.left, area.top + text_height, area.width,
                             std::max(area.height - text_height, 0)};
  // Each point is stored as a 1×1 box, so it falls in exactly one cell.
  Grid point_grid(area, line_height * 2);
  for (size_t i = 0; i < layout.points.size(); ++i) {
    point_grid.AddBox({layout.points[i].x, layout.points[i].y, 1, 1}, i);
  }
  Grid name_grid(area, line_height * 2);
  std::vector<PixelRect> placed;
  // A point drawn where an earlier point of the same name stands (a parcel's vertex beside
  // the point it repeats, a run's closing point) is named once.
  std::set<std::tuple<int, int, std::string_view>> named;
  constexpr int kGap = 3;
  for (size_t i = 0; i < picture.points.size(); ++i) {
    const std::string& name = picture.points[i].name;
    if (name.empty()) continue;
    if (!named.emplace(layout.points[i].x, layout.points[i].y, name).second) continue;
    // A code page 932 byte is one cell of the monospaced font.
    const int width = static_cast<int>(name.size()) * half_width;
    const PixelPoint at = layout.points[i];
    // Both boxes are centred vertically on the point and stand kGap pixels from it. For a point at
    // (100, 50) with a 5-byte name, a half width of 7 and a line height of 14, the right box is
    // {103, 43, 35, 14} and the left box is {62, 43, 35, 14}.
    const PixelRect candidates[2] = {
        {at.x + kGap, at.y - line_height / 2, width, line_height},
        {at.x - kGap - width, at.y - line_height / 2, width, line_height}};
    for (const PixelRect& box : candidates) {
      if (!Inside(box, names_area)) continue;
      // The indexes in `name_grid` are positions in `placed`, which AddBox below keeps in step.
      if (name_grid.Any(box, [&](size_t k) { return Overlaps(box, placed[k]); })) continue;
      if (point_grid.Any(box, [&](size_t k) { return Contains(box, layout.points[k]); })) continue;
      name_grid.AddBox(box, placed.size());
      placed.push_back(box);
      layout.names.push_back({box, Cp932ToUtf8Lossy(name)});
      break;
    }
  }
  return layout;
}

}  // namespace survey
