// CSV to point file: the cells of the CSV and the point fields taken from them.
#include "vantor/csv_to_points.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/codepage.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// FieldCount is a 16-bit number, and the table has one column more than it.
constexpr int32_t kMaxFieldCount = 32766;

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

// The shape of a CSV: its rows, FieldCount and ColumnIndex.
struct CsvShape {
  int32_t row_count = 0;
  int32_t field_count = 0;
  std::array<int32_t, 6> column_index{};
};

// Reads the shape of the CSV `data` (the file `label`); fails as ReadCsvCells does before it
// reads the items.
Status ReadCsvShape(std::string_view data, std::string_view label,
                    const std::array<std::string, 6>& source_columns, CsvShape* shape) {
  const std::string file(label);
  const int32_t row_count = CountLinesIn(data);
  if (row_count == 0) return Status::Error(file + ": the file is empty");
  if (row_count > kMaxRows) {
    return Status::Error(file + ": the file has " + std::to_string(row_count) + " lines; at most " +
                         std::to_string(kMaxRows) + " can be converted");
  }

  // FieldCount: the items that begin on the first line.
  int32_t field_count = 0;
  {
    ItemReader first_line(data);
    std::string_view item;
    while (first_line.Next(&item) && first_line.line() == 1) {
      if (++field_count > kMaxFieldCount) {
        return Status::Error(file + ": line 1: more than " + std::to_string(kMaxFieldCount) +
                             " items");
      }
    }
  }

  std::array<int32_t, 6> column_index{};
  for (size_t k = 0; k < source_columns.size(); ++k) {
    if (source_columns[k].empty()) {
      column_index[k] = field_count;
      continue;
    }
    const std::optional<int16_t> column = ParseInt16(source_columns[k]);
    if (!column) {
      return Status::Error(SourceColumnContext(k) + " \"" + Cp932ToUtf8Lossy(source_columns[k]) +
                           "\" is not a number");
    }
    column_index[k] = int32_t{*column} - 1;
  }
  shape->row_count = row_count;
  shape->field_count = field_count;
  shape->column_index = column_index;
  return Status::Ok();
}

// The failure of a CSV whose items run out at item `column` of `row`.
Status OutOfItems(std::string_view label, const CsvShape& shape, int32_t row, int32_t column) {
  return Status::Error(std::string(label) + ": line " + std::to_string(shape.row_count) + ": row " +
                       std::to_string(row) + " has only " + std::to_string(column) + " of its " +
                       std::to_string(shape.field_count) + " items when the file ends");
}

// Fails, naming the first such field, when a ColumnIndex lies before the first column or
// past `last_column`.
Status CheckColumns(const std::array<int32_t, 6>& column_index, int32_t last_column) {
  for (size_t k = 0; k < column_index.size(); ++k) {
    const int32_t column = column_index[k];
    if (column < 0) {
      return Status::Error(SourceColumnContext(k) + " " + std::to_string(column + 1) +
                           " lies before the first column");
    }
    if (column > last_column) {
      return Status::Error(SourceColumnContext(k) + " " + std::to_string(column + 1) +
                           " lies past the last column (" + std::to_string(last_column + 1) + ")");
    }
  }
  return Status::Ok();
}

}  // namespace

void CsvCells::Reset(int32_t field_count) {
  row_count_ = 0;
  field_count_ = field_count;
  column_count_ = std::max(field_count, 6) + 1;
  cells_.assign(static_cast<size_t>(column_count_), std::string_view());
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
  CsvShape shape;
  if (Status status = ReadCsvShape(data, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  cells->Reset(shape.field_count);
  // Every item but the last ends at a comma or line end, so the data holds at most
  // data.size() + 1 items; room for more would be wasted on a run that must fail.
  if (static_cast<uint64_t>(shape.row_count) * static_cast<uint64_t>(shape.field_count) <=
      data.size() + 1) {
    cells->Reserve(shape.row_count);
  }
  cells->column_index = shape.column_index;
  ItemReader reader(data);
  std::string_view item;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    cells->AddRow();
    for (int32_t column = 0; column < shape.field_count; ++column) {
      if (!reader.Next(&item)) return OutOfItems(label, shape, row, column);
      cells->set_cell(row, column, item);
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
      RecordField(&record, k)->assign(TrimCell(cells.cell(row, cells.column_index[k])));
    }
  }
  return Status::Ok();
}

Status ConvertCsvToPoints(std::string_view data, std::string_view label,
                          const std::array<std::string, 6>& source_columns, PointTable* table) {
  // ReadCsvCells and TakeCsvFields in one pass over the items, without the table of cells:
  // the same records and the same failures, in the same order.
  CsvShape shape;
  if (Status status = ReadCsvShape(data, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  const Status columns = CheckColumns(shape.column_index, std::max(shape.field_count, 6));
  // fields_of_column[c]: bit k is set when point field k comes from column c. Fields whose
  // column lies past the items stay empty, as the resized table leaves them.
  std::vector<uint8_t> fields_of_column(static_cast<size_t>(shape.field_count), 0);
  if (columns.ok()) {
    if (Status status = table->Resize(shape.row_count); !status.ok()) return status;
    for (size_t k = 0; k < shape.column_index.size(); ++k) {
      if (shape.column_index[k] < shape.field_count) {
        uint8_t& fields = fields_of_column[static_cast<size_t>(shape.column_index[k])];
        fields = static_cast<uint8_t>(fields | (1u << k));
      }
    }
  }
  ItemReader reader(data);
  std::string_view item;
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    for (int32_t column = 0; column < shape.field_count; ++column) {
      if (!reader.Next(&item)) return OutOfItems(label, shape, row, column);
      const unsigned fields = fields_of_column[static_cast<size_t>(column)];
      if (fields == 0) continue;
      PointRecord& record = table->row(row).record;
      const std::string_view text = TrimCell(item);
      for (unsigned rest = fields; rest != 0; rest &= rest - 1) {
        RecordField(&record, static_cast<size_t>(std::countr_zero(rest)))->assign(text);
      }
    }
  }
  if (!columns.ok()) return columns;
  return FormatPointRecords(1, shape.row_count, table).WithContext(label);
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
  CsvShape shape;
  if (Status status = ReadCsvShape(data, label, source_columns, &shape); !status.ok()) {
    return status;
  }
  if (!CheckColumns(shape.column_index, std::max(shape.field_count, 6)).ok()) {
    return fail_as_table();
  }
  constexpr size_t kLineBytes = kPointLineBytes + 2;  // with its CR LF
  text->Reserve(static_cast<size_t>(shape.row_count) * kLineBytes);
  const size_t field_count = static_cast<size_t>(shape.field_count);
  std::vector<std::string_view> items(field_count);
  ItemReader reader(data);
  for (int32_t row = 1; row <= shape.row_count; ++row) {
    if (reader.NextItems(items.data(), field_count) != field_count) return fail_as_table();
    // Fields whose column lies past the items stay empty (CheckColumns let no column lie
    // before the first).
    std::array<std::string_view, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
      const size_t column = static_cast<size_t>(shape.column_index[k]);
      fields[k] = column < field_count ? TrimCell(items[column]) : std::string_view();
    }
    char* line = text->Extend(kLineBytes);
    if (!PutPointLine(row, fields, line).ok()) return fail_as_table();
    line[kPointLineBytes] = '\r';
    line[kPointLineBytes + 1] = '\n';
  }
  return Status::Ok();
}

}  // namespace survey
