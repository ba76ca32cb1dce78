// The polyline rule of point files.
#include "common/polylines.h"

#include <string>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/point_file.h"
#include "common/reasons.h"
#include "common/sjis.h"

namespace survey {
namespace {

// Used only by the fallback of LineTypeOf; the fast path there reads the two digits directly.
constexpr size_t kLineTypeChars = 2;  // the line type: the first two characters of a code
constexpr size_t kRunKeyChars = 4;    // rows of one run share the first four characters

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first `count` characters of `text`.
std::string_view FirstChars(std::string_view text, size_t count) {
  // Counts leading ASCII bytes, one character each. When `count` is reached or the text ends
  // first, that prefix is the answer: "3101A" with 4 gives "3101". Once a byte of 0x80 or more
  // comes first, the whole count is left to SjisFirstChars.
  size_t i = 0;
  while (i < count && i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == count || i == text.size()) return text.substr(0, i);
  return SjisFirstChars(text, count);
}

// Turns the visitor calls into row ranges. RunStarts comes before Row of the run's first row, so
// `row_` still holds the row before it. RunEnds comes before Row of the next row, or after the
// last row, so `row_` is then the run's last row. Rows 3..5 give {3, 5}.
class RunCollector : public PolylineRowVisitor {
 public:
  explicit RunCollector(std::vector<PolylineRun>* runs) : runs_(runs) {}
  void RunStarts(int16_t) override { runs_->push_back({row_ + 1, row_ + 1}); }
  void Row(int32_t row, std::string_view, std::string_view) override { row_ = row; }
  void RunEnds() override { runs_->back().last_row = row_; }

 private:
  std::vector<PolylineRun>* runs_;
  int32_t row_ = 0;
};

}  // namespace

std::optional<int16_t> LineTypeOf(std::string_view code) {
  // Two ASCII digits are read directly ("31A" gives 31). Anything else, including a code shorter
  // than two bytes, goes through ParseInt16 of its first two characters.
  if (code.size() >= 2 && IsDigit(code[0]) && IsDigit(code[1])) {
    return static_cast<int16_t>((code[0] - '0') * 10 + (code[1] - '0'));
  }
  return ParseInt16(SjisFirstChars(code, kLineTypeChars));
}

Status WalkPolylineRows(LineReader* lines, std::string_view label, bool polylines,
                        PolylineRowVisitor* visitor) {
  std::string_view line;
  std::string scratch;
  Status failure;
  int32_t rows = 0;
  int32_t runs = 0;
  bool too_many = false;
  std::string previous_key;  // row 0 has an empty code
  bool previous_in_run = false;
  while (lines->Next(&line)) {
    // Tested before counting, so the first line after row 32766 is the first one not taken as a
    // row.
    if (rows == kMaxRows) {  // one row too many: reported below
      too_many = true;
      break;
    }
    ++rows;
    std::string_view code;
    if (const int bad = CheckPointLine(line, &code, &scratch); bad >= 0) {
      failure = PointLineNumberFailure(label, rows, line, bad);
      break;
    }
    const std::optional<int16_t> line_type = LineTypeOf(code);
    if (!line_type) {
      failure = LineError(label, rows,
                          "点種 \"" + Cp932ToUtf8Lossy(code) +
                              "\" が結線番号（先頭 2 文字の数字）で始まっていません");
      break;
    }
    const std::string_view key = FirstChars(code, kRunKeyChars);
    const bool in_run = polylines && IsPolylineType(*line_type);
    // A run ends whenever the four-character key changes, even when the line type stays the same:
    // codes 3101, 3101, 3102 give runs of rows 1-2 and 3. An empty code fails above, so the first
    // row's key always differs from the empty starting key.
    const bool new_key = key != previous_key;
    // The end of the old run is told before the start of the new one, and both come before the row
    // itself.
    if (previous_in_run && new_key) visitor->RunEnds();
    if (in_run && new_key) {
      ++runs;
      visitor->RunStarts(*line_type);
    }
    visitor->Row(rows, line, code);
    // Copied because `key` views the current line.
    if (new_key) previous_key.assign(key);
    previous_in_run = in_run;
  }
  // After a failure or an overflow, the open run gets no RunEnds.
  if (previous_in_run && failure.ok() && !too_many) visitor->RunEnds();

  // More rows than a table holds is the first failure, whatever the rows hold: the lines
  // after a failure are still counted.
  if (too_many || !failure.ok()) {
    // Read to the end so that lines() counts the whole file.
    while (lines->Next(&line)) {
    }
  }
  if (!lines->status().ok()) return lines->status();
  // The order of the checks sets which failure is reported: a read error first, then too many
  // rows, then a bad row, then the size of the output.
  if (lines->lines() > kMaxRows) {
    return TooManyRows(label, lines->lines(), kMaxRows);
  }
  if (!failure.ok()) return failure;
  // Each run adds a SOL and an EOL line. For example, 32760 rows in 4 runs give 32768 lines, which
  // is more than kMaxRows.
  const int64_t output_lines = static_cast<int64_t>(rows) + 2 * static_cast<int64_t>(runs);
  if (output_lines > kMaxRows) {
    return Status::Error(std::string(label) + ": " + std::to_string(rows) + " 行と連続線 " +
                         std::to_string(runs) + " 本で出力が " + std::to_string(output_lines) +
                         " 行になります。書けるのは " + std::to_string(kMaxRows) +
                         " 行までです。ファイルを分けてください");
  }
  return Status::Ok();
}

Status FindPolylineRuns(std::string_view data, std::string_view label, bool polylines,
                        std::vector<PolylineRun>* runs) {
  runs->clear();
  TextSource source(data);
  LineReader lines(&source, label);
  RunCollector collector(runs);
  return WalkPolylineRows(&lines, label, polylines, &collector);
}

}  // namespace survey
