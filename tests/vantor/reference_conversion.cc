// The reference conversions of Vantor: a table of cells, a table of points.
#include "reference_conversion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "vantor/csv_to_points.h"
#include "vantor/points_to_csv.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// FieldCount is a 16-bit number, and the table has one column more than it.
constexpr int32_t kMaxFieldCount = 32766;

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

std::array<std::string_view, 6> Fields(const PointRecord& r) {
  return {r.name, r.x, r.y, r.z, r.code, r.remark};
}

// A number field (X, Y, Z) with its full-width digits, signs and decimal points read as
// half-width ones; other fields as they stand.
std::string NumberFieldText(std::string_view text, size_t k) {
  if (k < 1 || k > 3) return std::string(text);
  static constexpr std::array<std::pair<std::string_view, char>, 13> kForms = {{
      {"\x82\x4F", '0'}, {"\x82\x50", '1'}, {"\x82\x51", '2'}, {"\x82\x52", '3'},
      {"\x82\x53", '4'}, {"\x82\x54", '5'}, {"\x82\x55", '6'}, {"\x82\x56", '7'},
      {"\x82\x57", '8'}, {"\x82\x58", '9'}, {"\x81\x7C", '-'}, {"\x81\x7B", '+'},
      {"\x81\x44", '.'},
  }};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = SjisCharLength(text, i);
    const std::string_view character = text.substr(i, length);
    const auto form = std::find_if(kForms.begin(), kForms.end(),
                                   [&](const auto& f) { return f.first == character; });
    if (form != kForms.end()) {
      out.push_back(form->second);
    } else {
      out.append(character);
    }
    i += length;
  }
  return out;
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

// True for a line of nothing but spaces and commas: an empty row as a spreadsheet saves it.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" ,") == std::string_view::npos;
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
    return TooManyRows(file, rows, kMaxRows);
  }

  if (IsBlankLine(first_line)) {
    return Status::Error(
        AtLine(label, 1) +
        "空の行です。点のデータは1行目から書いてください（空の行は削除してください）");
  }

  // FieldCount: the items of the first line.
  int32_t unclosed_item = -1;
  const size_t field_count = CountLineItems(first_line, &unclosed_item);
  if (unclosed_item >= 0) return CsvLineItemsFailure(label, 1, first_line, 0);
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

// True when the first row holds text in the first of X, Y and Z that is not a number, and a
// later row holds a number there: the first row looks like a header line.
bool HeaderHintFor(const PointTable& table, int32_t row_count) {
  std::string scratch;
  for (size_t k = 1; k <= 3; ++k) {
    const std::string& value = RecordField(table.row(1).record, k);
    if (RoundNumberText(value, 3, &scratch)) continue;
    if (value.empty()) return false;
    for (int32_t r = 2; r <= row_count; ++r) {
      if (RoundNumberText(RecordField(table.row(r).record, k), 3, &scratch)) return true;
    }
    return false;
  }
  return false;
}

}  // namespace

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
    return CsvUtf8Failure(label, utf8, failed_at, 1, marked, status);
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
      return CsvLineItemsFailure(label, row, line, shape.field_count);
    }
  }
  return Status::Ok();
}

Status TakeCsvFields(const CsvCells& cells, PointTable* table) {
  if (Status status = CheckCsvColumns(cells.column_index, cells.last_column(), cells.field_count());
      !status.ok()) {
    return status;
  }
  if (Status status = table->Resize(cells.row_count()); !status.ok()) return status;
  for (int32_t row = 1; row <= cells.row_count(); ++row) {
    PointRecord& record = table->row(row).record;
    for (size_t k = 0; k < cells.column_index.size(); ++k) {
      RecordField(&record, k)->assign(
          NumberFieldText(CsvFieldText(cells.cell(row, cells.column_index[k]), k), k));
    }
  }
  return Status::Ok();
}

Status FormatCsvRows(const CsvCells& cells, std::string_view label, PointTable* table) {
  for (int32_t row = 1; row <= cells.row_count(); ++row) {
    if (Status status = FormatPointRecords(row, row, table); !status.ok()) {
      return CsvRowFailure(label, row, Fields(table->row(row).record), cells.column_index,
                           cells.column_set, cells.field_count(), status,
                           row == 1 && HeaderHintFor(*table, cells.row_count()));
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
  const Status columns =
      CheckCsvColumns(shape.column_index, std::max(shape.field_count, 6), shape.field_count);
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
      return CsvLineItemsFailure(label, row, line, shape.field_count);
    }
    if (!columns.ok()) continue;
    PointRecord& record = table->row(row).record;
    for (size_t column = 0; column < field_count; ++column) {
      const unsigned fields = fields_of_column[column];
      if (fields == 0) continue;
      for (unsigned rest = fields; rest != 0; rest &= rest - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(rest));
        RecordField(&record, k)->assign(NumberFieldText(CsvFieldText(items[column], k), k));
      }
    }
  }
  if (!columns.ok()) return columns;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    if (Status status = FormatPointRecords(row, row, table); !status.ok()) {
      return CsvRowFailure(label, row, Fields(table->row(row).record), shape.column_index,
                           shape.column_set, shape.field_count, status,
                           row == 1 && HeaderHintFor(*table, shape.row_count));
    }
  }
  return Status::Ok();
}

Status BuildCsvLines(const std::array<std::string, 6>& source_columns, PointTable* table) {
  std::array<int32_t, 6> column_index{};
  if (Status status = ReadCsvColumnIndex(source_columns, &column_index); !status.ok()) {
    return status;
  }
  // field_at[c]: the field that goes into column c (the later of two that share it), or -1.
  const int32_t last_column = *std::max_element(column_index.begin(), column_index.end());
  std::vector<int> field_at(static_cast<size_t>(last_column) + 1, -1);
  for (size_t k = 0; k < column_index.size(); ++k) {
    field_at[static_cast<size_t>(column_index[k])] = static_cast<int>(k);
  }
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
    return TooManyRows(label, row_count, kMaxRows);
  }
  if (Status status = ReadPointLines(data, label, 1, row_count, table); !status.ok()) {
    return status;
  }
  return BuildCsvLines(source_columns, table).WithContext(label);
}

bool TellsReferenceFailure(std::string_view reason, std::string_view reference) {
  if (reason.find(reference) != std::string_view::npos) return true;
  // A number field without a column fails every row: the table conversion stops at the
  // first row that fails, for whichever field comes first there.
  if (reason.find("の列が設定されていません") != std::string_view::npos ||
      reason.find("列目）がありません") != std::string_view::npos ||
      reason.find("で区切られているようです") != std::string_view::npos) {
    return true;
  }
  const size_t line = reference.find(" 行目: ");
  if (line == std::string_view::npos) return false;
  const std::string_view tail = reference.substr(line + std::string_view(" 行目: ").size());
  return tail.find("の列") != std::string_view::npos && reason.find(tail) != std::string_view::npos;
}

Status ConvertPointsToCsvText(std::string_view data, std::string_view label,
                              const std::array<std::string, 6>& source_columns, std::string* text,
                              size_t chunk, size_t block) {
  text->clear();
  TextSource source(data, chunk);
  LineReader lines(&source, block, label);
  TextSink sink(text);
  Status status;
  {
    BlockWriter writer(&sink, block);
    status = ConvertPointLinesToCsv(&lines, label, source_columns, &writer);
  }
  if (!status.ok()) text->clear();
  return status;
}

Status AppendCsvItem(std::string_view text, std::string* line) {
  bool quoted = false;
  if (const char* why = UnwritableCsvItem(text, &quoted); why != nullptr) return Status::Error(why);
  if (quoted) line->push_back('"');
  line->append(text);
  if (quoted) line->push_back('"');
  return Status::Ok();
}

}  // namespace survey
