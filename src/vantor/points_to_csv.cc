// Point file to CSV: building the CSV lines and naming the CSV.
#include "vantor/points_to_csv.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "vantor/csv_to_points.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

const std::string& RecordField(const PointRecord& record, size_t k) {
  switch (k) {
    case 0:
      return record.name;
    case 1:
      return record.x;
    case 2:
      return record.y;
    case 3:
      return record.z;
    case 4:
      return record.code;
    default:
      return record.remark;
  }
}

// Appends `text` as one CSV item that the free-format item reading gives back
// unchanged; fails when there is no such form.
Status AppendCsvItem(std::string_view text, std::string* line) {
  const bool has_comma = text.find(',') != std::string_view::npos;
  const bool has_quote = text.find('"') != std::string_view::npos;
  if (has_quote && (has_comma || text.front() == '"')) {
    return Status::Error(has_comma ? "二重引用符（\"）とコンマの両方を含む"
                                   : "二重引用符（\"）で始まる");
  }
  if (has_comma) {
    line->push_back('"');
    line->append(text);
    line->push_back('"');
  } else {
    line->append(text);
  }
  return Status::Ok();
}

// ColumnIndex of each field: its SourceColumns entry minus one. Fails when an entry is empty,
// not a number, or 0 or less.
Status ReadColumnIndex(const std::array<std::string, 6>& source_columns,
                       std::array<int32_t, 6>* column_index) {
  for (size_t k = 0; k < source_columns.size(); ++k) {
    const std::string& entry = source_columns[k];
    if (entry.empty()) {
      return Status::Error(SourceColumnSetting(k) +
                           ": 列が設定されていません。点ファイルをCSVに戻すには、6つの項目すべてに"
                           "列の番号が要ります");
    }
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

// field_at[c]: the field that goes into column c (the later of two that share it), or -1;
// columns 0 to the largest ColumnIndex.
std::vector<int> FieldAtColumn(const std::array<int32_t, 6>& column_index) {
  const int32_t last_column = *std::max_element(column_index.begin(), column_index.end());
  std::vector<int> field_at(static_cast<size_t>(last_column) + 1, -1);
  for (size_t k = 0; k < column_index.size(); ++k) {
    field_at[static_cast<size_t>(column_index[k])] = static_cast<int>(k);
  }
  return field_at;
}

}  // namespace

Status BuildCsvLines(const std::array<std::string, 6>& source_columns, PointTable* table) {
  std::array<int32_t, 6> column_index{};
  if (Status status = ReadColumnIndex(source_columns, &column_index); !status.ok()) {
    return status;
  }
  const std::vector<int> field_at = FieldAtColumn(column_index);
  table->row(0).line.clear();
  for (int32_t r = 1; r <= table->last_row(); ++r) {
    PointRow& row = table->row(r);
    row.line.clear();
    for (size_t c = 0; c < field_at.size(); ++c) {
      if (c > 0) row.line.push_back(',');
      if (field_at[c] < 0) continue;
      const auto k = static_cast<size_t>(field_at[c]);
      const std::string& text = RecordField(row.record, k);
      if (text.empty()) continue;
      if (Status status = AppendCsvItem(text, &row.line); !status.ok()) {
        return Status::Error(std::to_string(r) + " 行目: " + std::string(kPointFieldLabels[k]) +
                             "「" + Cp932ToUtf8Lossy(text) + "」は" + status.reason() +
                             "ため、CSVに書くと読み戻せません");
      }
    }
  }
  return Status::Ok();
}

Status ConvertPointsToCsv(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table) {
  const int32_t row_count = CountLinesIn(data);
  if (row_count > kMaxRows) {
    return Status::Error(std::string(label) + ": 行が" + std::to_string(row_count) +
                         "行あります。一度に変換できるのは" + std::to_string(kMaxRows) +
                         "行までです。ファイルを分けてください");
  }
  if (Status status = ReadPointLines(data, label, 1, row_count, table); !status.ok()) {
    return status;
  }
  return BuildCsvLines(source_columns, table).WithContext(label);
}

Status ConvertPointsToCsvText(std::string_view data, std::string_view label,
                              const std::array<std::string, 6>& source_columns,
                              OutputBuffer* text) {
  text->Clear();
  // Any failure is reported by the table path, which knows the order of the failures.
  const auto fail_as_table = [&]() {
    text->Clear();
    PointTable table;
    Status status = ConvertPointsToCsv(data, label, source_columns, &table);
    if (status.ok()) text->Append(JoinRowLines(table, 1, table.last_row()));
    return status;
  };
  std::array<int32_t, 6> column_index{};
  if (!ReadColumnIndex(source_columns, &column_index).ok()) return fail_as_table();
  const std::vector<int> field_at = FieldAtColumn(column_index);

  // A CSV line is mostly shorter than its point-file line.
  text->Reserve(data.size());
  LineScanner scanner(data);
  std::string_view line;
  std::array<std::string, 3> numbers;
  std::array<std::string_view, 6> fields;
  int32_t rows = 0;
  while (scanner.Next(&line)) {
    if (++rows > kMaxRows || SplitPointLine(line, &numbers, &fields) >= 0) {
      return fail_as_table();
    }
    for (size_t c = 0; c < field_at.size(); ++c) {
      if (c > 0) text->PushBack(',');
      if (field_at[c] < 0) continue;
      const std::string_view field = fields[static_cast<size_t>(field_at[c])];
      if (field.empty()) continue;
      // As AppendCsvItem: in double quotes when it holds a comma; a double quote with a
      // comma, or in front, cannot be written.
      bool has_comma = false;
      bool has_quote = false;
      for (const char ch : field) {
        has_comma |= ch == ',';
        has_quote |= ch == '"';
      }
      if (has_quote && (has_comma || field.front() == '"')) return fail_as_table();
      if (has_comma) text->PushBack('"');
      text->Append(field);
      if (has_comma) text->PushBack('"');
    }
    text->Append("\r\n");
  }
  return Status::Ok();
}

std::string CsvOutputPath(std::string_view source_path) {
  return SiblingPath(source_path, GetBaseName(source_path) + ".csv");
}

}  // namespace survey
