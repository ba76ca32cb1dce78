// The shared shapes of failure reasons.
#include "common/reasons.h"

namespace survey {

// The number is plain decimal: "a.csv" and 12 give "a.csv: 12 行目".
std::string LineOf(std::string_view file, int64_t line) {
  std::string text(file);
  text.append(": ");
  text.append(std::to_string(line));
  text.append(" 行目");
  return text;
}

std::string AtLine(std::string_view file, int64_t line) { return LineOf(file, line) + ": "; }

// CellOf("a.csv", 12, 3) gives "a.csv: 12 行目 3 列目".
std::string CellOf(std::string_view file, int64_t line, int64_t column) {
  return LineOf(file, line) + " " + std::to_string(column) + " 列目";
}

std::string AtCell(std::string_view file, int64_t line, int64_t column) {
  return CellOf(file, line, column) + ": ";
}

Status LineError(std::string_view file, int64_t line, std::string_view what) {
  std::string reason = AtLine(file, line);
  reason.append(what);
  return Status::Error(std::move(reason));
}

// Both counts are written as plain decimals without separators, so 120000 rows read
// "行が120000行あります".
Status TooManyRows(std::string_view file, int64_t rows, int64_t max_rows) {
  return Status::Error(std::string(file) + ": 行が" + std::to_string(rows) +
                       "行あります。一度に変換できるのは" + std::to_string(max_rows) +
                       "行までです。ファイルを分けてください");
}

}  // namespace survey
