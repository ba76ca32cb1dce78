// SIMA files read into points and parcels, and written as point-file lines.
#include "vantor/sima_reader.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/point_file.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "vantor/csv_to_points.h"

namespace survey {
namespace {


// The kinds of problems, as a failure counts the lines not told in full.
constexpr std::string_view kNumberKind = "数値でない座標";
constexpr std::string_view kSameNumberKind = "座標の違う同じ点番号";
constexpr std::string_view kUnclosedKind = "閉じていない区画";
constexpr std::string_view kVertexKind = "ファイルにない構成点";
constexpr std::string_view kNoPointKind = "座標のないファイル";
constexpr std::string_view kUnwritableKind = "Shift_JIS にない文字";
// Each kind is the key that FailureList::Add groups problems under. ReadSima chooses between the
// last two by whether the line holds a byte that is not UTF-8.
constexpr std::string_view kBadByteKind = "UTF-8 として読めないバイト";

// A value shown in a reason is cut to this many bytes.
constexpr size_t kShownValueBytes = 40;

// A code page 932 value as a reason shows it: decoded, cut when long.
std::string Shown(std::string_view cp932) {
  // Values of up to 40 bytes are shown whole. Longer ones are cut by SjisWholeCharsInBytes and end
  // in an ellipsis, so the reader can see the value was cut.
  if (cp932.size() <= kShownValueBytes) return Cp932ToUtf8Lossy(cp932);
  return Cp932ToUtf8Lossy(SjisWholeCharsInBytes(cp932, 1, kShownValueBytes)) + "…";
}

// The items of one record: split at every comma (a comma is never the second byte of a
// code page 932 character), each trimmed of spaces.
void SplitRecord(std::string_view line, std::vector<std::string_view>* items) {
  // Example: "A01, 1 ,P1,," gives {"A01", "1", "P1", "", ""}. An empty line gives one empty item,
  // so items->front() always exists.
  items->clear();
  size_t begin = 0;
  for (;;) {
    const size_t comma = line.find(',', begin);
    const size_t end = comma == std::string_view::npos ? line.size() : comma;
    items->push_back(TrimSjis(line.substr(begin, end - begin)));
    if (comma == std::string_view::npos) return;
    begin = comma + 1;
  }
}

// Item `k` of a record, empty where the record is shorter.
std::string_view Item(const std::vector<std::string_view>& items, size_t k) {
  return k < items.size() ? items[k] : std::string_view();
}

// The size test runs first, so AsciiUpper only sees items as long as the kind. The match ignores
// case, so "a01" counts as A01.
bool IsKind(std::string_view item, std::string_view kind) {
  return item.size() == kind.size() && AsciiUpper(item) == kind;
}

// The coordinates of a point as its point-file line holds them, for telling two A01s of one
// number apart.
struct Rounded {
  // Holds the texts after RoundNumberText, so two spellings that round to the same point-file text
  // count as the same coordinates.
  std::array<std::string, 3> xyz;
  bool operator==(const Rounded&) const = default;
};

class SimaReading {
 public:
  SimaReading(std::string_view label, SimaFile* file) : label_(label), file_(file) {}

  void Line(int64_t line_number, std::string_view line) {
    SplitRecord(line, &items_);
    // SplitRecord always yields at least one item, so items_[0] exists even for an empty line.
    const std::string_view kind = items_[0];
    // A line of nothing but spaces and commas is no record.
    if (std::all_of(items_.begin(), items_.end(),
                    [](std::string_view item) { return item.empty(); })) {
      return;
    }
    if (IsKind(kind, "A01")) {
      Point(line_number);
    } else if (IsKind(kind, "D00")) {
      OpenParcel(line_number);
    } else if (IsKind(kind, "B01") && open_) {
      Vertex(line_number);
    } else if (IsKind(kind, "D99") && open_) {
      CloseParcel();
    } else if (!IsKind(kind, "G00") && !IsKind(kind, "Z00") && !IsKind(kind, "Z01") &&
               !IsKind(kind, "A00") && !IsKind(kind, "A99")) {
      ++file_->records_not_read;
    }
  }

  void Problem(std::string_view kind, int64_t line_number, std::string reason) {
    file_->failures.Add(kind, line_number, std::move(reason));
  }

  // Ends the reading: the parcel left open, the vertices resolved, the file without points.
  void Finish() {
    // A parcel still open at the end is reported at its D00 and never added to parcels.
    if (open_) {
      Problem(kUnclosedKind, parcel_.line,
              AtLine(label_, parcel_.line) +
                  "区画（D00）が D99 で閉じないままファイルが終わっています");
      open_ = false;
    }
    for (SimaParcel& parcel : file_->parcels) {
      // Until this point each vertex holds an index into pending_. Here it is swapped for the
      // index of the point found by number or name. A vertex with no matching point keeps its
      // pending index, which is why WriteSimaPointLines expects a file read without problems.
      for (size_t& vertex : parcel.vertices) {
        const Pending& pending = pending_[vertex];
        const auto& index = pending.by_name ? by_name_ : by_number_;
        const auto found = index.find(pending.key);
        if (found != index.end()) {
          vertex = found->second;
          continue;
        }
        Problem(kVertexKind, pending.line,
                AtLine(label_, pending.line) +
                    (pending.by_name ? "構成点（B01）の点名「" : "構成点（B01）の点番号「") +
                    Shown(pending.key) + "」の点（A01）がファイルにありません");
      }
    }
    if (file_->points.empty()) {
      Problem(kNoPointKind, 0,
              std::string(label_) +
                  ": 座標（A01）の行がありません。SIMAファイルの座標データを確かめてください");
    }
  }

 private:
  // A vertex as its B01 names it, resolved once every point is known.
  struct Pending {
    int64_t line = 0;
    bool by_name = false;
    std::string key;
  };

  void Point(int64_t line_number) {
    SimaPoint point;
    point.line = line_number;
    // A blank number is kept as blank, and the name falls back to it when the name is blank too.
    point.number = Item(items_, 1);
    const std::string_view name = Item(items_, 2);
    point.name = name.empty() ? point.number : std::string(name);
    point.x = Item(items_, 3);
    point.y = Item(items_, 4);
    point.z = Item(items_, 5);
    point.z_blank = point.z.empty();

    Rounded rounded;
    bool numbers = true;
    const std::array<const std::string*, 3> values = {&point.x, &point.y, &point.z};
    static constexpr std::array<std::string_view, 3> kNames = {"X", "Y", "Z"};
    for (size_t k = 0; k < values.size(); ++k) {
      const std::string& value = *values[k];
      // A blank Z is compared as "0", matching the 0 that the point line gets. So A01s with a
      // blank Z and with Z 0 have the same coordinates.
      if (k == 2 && value.empty()) {
        rounded.xyz[k] = "0";
        continue;
      }
      // Each failing coordinate gets its own problem, and the loop goes on, so one line can report
      // a bad X and a bad Y together.
      if (!RoundNumberText(value, 3, &rounded.xyz[k])) {
        numbers = false;
        if (value.empty()) {
          Problem(kNumberKind, line_number,
                  AtLine(label_, line_number) + "座標（A01）の " + std::string(kNames[k]) +
                      " が空です。数値を入れてください");
        } else {
          Problem(kNumberKind, line_number,
                  AtLine(label_, line_number) + "座標（A01）の " + std::string(kNames[k]) + "「" +
                      Shown(value) + "」は数値ではありません" +
                      (k == 2 ? "。Z は空にするか数値を入れてください" : ""));
        }
        continue;
      }
      // kFieldWidths is indexed by point-file field, where field 0 is the name, hence k + 1 for X,
      // Y and Z.
      const size_t width = static_cast<size_t>(kFieldWidths.width[k + 1]);
      if (rounded.xyz[k].size() > width) {
        numbers = false;
        Problem(kNumberKind, line_number,
                AtLine(label_, line_number) + "座標（A01）の " + std::string(kNames[k]) + "「" +
                    Shown(value) + "」は点ファイルの欄（" + std::to_string(width) +
                    "桁）に収まりません");
      }
    }

    // The point is added even when its numbers fail, so this index stays aligned across rounded_,
    // valid_ and file_->points.
    const size_t index = file_->points.size();
    // Blank numbers are not indexed, so no B01 can reach such a point by number.
    if (!point.number.empty()) {
      // try_emplace keeps the first point of each number. A clash is reported only when both
      // points read as numbers and their rounded coordinates differ; a repeat with equal
      // coordinates is accepted, and vertices by that number resolve to the first point.
      const auto [at, added] = by_number_.try_emplace(point.number, index);
      if (!added && numbers && valid_[at->second] && rounded_[at->second] != rounded) {
        const SimaPoint& first = file_->points[at->second];
        Problem(kSameNumberKind, line_number,
                AtLine(label_, line_number) + "点番号「" + Shown(point.number) + "」は " +
                    std::to_string(first.line) +
                    " 行目にもあり、座標が違います。点番号を分けてください");
      }
    }
    // The name is never blank unless the number is too, because it falls back to the number. The
    // first point of each name is kept.
    by_name_.try_emplace(point.name, index);
    rounded_.push_back(std::move(rounded));
    valid_.push_back(numbers);
    file_->points.push_back(std::move(point));
  }

  void OpenParcel(int64_t line_number) {
    // The unclosed parcel is reported at its own D00, then discarded by the reset below.
    if (open_) {
      Problem(kUnclosedKind, parcel_.line,
              AtLine(label_, parcel_.line) + "区画（D00）が D99 で閉じないまま、" +
                  std::to_string(line_number) + " 行目で次の区画が始まっています");
    }
    open_ = true;
    parcel_ = SimaParcel();
    parcel_.line = line_number;
    parcel_.number = Item(items_, 1);
    parcel_.name = Item(items_, 2);
  }

  void Vertex(int64_t line_number) {
    const std::string_view number = Item(items_, 1);
    const std::string_view name = Item(items_, 2);
    if (number.empty() && name.empty()) {
      Problem(kVertexKind, line_number,
              AtLine(label_, line_number) + "構成点（B01）に点番号も点名もありません");
      return;
    }
    // The vertex stores the index its Pending entry is about to get; Finish replaces it with a
    // point index.
    parcel_.vertices.push_back(pending_.size());
    // By name only when the number is blank. Example: "B01,,P1" looks up the name P1, while
    // "B01,7,P1" looks up number 7 and ignores the name.
    pending_.push_back({line_number, number.empty(), std::string(number.empty() ? name : number)});
  }

  void CloseParcel() {
    open_ = false;
    // Counted once as not read, and left out of parcels.
    if (parcel_.vertices.empty()) {
      ++file_->records_not_read;  // a parcel without vertices draws nothing
      return;
    }
    // parcel_ is left moved-from here; the next OpenParcel reassigns it before use.
    file_->parcels.push_back(std::move(parcel_));
  }

  // label_ is only a view, so the caller's label must outlive the reading. file_ is not owned.
  std::string_view label_;
  SimaFile* file_;
  // These are views into the current line and hold only during Line. Everything kept past it is
  // copied into strings.
  std::vector<std::string_view> items_;
  std::vector<Rounded> rounded_;  // of each point
  std::vector<bool> valid_;       // whether each point's X, Y and Z read as numbers
  std::unordered_map<std::string, size_t> by_number_;  // the first point of each number
  std::unordered_map<std::string, size_t> by_name_;    // the first point of each name
  std::vector<Pending> pending_;  // every vertex; a parcel's vertices index it until Finish
  bool open_ = false;
  SimaParcel parcel_;
};

}  // namespace

Status ReadSima(std::string_view data, std::string_view label, SimaFile* file) {
  *file = SimaFile();
  // The encoding, by the rule of a field CSV.
  CsvEncoding encoding;
  // The encoding is decided over the whole text before any line is read, so every line is decoded
  // the same way.
  TextSource whole(data);
  if (Status status = DetectCsvEncoding(&whole, label, &encoding); !status.ok()) return status;
  const bool utf8 = encoding.utf8;
  const bool marked = encoding.marked;
  // The byte order mark is dropped so that it does not become part of the first record's kind.
  if (marked) data.remove_prefix(kUtf8ByteOrderMark.size());

  SimaReading reading(label, file);
  LineScanner lines(data);
  std::string_view line;
  std::string converted;
  int64_t line_number = 0;
  while (lines.Next(&line)) {
    ++line_number;
    if (utf8) {
      size_t failed_at = 0;
      // A line that fails conversion is reported and skipped, and reading goes on, so every
      // problem in the file is collected. If FirstInvalidUtf8 returns npos, the line is valid
      // UTF-8, so the failure must be a character that code page 932 lacks.
      if (Status status = Utf8ToCp932(line, &converted, &failed_at); !status.ok()) {
        reading.Problem(
            FirstInvalidUtf8(line) == std::string_view::npos ? kUnwritableKind : kBadByteKind,
            line_number,
            CsvUtf8Failure(label, line, failed_at, line_number, marked, status).reason());
        continue;
      }
      // converted is overwritten on the next line. This is fine because SimaReading copies
      // whatever it keeps from the line.
      line = converted;
    }
    reading.Line(line_number, line);
  }
  // Finish must come after the last line, because a B01 may name a point that appears on a later
  // line.
  reading.Finish();
  return file->failures.ToStatus(label);
}

Status WriteSimaPointLines(const SimaFile& file, std::string_view label,
                           std::string_view point_code, std::string_view parcel_line_type,
                           BlockWriter* out) {
  // The row total is worked out before anything is written, so nothing goes out when it is too
  // large. Example: a parcel with vertices {3, 4, 5} adds 4 rows; {3, 4, 5, 3} also adds 4,
  // because its closing vertex is already there.
  int64_t rows = static_cast<int64_t>(file.points.size());
  for (const SimaParcel& parcel : file.parcels) {
    const bool closed =
        parcel.vertices.size() > 1 && parcel.vertices.front() == parcel.vertices.back();
    rows += static_cast<int64_t>(parcel.vertices.size()) + (closed ? 0 : 1);
  }
  if (rows > kMaxRows) {
    return Status::Error(std::string(label) + ": 点 " + std::to_string(file.points.size()) +
                         " 個と区画 " + std::to_string(file.parcels.size()) + " 個で点ファイルが " +
                         std::to_string(rows) + " 行になります。書けるのは " +
                         std::to_string(kMaxRows) + " 行までです。ファイルを分けてください");
  }

  int32_t row = 0;
  char line[kPointLineBytes + 2];
  // The CR LF at the end is set once; for each row, PutPointLine fills the kPointLineBytes in
  // front of it.
  line[kPointLineBytes] = '\r';
  line[kPointLineBytes + 1] = '\n';
  const auto put = [&](const SimaPoint& point, std::string_view code) {
    ++row;
    // Views only: a blank Z is the literal "0", not a string made for the line.
    const std::string_view z = point.z_blank ? std::string_view("0") : std::string_view(point.z);
    const std::array<std::string_view, 6> fields = {
        CsvFieldText(point.name, 0), point.x, point.y, z, code, CsvFieldText(point.number, 5)};
    if (Status status = PutPointLine(row, fields, line); !status.ok()) {
      // The failure names the point's line in the SIMA file, not the output row.
      return status.WithContext(AtLine(label, point.line));
    }
    out->Append(std::string_view(line, sizeof(line)));
    return Status::Ok();
  };

  for (const SimaPoint& point : file.points) {
    if (Status status = put(point, point_code); !status.ok()) return status;
  }
  std::string code;
  for (size_t p = 0; p < file.parcels.size(); ++p) {
    const SimaParcel& parcel = file.parcels[p];
    // Example: parcel 0 gets the type plus "01", parcel 1 gets "02" and parcel 2 gets "01" again.
    // Neighbouring parcels never share a code, so they stay separate polylines.
    code.assign(parcel_line_type).append(p % 2 == 0 ? "01" : "02");
    for (const size_t vertex : parcel.vertices) {
      if (Status status = put(file.points[vertex], code); !status.ok()) return status;
    }
    const bool closed =
        parcel.vertices.size() > 1 && parcel.vertices.front() == parcel.vertices.back();
    // An open ring is closed by repeating its first vertex, as the row count above allowed for.
    if (!closed) {
      if (Status status = put(file.points[parcel.vertices.front()], code); !status.ok()) {
        return status;
      }
    }
  }
  return Status::Ok();
}

Status ConvertSimaToPointText(std::string_view data, std::string_view label,
                              std::string_view point_code, std::string_view parcel_line_type,
                              std::string* text, SimaFile* file) {
  text->clear();
  SimaFile own;
  // own holds the reading when the caller passes no file.
  SimaFile* read = file != nullptr ? file : &own;
  if (Status status = ReadSima(data, label, read); !status.ok()) return status;
  TextSink sink(text);
  Status status;
  {
    // The writer lives only in this block, so it is gone before the status is checked and text is
    // cleared.
    BlockWriter writer(&sink);
    status = WriteSimaPointLines(*read, label, point_code, parcel_line_type, &writer);
  }
  if (!status.ok()) text->clear();
  return status;
}

}  // namespace survey
