// Point file to CSV: writing the CSV lines and naming the CSV.
#include "vantor/points_to_csv.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "vantor/csv_to_points.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// field_at[c]: the field that goes into column c (the later of two that share it), or -1;
// columns 0 to the largest ColumnIndex.
std::vector<int> FieldAtColumn(const std::array<int32_t, 6>& column_index) {
  // The largest ColumnIndex sets how many columns each CSV line has. The caller only reaches this
  // after ReadCsvColumnIndex succeeds, so every entry is 0 or more and the vector is never empty.
  const int32_t last_column = *std::max_element(column_index.begin(), column_index.end());
  std::vector<int> field_at(static_cast<size_t>(last_column) + 1, -1);
  for (size_t k = 0; k < column_index.size(); ++k) {
    // Fields are written in order, so where two share a column the later one wins. Example: {0, 2,
    // 1, 3, 4, 2} gives five columns, field_at {0, 2, 5, 3, 4}; field 1 is overwritten by field 5
    // in column 2.
    field_at[static_cast<size_t>(column_index[k])] = static_cast<int>(k);
  }
  return field_at;
}

}  // namespace

// has_quote is only true for a non-empty text, so text.front() is never reached for an empty one,
// which is returned as writable and unquoted. Examples: a,b is writable in quotes; a"b is writable
// as it stands; a text starting with a quote, or holding a quote and a comma, gets a reason.
const char* UnwritableCsvItem(std::string_view text, bool* quoted) {
  bool has_comma = false;
  bool has_quote = false;
  for (const char ch : text) {
    has_comma |= ch == ',';
    has_quote |= ch == '"';
  }
  *quoted = has_comma;
  if (has_quote && (has_comma || text.front() == '"')) {
    return has_comma ? "二重引用符（\"）とコンマの両方を含む" : "二重引用符（\"）で始まる";
  }
  return nullptr;
}

Status ReadCsvColumnIndex(const std::array<std::string, 6>& source_columns,
                          std::array<int32_t, 6>* column_index) {
  // Entries are checked in field order and the first bad one ends the loop, so entries before it
  // may already be stored in column_index when it fails.
  for (size_t k = 0; k < source_columns.size(); ++k) {
    const std::string& entry = source_columns[k];
    if (entry.empty()) {
      return Status::Error(SourceColumnSetting(k) +
                           ": 列が設定されていません。点ファイルをCSVに戻すには、6つの項目すべてに"
                           "列の番号が要ります");
    }
    // ParseInt16 limits an entry to the int16_t range. An entry it cannot read, including one too
    // large, gets the not-a-number reason.
    const std::optional<int16_t> column = ParseInt16(entry);
    if (!column) {
      return Status::Error(SourceColumnSetting(k) + ": 「" + Cp932ToUtf8Lossy(entry) +
                           "」は列の番号ではありません");
    }
    if (*column < 1) {
      return Status::Error(SourceColumnSetting(k) + ": 列の番号" + std::to_string(*column) +
                           "は使えません。1から始まる列の番号を設定してください");
    }
    (*column_index)[k] = int32_t{*column} - 1;
  }
  return Status::Ok();
}

Status ConvertPointLinesToCsv(LineReader* lines, std::string_view label,
                              const std::array<std::string, 6>& source_columns, BlockWriter* out) {
  std::array<int32_t, 6> column_index{};
  // A bad setting does not stop the loop. Line failures rank above it in the returns below, so
  // every line is still parsed and only the CSV writing is skipped.
  const Status columns = ReadCsvColumnIndex(source_columns, &column_index);
  std::vector<int> field_at;
  if (columns.ok()) field_at = FieldAtColumn(column_index);

  // The first failure of each kind; which one is told is decided at the end.
  Status line_failure;  // a point line that does not read
  Status item_failure;  // a field that cannot be written
  std::string_view line;
  std::array<std::string, 3> numbers;
  std::array<std::string_view, 6> fields;
  int64_t rows = 0;
  while (lines->Next(&line)) {
    // Every line is counted, so TooManyRows can report the full count. Past kMaxRows, or after the
    // first bad line, lines are no longer parsed.
    if (++rows > kMaxRows || !line_failure.ok()) continue;  // only counted
    if (const int bad = SplitPointLine(line, &numbers, &fields); bad >= 0) {
      line_failure = PointLineNumberFailure(label, rows, line, bad);
      continue;
    }
    // After a setting or item failure, lines are still parsed so that a number failure, which
    // ranks higher, can still be found; nothing more is written.
    if (!columns.ok() || !item_failure.ok()) continue;
    for (size_t c = 0; c < field_at.size(); ++c) {
      // A separator goes before every column except the first, whether or not a field fills it.
      // With five columns, each line holds exactly four commas.
      if (c > 0) out->PushBack(',');
      if (field_at[c] < 0) continue;
      const auto k = static_cast<size_t>(field_at[c]);
      const std::string_view field = fields[k];
      if (field.empty()) continue;
      bool quoted = false;
      if (const char* why = UnwritableCsvItem(field, &quoted); why != nullptr) {
        item_failure = Status::Error(AtLine(label, rows) + std::string(kPointFieldLabels[k]) +
                                     "「" + Cp932ToUtf8Lossy(field) + "」は" + why +
                                     "ため、CSVに書くと読み戻せません");
        // The part of the line already written stays in out. Callers drop out on failure.
        break;
      }
      if (quoted) out->PushBack('"');
      out->Append(field);
      if (quoted) out->PushBack('"');
    }
    out->Append("\r\n");
  }
  // The returns follow the order of reasons given in the header: read failure, row count, bad
  // number, setting, then the item failure, which is Ok when none occurred.
  if (!lines->status().ok()) return lines->status();
  if (rows > kMaxRows) {
    return TooManyRows(label, rows, kMaxRows);
  }
  if (!line_failure.ok()) return line_failure;
  if (!columns.ok()) return columns.WithContext(label);
  return item_failure;
}

Status CsvOutputPath(std::string_view source_path, std::string_view extension, std::string* path) {
  // Examples: " txt " becomes ".txt", and an empty extension becomes ".csv".
  std::string dotted = Cp932ToUtf8Lossy(TrimSjis(extension));
  if (dotted.empty()) dotted = ".csv";
  if (dotted.front() != '.') dotted.insert(0, ".");
  // Only ASCII letters are upper-cased, and only for the point-file check; dotted keeps its own
  // case for the file name. Example: "xyz" becomes ".xyz", then ".XYZ", and is rejected.
  std::string upper = dotted;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string setting = std::string(kVantorSettingsFile) + ": " + "逆変換時の拡張子「" +
                              Cp932ToUtf8Lossy(extension) + "」";
  if (upper == ".XYZ") {
    return Status::Error(setting +
                         "は座標ファイルの拡張子です。座標ファイルを置き換えてしまうので"
                         "使えません。.csv などにしてください");
  }
  // A bare "." is rejected as well, since it would give the base name with only a trailing dot.
  if (dotted.find_first_of("\\/:*?\"<>|") != std::string::npos || dotted == ".") {
    return Status::Error(setting + "はファイル名に使えません。.csv などにしてください");
  }
  *path = SiblingPath(source_path, GetBaseName(source_path) + dotted);
  return Status::Ok();
}

}  // namespace survey
