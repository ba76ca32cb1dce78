// Point file to SIMA: distinct points, then the polyline runs as parcels.
#include "vantor/sima_writer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/point_file.h"
#include "common/polylines.h"
#include "common/reading_report.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "vantor/sima_reader.h"

namespace survey {
namespace {

// The section comments, code page 932: 座標データ and 区画データ.
constexpr std::string_view kPointsComment = "\x8D\xC0\x95\x57\x83\x66\x81\x5B\x83\x5E";
// Written as the Z00 comment before the D00 records, just as kPointsComment comes before the A01
// records.
constexpr std::string_view kParcelsComment = "\x8B\xE6\x89\xE6\x83\x66\x81\x5B\x83\x5E";

// Rows of one polyline run share the first four characters of their codes.
constexpr size_t kRunKeyChars = 4;

// One per distinct name, X, Y and Z. Its remark comes from the first row that brought it in.
struct DistinctPoint {
  std::string name;
  std::array<std::string, 3> xyz;
  std::string remark;
};

// Digits only: "007" passes, while "-1", "1.0" and "" fail.
bool IsWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

Status ConvertPointTextToSima(std::string_view data, std::string_view label,
                              std::string_view base_name, std::string* sima) {
  sima->clear();
  FailureList problems;
  std::string base;
  // A name that cannot be converted is recorded and reading goes on, so it is reported together
  // with every line problem.
  if (Status status = Utf8ToCp932(base_name, &base); !status.ok()) {
    problems.Add("書けないファイル名", 0,
                 std::string(label) + ": ファイル名「" + std::string(base_name) +
                     "」を SIMA ファイルに書けません（" + status.reason() + "）");
  }

  std::vector<DistinctPoint> points;
  std::unordered_map<std::string, size_t> point_of;  // name, X, Y and Z joined by line ends
  std::vector<std::vector<size_t>> runs;             // the points of each run's rows
  std::string previous_key;
  bool previous_in_run = false;

  LineScanner lines(data);
  std::string_view line;
  int64_t line_number = 0;
  std::array<std::string, 3> numbers;
  std::array<std::string_view, 6> fields;
  std::string key;
  while (lines.Next(&line)) {
    ++line_number;
    if (line_number > kMaxRows) continue;  // counted, reported below
    if (const int bad = SplitPointLine(line, &numbers, &fields); bad >= 0) {
      problems.Add("数値でない座標", line_number,
                   PointLineNumberFailure(label, line_number, line, bad).reason());
      // A bad line ends any open run, so the rows on either side of it are never joined.
      previous_in_run = false;
      continue;
    }
    if (fields[0].find(',') != std::string_view::npos) {
      problems.Add("コンマのある点名", line_number,
                   AtLine(label, line_number) + "点名「" + Cp932ToUtf8Lossy(fields[0]) +
                       "」にコンマ（,）があります。SIMA ファイルの項目にはコンマを書けないので、"
                       "点名を直してください");
    }
    // The fields come from one line and hold no line ends, so joining them with "\n" gives a key
    // that only equal fields share. Rows with the same name and coordinates but a different code
    // or remark become one point.
    key.assign(fields[0]).append("\n").append(fields[1]).append("\n").append(fields[2]);
    key.append("\n").append(fields[3]);
    const auto [at, added] = point_of.try_emplace(key, points.size());
    if (added) {
      points.push_back({std::string(fields[0]),
                        {std::string(fields[1]), std::string(fields[2]), std::string(fields[3])},
                        std::string(fields[5])});
    }
    const size_t point = at->second;

    // The polyline rule, as Zobrin joins rows.
    const std::string_view code = fields[4];
    const std::optional<int16_t> line_type = LineTypeOf(code);
    const bool in_run = line_type.has_value() && IsPolylineType(*line_type);
    const std::string_view run_key = SjisFirstChars(code, kRunKeyChars);
    // A new run starts at a polyline row that follows a non-polyline row, or whose code's first
    // four characters differ from the row before. Consecutive polyline rows whose codes match in
    // those four characters join one run.
    if (in_run && (!previous_in_run || run_key != previous_key)) runs.emplace_back();
    if (in_run) runs.back().push_back(point);
    // The key is stored on every row. For a non-run row it is never compared, because
    // previous_in_run is false.
    previous_key.assign(run_key);
    previous_in_run = in_run;
  }
  if (line_number > kMaxRows) {
    problems.Add("多すぎる行", 0, TooManyRows(label, line_number, kMaxRows).reason());
  }
  // Every problem is reported at once, and nothing is written.
  if (Status status = problems.ToStatus(label); !status.ok()) return status;

  // The numbers: the remarks when they are whole numbers, one for each point; else 1, 2, 3 ...
  bool remarks = true;
  {
    std::unordered_map<std::string_view, size_t> seen;
    for (const DistinctPoint& point : points) {
      // Remarks are used only if every point has a distinct whole-number remark. Example: remarks
      // "1", "2", "2" repeat, so the points are numbered 1, 2, 3 by position.
      if (!IsWholeNumber(point.remark) || !seen.try_emplace(point.remark, 0).second) {
        remarks = false;
        break;
      }
    }
  }
  const auto number_of = [&](size_t point) {
    return remarks ? points[point].remark : std::to_string(point + 1);
  };

  std::string out;
  AppendLine("G00,01," + base + ",", &out);
  AppendLine("Z00," + std::string(kPointsComment) + ",", &out);
  AppendLine("A00,", &out);
  for (size_t p = 0; p < points.size(); ++p) {
    const DistinctPoint& point = points[p];
    AppendLine("A01," + number_of(p) + "," + point.name + "," + point.xyz[0] + "," + point.xyz[1] +
                   "," + point.xyz[2] + ",",
               &out);
  }
  AppendLine("A99,", &out);
  // The parcel section is written only when some row was in a polyline run.
  if (!runs.empty()) {
    AppendLine("Z00," + std::string(kParcelsComment) + ",", &out);
    for (size_t k = 0; k < runs.size(); ++k) {
      const std::vector<size_t>& run = runs[k];
      const std::string parcel = std::to_string(k + 1);
      AppendLine("D00," + parcel + "," + parcel + ",", &out);
      size_t vertices = run.size();
      // A run that ends on its first point drops that repeat. When the file is read back,
      // WriteSimaPointLines adds the first vertex again, so the ring stays closed.
      if (vertices > 1 && run.back() == run.front()) --vertices;  // the closing repeat
      for (size_t v = 0; v < vertices; ++v) {
        // Each B01 carries both number and name; ReadSima resolves it by the number, which is
        // never blank here.
        AppendLine("B01," + number_of(run[v]) + "," + points[run[v]].name + ",", &out);
      }
      AppendLine("D99,", &out);
    }
  }
  *sima = std::move(out);
  return Status::Ok();
}

}  // namespace survey
