// What only the tests use of the point file.
#include "support/point_file_support.h"

#include <algorithm>
#include <array>
#include <climits>

#include "common/file_blocks.h"
#include "common/text_file.h"

namespace survey {

// Drains a LineReader over the file and takes its line count. A file that cannot be opened gives
// 0, and a count above INT32_MAX is clamped to it.
int32_t CountLines(std::string_view path) {
  FileSource source;
  if (!source.Open(path).ok()) return 0;
  LineReader lines(&source, path);
  std::string_view line;
  while (lines.Next(&line)) {
  }
  // A read that fails part-way counts the lines reached.
  return static_cast<int32_t>(std::min<int64_t>(lines.lines(), INT32_MAX));
}

Status ReadPointFile(std::string_view path, int32_t first, int32_t last, PointTable* table) {
  // Past kMaxRows the file is not read at all: ReadPointLines gets empty text and decides the
  // outcome from the range alone.
  if (last > kMaxRows) return ReadPointLines({}, path, first, last, table);
  std::string data;
  if (Status status = ReadWholeFile(path, &data); !status.ok()) return status;
  return ReadPointLines(data, path, first, last, table);
}

Status FormatPointRecords(int32_t first, int32_t last, PointTable* table) {
  // Only a non-empty range is checked. For example, first 3 and last 2 skip the loop and return
  // Ok.
  if (last >= first && (first < 1 || last > table->last_row())) {
    return Status::Error(std::to_string(first) + "～" + std::to_string(last) +
                         " 件目は表にありません（1～" + std::to_string(table->last_row()) +
                         " 件）");
  }
  for (int32_t r = first; r <= last; ++r) {
    PointRow& row = table->row(r);
    PointRecord& record = row.record;
    // For example, row 7 with no name is given the name "7", and the record keeps it.
    if (record.name.empty()) record.name = std::to_string(r);
    if (record.remark == kBlankRemark) record.remark.clear();
    const std::array<std::string_view, 6> fields = {record.name, record.x,    record.y,
                                                    record.z,    record.code, record.remark};
    char line[kPointLineBytes];
    if (Status status = PutPointLine(r, fields, line); !status.ok()) return status;
    // PutPointLine fills a fixed buffer, so every row's line is exactly kPointLineBytes long.
    row.line.assign(line, kPointLineBytes);
  }
  return Status::Ok();
}

// The range is clamped rather than rejected, and the reserve counts 2 bytes per row for the CR LF
// that AppendLine adds.
std::string JoinRowLines(const PointTable& table, int32_t first, int32_t last) {
  if (first < 0) first = 0;
  if (last > table.last_row()) last = table.last_row();
  size_t total = 0;
  for (int32_t r = first; r <= last; ++r) total += table.row(r).line.size() + 2;
  std::string out;
  out.reserve(total);
  for (int32_t r = first; r <= last; ++r) AppendLine(table.row(r).line, &out);
  return out;
}

Status WriteLines(std::string_view path, int32_t first, int32_t last, const PointTable& table) {
  // Row 0 is accepted here, and an empty range writes an empty file.
  if (last >= first && (first < 0 || last > table.last_row())) {
    return Status::Error(std::string(path) + ": " + std::to_string(first) + "～" +
                         std::to_string(last) + " 件目は表にありません（1～" +
                         std::to_string(table.last_row()) + " 件）");
  }
  return WriteFileAtomically(path, JoinRowLines(table, first, last));
}

}  // namespace survey
