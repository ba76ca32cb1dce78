// CSV to point file: the text of the CSV, its cells and the point fields taken from them.
#include "vantor/csv_to_points.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "common/codepage.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// FieldCount is a 16-bit number, and the table has one column more than it.
constexpr int32_t kMaxFieldCount = 32766;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A value shown in a failure reason is cut to this many bytes.
constexpr size_t kShownValueBytes = 60;

std::string* RecordField(PointRecord* record, size_t k) {
  switch (k) {
    case 0:
      return &record->name;
    case 1:
      return &record->x;
    case 2:
      return &record->y;
    case 3:
      return &record->z;
    case 4:
      return &record->code;
    default:
      return &record->remark;
  }
}

// TrimSjis(text), skipping the character scan when neither end can be a space.
std::string_view TrimCell(std::string_view text) {
  if (text.empty()) return text;
  const char first = text.front();
  const char last = text.back();
  // A leading space begins with ' ' or 0x81 (U+3000 is 0x81 0x40); a trailing one
  // ends with ' ' or 0x40.
  if (first != ' ' && first != kIdeographicSpaceSjis[0] && last != ' ' &&
      last != kIdeographicSpaceSjis[1]) {
    return text;
  }
  return TrimSjis(text);
}

// The text of point field `k` taken from `cell`: trimmed of spaces and, for the point name,
// the code and the remark, cut to the whole characters that fit the field and trimmed again,
// so that it is exactly what reading the point file gives back (a cut can leave a space,
// an ideographic one too, at the end).
std::string_view FieldText(std::string_view cell, size_t k) {
  const std::string_view text = TrimCell(cell);
  if (k == 1 || k == 2 || k == 3) return text;
  const size_t width = static_cast<size_t>(kFieldWidths.width[k]);
  if (text.size() <= width) return text;
  return TrimSjis(SjisWholeCharsInBytes(text, 1, width));
}

// "<file>: <n>行目: ".
std::string AtLine(std::string_view label, int64_t line) {
  return std::string(label) + ": " + std::to_string(line) + " 行目: ";
}

// "<file>: <n>行目 <m>列目: ".
std::string AtCell(std::string_view label, int64_t line, int64_t column) {
  return std::string(label) + ": " + std::to_string(line) + " 行目 " + std::to_string(column) +
         " 列目";
}

// A code page 932 value as a reason shows it: decoded, cut when long.
std::string Shown(std::string_view cp932) {
  if (cp932.size() <= kShownValueBytes) return Cp932ToUtf8Lossy(cp932);
  return Cp932ToUtf8Lossy(SjisWholeCharsInBytes(cp932, 1, kShownValueBytes)) + "…";
}

// True when `text` is well-formed UTF-8; `*multi_byte` then tells whether it holds a
// character beyond ASCII.
bool IsValidUtf8(std::string_view text, bool* multi_byte) {
  return FirstInvalidUtf8(text, multi_byte) == std::string_view::npos;
}

// True when a well-formed UTF-8 sequence begins at byte `at` of `text`.
bool IsWellFormedAt(std::string_view text, size_t at) {
  if (at >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  bool multi_byte = false;
  return text.size() - at >= length && IsValidUtf8(text.substr(at, length), &multi_byte);
}

// The 1-based line of `text` that holds byte `offset`, and the 1-based item of that line.
void LocateInLines(std::string_view text, size_t offset, int64_t* line_number, int64_t* column) {
  LineScanner scanner(text);
  std::string_view line;
  *line_number = 0;
  *column = 1;
  while (scanner.Next(&line)) {
    ++*line_number;
    const size_t begin = static_cast<size_t>(line.data() - text.data());
    if (offset >= begin + line.size()) continue;
    LineItemReader reader(line);
    std::string_view item;
    *column = 0;
    while (reader.Next(&item)) {
      ++*column;
      if (offset - begin < reader.position()) break;
    }
    return;
  }
}

// True for a line of nothing but spaces and commas: an empty row as a spreadsheet saves it.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" ,") == std::string_view::npos;
}

// The failure of CSV line `line_number`, whose items are not FieldCount well-formed items.
Status LineItemsFailure(std::string_view label, int64_t line_number, std::string_view line,
                        int32_t field_count) {
  int32_t unclosed_item = -1;
  const size_t count = CountLineItems(line, &unclosed_item);
  if (unclosed_item >= 0) {
    return Status::Error(AtCell(label, line_number, unclosed_item + 1) +
                         ": 二重引用符（\"）で始まる項目が、その行のうちに閉じていません。"
                         "セルの中の改行は点ファイルに書けないので、改行を除いてください");
  }
  std::string reason = AtLine(label, line_number) + "項目が" + std::to_string(count) +
                       "個あります。1行目の項目は" + std::to_string(field_count) +
                       "個です。どの行も同じ数の項目にしてください";
  if (IsBlankLine(line)) {
    reason += "（空の行は削除してください）";
  } else if (line_number == 2) {
    reason += "（1行目が見出し行なら削除してください）";
  } else {
    reason += "（コンマが抜けたり増えたりしていないか確かめてください）";
  }
  return Status::Error(std::move(reason));
}

// The shape of a CSV: its rows, FieldCount and ColumnIndex.
struct CsvShape {
  int32_t row_count = 0;
  int32_t field_count = 0;
  std::array<int32_t, 6> column_index{};
  std::array<bool, 6> column_set{};
};

// Reads the shape of the code page 932 CSV `text` (the file `label`); fails as ReadCsvCells
// does before it reads the rows.
Status ReadCsvShape(std::string_view text, std::string_view label,
                    const std::array<std::string, 6>& source_columns, CsvShape* shape) {
  const std::string file(label);
  // Rows: the lines up to the last one that is not blank.
  int64_t lines = 0;
  int64_t rows = 0;
  std::string_view first_line;
  {
    LineScanner scanner(text);
    std::string_view line;
    while (scanner.Next(&line)) {
      if (++lines == 1) first_line = line;
      if (!IsBlankLine(line)) rows = lines;
    }
  }
  if (rows == 0) return Status::Error(file + ": 点のデータがありません（ファイルが空です）");
  if (rows > kMaxRows) {
    return Status::Error(file + ": 行が" + std::to_string(rows) +
                         "行あります。一度に変換できるのは" + std::to_string(kMaxRows) +
                         "行までです。ファイルを分けてください");
  }

  if (IsBlankLine(first_line)) {
    return Status::Error(
        AtLine(label, 1) +
        "空の行です。点のデータは1行目から書いてください（空の行は削除してください）");
  }

  // FieldCount: the items of the first line.
  int32_t unclosed_item = -1;
  const size_t field_count = CountLineItems(first_line, &unclosed_item);
  if (unclosed_item >= 0) return LineItemsFailure(label, 1, first_line, 0);
  if (field_count > static_cast<size_t>(kMaxFieldCount)) {
    return Status::Error(AtLine(label, 1) + "項目が" + std::to_string(field_count) +
                         "個あります。読める項目は" + std::to_string(kMaxFieldCount) +
                         "個までです");
  }

  std::array<int32_t, 6> column_index{};
  std::array<bool, 6> column_set{};
  for (size_t k = 0; k < source_columns.size(); ++k) {
    if (source_columns[k].empty()) {
      column_index[k] = static_cast<int32_t>(field_count);
      continue;
    }
    const std::optional<int16_t> column = ParseInt16(source_columns[k]);
    if (!column) {
      return Status::Error(SourceColumnSetting(k) + ": 「" + Shown(source_columns[k]) +
                           "」は列の番号ではありません");
    }
    column_index[k] = int32_t{*column} - 1;
    column_set[k] = true;
  }
  shape->row_count = static_cast<int32_t>(rows);
  shape->field_count = static_cast<int32_t>(field_count);
  shape->column_index = column_index;
  shape->column_set = column_set;
  return Status::Ok();
}

// Fails, naming the first such field, when a ColumnIndex lies before the first column or
// past `last_column`.
Status CheckColumns(const std::array<int32_t, 6>& column_index, int32_t last_column) {
  for (size_t k = 0; k < column_index.size(); ++k) {
    const int32_t column = column_index[k];
    if (column < 0) {
      return Status::Error(SourceColumnSetting(k) + ": 列の番号" + std::to_string(column + 1) +
                           "は使えません。1から始まる列の番号を設定してください");
    }
    if (column > last_column) {
      return Status::Error(SourceColumnSetting(k) + ": " + std::to_string(column + 1) +
                           "列目は読めません。このCSVで読める列は" +
                           std::to_string(last_column + 1) + "列目までです");
    }
  }
  return Status::Ok();
}

// The failure of CSV row `row`, whose point line could not be built (`status`): names the
// line, the column, the field and its value.
Status CsvRowFailure(std::string_view label, int32_t row, const PointRecord& record,
                     const std::array<int32_t, 6>& column_index,
                     const std::array<bool, 6>& column_set, int32_t field_count,
                     const Status& status) {
  const std::array<const std::string*, 3> numbers = {&record.x, &record.y, &record.z};
  std::string rounded;
  for (size_t n = 0; n < numbers.size(); ++n) {
    const size_t k = n + 1;
    const std::string_view field = kPointFieldLabels[k];
    const std::string_view value = *numbers[n];
    if (!RoundNumberText(value, 3, &rounded)) {
      if (!column_set[k]) {
        return Status::Error(AtLine(label, row) + std::string(field) +
                             "の列が設定されていません（" + SourceColumnSetting(k) + "）");
      }
      if (column_index[k] >= field_count) {
        return Status::Error(AtLine(label, row) + std::string(field) + "の列（" +
                             std::to_string(column_index[k] + 1) +
                             "列目）がありません。各行の項目は" + std::to_string(field_count) +
                             "個です（" + SourceColumnSetting(k) + "）");
      }
      std::string reason =
          AtCell(label, row, column_index[k] + 1) + "（" + std::string(field) + "）: ";
      if (value.empty()) {
        reason += "値が空です。数値を入れてください";
      } else {
        reason += "「" + Shown(value) + "」は数値ではありません";
        if (row == 1) reason += "。見出し行は削除してください";
      }
      return Status::Error(std::move(reason));
    }
    if (rounded.size() > static_cast<size_t>(kFieldWidths.width[k])) {
      return Status::Error(AtCell(label, row, column_index[k] + 1) + "（" + std::string(field) +
                           "）: 「" + Shown(value) + "」は点ファイルの欄（" +
                           std::to_string(kFieldWidths.width[k]) + "桁）に収まりません");
    }
  }
  return status.WithContext(label);
}

}  // namespace

std::string SourceColumnSetting(size_t k) {
  return std::string(kVantorSettingsFile) + ": " +
         std::to_string(kSourceColumnsFirstLine + static_cast<int32_t>(k)) + " 行目（" +
         std::string(kPointFieldLabels[k]) + "の列）";
}

Status CsvTextAsCp932(std::string_view data, std::string_view label, std::string* storage,
                      std::string_view* text) {
  if (data.size() >= 2 &&
      ((data[0] == '\xFF' && data[1] == '\xFE') || (data[0] == '\xFE' && data[1] == '\xFF'))) {
    return Status::Error(std::string(label) +
                         ": UTF-16（Unicodeテキスト）で保存されたファイルは読めません。"
                         "表計算ソフトで「CSV（コンマ区切り）」（Shift_JIS）か"
                         "「CSV UTF-8（コンマ区切り）」の形式で保存し直してください");
  }
  std::string_view utf8;
  const bool marked = data.starts_with(kUtf8ByteOrderMark);
  if (marked) {
    utf8 = data.substr(kUtf8ByteOrderMark.size());
  } else {
    bool multi_byte = false;
    if (!IsValidUtf8(data, &multi_byte) || !multi_byte) {
      *text = data;
      return Status::Ok();
    }
    utf8 = data;
  }
  size_t failed_at = 0;
  if (Status status = Utf8ToCp932(utf8, storage, &failed_at); !status.ok()) {
    int64_t line = 0;
    int64_t column = 0;
    LocateInLines(utf8, failed_at, &line, &column);
    if (IsWellFormedAt(utf8, failed_at)) {
      return Status::Error(AtCell(label, line, column) + ": " + status.reason());
    }
    char byte[8];
    std::snprintf(byte, sizeof(byte), "0x%02X", static_cast<unsigned char>(utf8[failed_at]));
    return Status::Error(
        AtCell(label, line, column) + ": UTF-8として読めないバイト（" + byte + "）があります。" +
        (marked ? "UTF-8の印（BOM）で始まるファイルですが、中身はUTF-8ではありません"
                : "UTF-8かShift_JISで保存し直してください"));
  }
  *text = *storage;
  return Status::Ok();
}

void CsvCells::Reset(int32_t field_count) {
  row_count_ = 0;
  field_count_ = field_count;
  column_count_ = std::max(field_count, 6) + 1;
  cells_.assign(static_cast<size_t>(column_count_), std::string_view());
  item_storage_.clear();
}

void CsvCells::Reserve(int32_t row_count) {
  cells_.reserve((static_cast<size_t>(row_count) + 1) * static_cast<size_t>(column_count_));
}

int32_t CsvCells::AddRow() {
  ++row_count_;
  cells_.resize(cells_.size() + static_cast<size_t>(column_count_));
  return row_count_;
}

Status ReadCsvCells(std::string_view data, std::string_view label,
                    const std::array<std::string, 6>& source_columns, CsvCells* cells) {
  cells->Reset(0);
  std::string_view text;
  if (Status status = CsvTextAsCp932(data, label, cells->text_storage(), &text); !status.ok()) {
    return status;
  }
  CsvShape shape;
  if (Status status = ReadCsvShape(text, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  cells->Reset(shape.field_count);
  // A line of FieldCount items holds FieldCount - 1 commas and ends in a line end (but the
  // last), so the text holds at least that many bytes per row; room for more would be
  // wasted on a run that must fail.
  if (static_cast<uint64_t>(shape.row_count) * static_cast<uint64_t>(shape.field_count) <=
      text.size() + 1) {
    cells->Reserve(shape.row_count);
  }
  cells->column_index = shape.column_index;
  cells->column_set = shape.column_set;
  LineScanner scanner(text);
  std::string_view line;
  std::string_view item;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    scanner.Next(&line);
    cells->AddRow();
    LineItemReader reader(line, cells->item_storage());
    int32_t column = 0;
    while (column < shape.field_count && reader.Next(&item)) cells->set_cell(row, column++, item);
    if (column < shape.field_count || reader.unclosed_quote() || reader.Next(&item)) {
      return LineItemsFailure(label, row, line, shape.field_count);
    }
  }
  return Status::Ok();
}

Status TakeCsvFields(const CsvCells& cells, PointTable* table) {
  if (Status status = CheckColumns(cells.column_index, cells.last_column()); !status.ok()) {
    return status;
  }
  if (Status status = table->Resize(cells.row_count()); !status.ok()) return status;
  for (int32_t row = 1; row <= cells.row_count(); ++row) {
    PointRecord& record = table->row(row).record;
    for (size_t k = 0; k < cells.column_index.size(); ++k) {
      RecordField(&record, k)->assign(FieldText(cells.cell(row, cells.column_index[k]), k));
    }
  }
  return Status::Ok();
}

Status FormatCsvRows(const CsvCells& cells, std::string_view label, PointTable* table) {
  for (int32_t row = 1; row <= cells.row_count(); ++row) {
    if (Status status = FormatPointRecords(row, row, table); !status.ok()) {
      return CsvRowFailure(label, row, table->row(row).record, cells.column_index, cells.column_set,
                           cells.field_count(), status);
    }
  }
  return Status::Ok();
}

Status ConvertCsvToPoints(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table) {
  // ReadCsvCells, TakeCsvFields and FormatCsvRows in one pass over the items, without the
  // table of cells: the same records and the same failures, in the same order.
  std::string storage;
  std::string_view text;
  if (Status status = CsvTextAsCp932(data, label, &storage, &text); !status.ok()) return status;
  CsvShape shape;
  if (Status status = ReadCsvShape(text, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  const Status columns = CheckColumns(shape.column_index, std::max(shape.field_count, 6));
  // fields_of_column[c]: bit k is set when point field k comes from column c. Fields whose
  // column lies past the items stay empty, as the resized table leaves them.
  const size_t field_count = static_cast<size_t>(shape.field_count);
  std::vector<uint8_t> fields_of_column(field_count, 0);
  if (columns.ok()) {
    if (Status status = table->Resize(shape.row_count); !status.ok()) return status;
    for (size_t k = 0; k < shape.column_index.size(); ++k) {
      if (shape.column_index[k] < shape.field_count) {
        uint8_t& fields = fields_of_column[static_cast<size_t>(shape.column_index[k])];
        fields = static_cast<uint8_t>(fields | (1u << k));
      }
    }
  }
  std::vector<std::string_view> items(field_count);
  LineScanner scanner(text);
  std::string_view line;
  std::string_view extra;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    scanner.Next(&line);
    LineItemReader reader(line);
    if (reader.NextItems(items.data(), field_count) != field_count || reader.unclosed_quote() ||
        reader.Next(&extra)) {
      return LineItemsFailure(label, row, line, shape.field_count);
    }
    if (!columns.ok()) continue;
    PointRecord& record = table->row(row).record;
    for (size_t column = 0; column < field_count; ++column) {
      const unsigned fields = fields_of_column[column];
      if (fields == 0) continue;
      for (unsigned rest = fields; rest != 0; rest &= rest - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(rest));
        RecordField(&record, k)->assign(FieldText(items[column], k));
      }
    }
  }
  if (!columns.ok()) return columns;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    if (Status status = FormatPointRecords(row, row, table); !status.ok()) {
      return CsvRowFailure(label, row, table->row(row).record, shape.column_index, shape.column_set,
                           shape.field_count, status);
    }
  }
  return Status::Ok();
}

Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const std::array<std::string, 6>& source_columns, OutputBuffer* text) {
  text->Clear();
  // Any failure is reported by the table path, which knows the order of the failures.
  const auto fail_as_table = [&]() {
    text->Clear();
    PointTable table;
    Status status = ConvertCsvToPoints(data, label, source_columns, &table);
    if (status.ok()) text->Append(JoinRowLines(table, 1, table.last_row()));
    return status;
  };
  std::string storage;
  std::string_view csv;
  if (!CsvTextAsCp932(data, label, &storage, &csv).ok()) return fail_as_table();
  CsvShape shape;
  if (Status status = ReadCsvShape(csv, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  if (!CheckColumns(shape.column_index, std::max(shape.field_count, 6)).ok()) {
    return fail_as_table();
  }
  constexpr size_t kLineBytes = kPointLineBytes + 2;  // with its CR LF
  text->Reserve(static_cast<size_t>(shape.row_count) * kLineBytes);
  const size_t field_count = static_cast<size_t>(shape.field_count);
  std::vector<std::string_view> items(field_count);
  LineScanner scanner(csv);
  std::string_view line;
  std::string_view extra;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    scanner.Next(&line);
    LineItemReader reader(line);
    if (reader.NextItems(items.data(), field_count) != field_count || reader.unclosed_quote() ||
        reader.Next(&extra)) {
      return fail_as_table();
    }
    // Fields whose column lies past the items stay empty (CheckColumns let no column lie
    // before the first).
    std::array<std::string_view, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
      const size_t column = static_cast<size_t>(shape.column_index[k]);
      fields[k] = column < field_count ? FieldText(items[column], k) : std::string_view();
    }
    char* out = text->Extend(kLineBytes);
    if (!PutPointLine(row, fields, out).ok()) return fail_as_table();
    out[kPointLineBytes] = '\r';
    out[kPointLineBytes + 1] = '\n';
  }
  return Status::Ok();
}

}  // namespace survey
