// CSV to point file: a field CSV read a line at a time and written as point-file lines.
#include "vantor/csv_to_points.h"

#include <algorithm>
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
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// FieldCount is a 16-bit number, and the table has one column more than it.
constexpr int32_t kMaxFieldCount = 32766;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A value shown in a failure reason is cut to this many bytes.
constexpr size_t kShownValueBytes = 60;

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
  // Most lines begin with data: one byte decides.
  if (!line.empty() && line.front() != ' ' && line.front() != ',') return false;
  return line.find_first_not_of(" ,") == std::string_view::npos;
}

// The encoding of a CSV, as the first pass over its bytes finds it.
struct CsvEncoding {
  bool utf8 = false;    // its lines are converted from UTF-8
  bool marked = false;  // it begins with the UTF-8 byte-order mark (skipped)
};

// Reads the bytes of `source` (the CSV `label`) until it knows the encoding: UTF-8 when they
// begin with the byte-order mark, or when all of them are valid UTF-8 with at least one
// multi-byte sequence; it stops at the first byte that is not UTF-8. Fails for a file in
// UTF-16 and when the bytes cannot be read.
Status DetectCsvEncoding(ByteSource* source, std::string_view label, CsvEncoding* encoding) {
  *encoding = CsvEncoding();
  // Up to three bytes of a sequence cut by the end of a block go in front of the next one.
  constexpr size_t kCarry = 3;
  std::unique_ptr<char[]> buffer(new char[kCarry + kFileBlockBytes]);
  char* const block = buffer.get() + kCarry;
  size_t carried = 0;
  bool first = true;
  bool multi_byte = false;
  for (;;) {
    size_t got = 0;
    if (Status status = source->Read(block, kFileBlockBytes, &got); !status.ok()) return status;
    if (first) {
      // The marks are looked for in the first bytes of the file; a source may hand them out
      // one at a time.
      std::string head(block, got);
      while (head.size() < kUtf8ByteOrderMark.size() && got > 0) {
        char more[kUtf8ByteOrderMark.size()];
        if (Status status = source->Read(more, kUtf8ByteOrderMark.size() - head.size(), &got);
            !status.ok()) {
          return status;
        }
        head.append(more, got);
      }
      first = false;
      if (head.size() >= 2 &&
          ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'))) {
        return Status::Error(std::string(label) +
                             ": UTF-16（Unicodeテキスト）で保存されたファイルは読めません。"
                             "表計算ソフトで「CSV（コンマ区切り）」（Shift_JIS）か"
                             "「CSV UTF-8（コンマ区切り）」の形式で保存し直してください");
      }
      if (std::string_view(head).starts_with(kUtf8ByteOrderMark)) {
        encoding->utf8 = true;
        encoding->marked = true;
        return Status::Ok();
      }
      std::memcpy(block, head.data(), head.size());  // fits: no more than the block was read
      got = head.size();
    }
    const bool at_end = got == 0;
    const std::string_view text(block - carried, carried + got);
    bool any = false;
    const size_t invalid = FirstInvalidUtf8(text, &any);
    multi_byte = multi_byte || any;
    if (invalid == std::string_view::npos) {
      carried = 0;
      if (at_end) break;
      continue;
    }
    // A sequence cut by the end of the block is read again with the bytes that follow.
    if (at_end || text.size() - invalid > kCarry) return Status::Ok();  // not UTF-8
    carried = text.size() - invalid;
    std::memmove(buffer.get() + kCarry - carried, text.data() + invalid, carried);
  }
  encoding->utf8 = multi_byte;
  return Status::Ok();
}

// The lines of a UTF-8 CSV as code page 932: whole lines are converted together, a block at
// a time. Fails with CsvUtf8Failure at the first character that cannot be converted.
class Utf8CsvSource : public ByteSource {
 public:
  Utf8CsvSource(ByteSource* raw, std::string_view label, bool marked)
      : raw_(raw), label_(label), marked_(marked), skip_mark_(marked) {}

  Status Read(char* buffer, size_t capacity, size_t* got) override {
    *got = 0;
    while (handed_ == converted_.size()) {
      if (raw_end_ && pending_.empty()) return Status::Ok();
      if (Status status = Convert(); !status.ok()) return status;
    }
    const size_t n = std::min(capacity, converted_.size() - handed_);
    std::memcpy(buffer, converted_.data() + handed_, n);
    handed_ += n;
    *got = n;
    return Status::Ok();
  }

 private:
  // Reads more bytes and converts the whole lines among those not yet converted.
  Status Convert() {
    size_t cut = 0;
    while (cut == 0) {
      if (!raw_end_) {
        const size_t old_size = pending_.size();
        pending_.resize(old_size + kFileBlockBytes);
        size_t got = 0;
        Status status = raw_->Read(pending_.data() + old_size, kFileBlockBytes, &got);
        pending_.resize(old_size + got);
        if (!status.ok()) return status;
        raw_end_ = got == 0;
        if (skip_mark_ && (pending_.size() >= kUtf8ByteOrderMark.size() || raw_end_)) {
          skip_mark_ = false;
          if (std::string_view(pending_).starts_with(kUtf8ByteOrderMark)) {
            pending_.erase(0, kUtf8ByteOrderMark.size());
          }
        }
        if (skip_mark_) continue;
      }
      if (pending_.size() > kMaxTextFileBytes) {
        return Status::Error(std::string(label_) +
                             ": 読めません: " + std::to_string(kMaxTextFileBytes) +
                             " バイトを超える行があります（行の区切りのないファイルです）");
      }
      if (raw_end_) {
        cut = pending_.size();
        if (cut == 0) {
          converted_.clear();
          handed_ = 0;
          return Status::Ok();
        }
        break;
      }
      // Up to the last line end that is known to be whole: a CR at the very end may be
      // followed by its LF.
      const size_t lf = pending_.rfind('\n');
      if (lf != std::string::npos) {
        cut = lf + 1;
      } else {
        const size_t cr =
            pending_.size() >= 2 ? pending_.rfind('\r', pending_.size() - 2) : std::string::npos;
        if (cr != std::string::npos) cut = cr + 1;
      }
    }
    const std::string_view lines(pending_.data(), cut);
    size_t failed_at = 0;
    if (Status status = Utf8ToCp932(lines, &converted_, &failed_at); !status.ok()) {
      return CsvUtf8Failure(label_, lines, failed_at, first_line_, marked_, status);
    }
    first_line_ += CountLinesIn(lines);
    pending_.erase(0, cut);
    handed_ = 0;
    return Status::Ok();
  }

  ByteSource* raw_;
  std::string_view label_;
  bool marked_;
  bool skip_mark_;
  bool raw_end_ = false;
  std::string pending_;    // UTF-8 bytes read and not yet converted
  std::string converted_;  // code page 932 bytes not yet handed out from handed_ on
  size_t handed_ = 0;
  int64_t first_line_ = 1;  // the line the pending bytes begin
};

// The first failure found in each part of the conversion, by the line where it was found.
struct LineFailure {
  Status status;
  int64_t line = 0;
  void Set(Status s, int64_t at) {
    if (!status.ok()) return;
    status = std::move(s);
    line = at;
  }
  bool ok() const { return status.ok(); }
};

}  // namespace

std::string SourceColumnSetting(size_t k) {
  return LineOf(kVantorSettingsFile, kSourceColumnsFirstLine + static_cast<int32_t>(k)) + "（" +
         std::string(kPointFieldLabels[k]) + "の列）";
}

std::string_view CsvFieldText(std::string_view cell, size_t k) {
  const std::string_view text = TrimCell(cell);
  if (k == 1 || k == 2 || k == 3) return text;
  const size_t width = static_cast<size_t>(kFieldWidths.width[k]);
  if (text.size() <= width) return text;
  return TrimSjis(SjisWholeCharsInBytes(text, 1, width));
}

Status CsvLineItemsFailure(std::string_view label, int64_t line_number, std::string_view line,
                           int32_t field_count) {
  int32_t unclosed_item = -1;
  const size_t count = CountLineItems(line, &unclosed_item);
  if (unclosed_item >= 0) {
    return Status::Error(AtCell(label, line_number, unclosed_item + 1) +
                         "二重引用符（\"）で始まる項目が、その行のうちに閉じていません。"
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

Status CheckCsvColumns(const std::array<int32_t, 6>& column_index, int32_t last_column) {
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

Status CsvRowFailure(std::string_view label, int64_t row,
                     const std::array<std::string_view, 6>& fields,
                     const std::array<int32_t, 6>& column_index,
                     const std::array<bool, 6>& column_set, int32_t field_count,
                     const Status& status) {
  const std::array<const std::string_view*, 3> numbers = {&fields[1], &fields[2], &fields[3]};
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
          CellOf(label, row, column_index[k] + 1) + "（" + std::string(field) + "）: ";
      if (value.empty()) {
        reason += "値が空です。数値を入れてください";
      } else {
        reason += "「" + Shown(value) + "」は数値ではありません";
        if (row == 1) reason += "。見出し行は削除してください";
      }
      return Status::Error(std::move(reason));
    }
    if (rounded.size() > static_cast<size_t>(kFieldWidths.width[k])) {
      return Status::Error(CellOf(label, row, column_index[k] + 1) + "（" + std::string(field) +
                           "）: 「" + Shown(value) + "」は点ファイルの欄（" +
                           std::to_string(kFieldWidths.width[k]) + "桁）に収まりません");
    }
  }
  return status.WithContext(label);
}

Status CsvUtf8Failure(std::string_view label, std::string_view utf8, size_t offset,
                      int64_t first_line, bool marked, const Status& status) {
  int64_t line = 0;
  int64_t column = 0;
  LocateInLines(utf8, offset, &line, &column);
  line += first_line - 1;
  if (IsWellFormedAt(utf8, offset)) {
    return Status::Error(AtCell(label, line, column) + status.reason());
  }
  char byte[8];
  std::snprintf(byte, sizeof(byte), "0x%02X", static_cast<unsigned char>(utf8[offset]));
  return Status::Error(AtCell(label, line, column) + "UTF-8として読めないバイト（" + byte +
                       "）があります。" +
                       (marked ? "UTF-8の印（BOM）で始まるファイルですが、中身はUTF-8ではありません"
                               : "UTF-8かShift_JISで保存し直してください"));
}

Status ConvertCsvToPointLines(const CsvOpener& open, std::string_view label,
                              const std::array<std::string, 6>& source_columns, BlockWriter* out,
                              std::vector<CutCode>* cut_codes) {
  CsvEncoding encoding;
  {
    std::unique_ptr<ByteSource> first_pass;
    if (Status status = open(&first_pass); !status.ok()) return status;
    if (Status status = DetectCsvEncoding(first_pass.get(), label, &encoding); !status.ok()) {
      return status;
    }
  }
  std::unique_ptr<ByteSource> raw;
  if (Status status = open(&raw); !status.ok()) return status;
  std::unique_ptr<Utf8CsvSource> converted;
  if (encoding.utf8) converted = std::make_unique<Utf8CsvSource>(raw.get(), label, encoding.marked);
  LineReader lines(encoding.utf8 ? static_cast<ByteSource*>(converted.get()) : raw.get(), label);

  const std::string file(label);
  int64_t line_number = 0;
  int64_t rows = 0;  // the last line that is not blank
  bool first_blank = false;
  Status shape;  // of the first line and the settings
  int32_t field_count = 0;
  std::array<int32_t, 6> column_index{};
  std::array<bool, 6> column_set{};
  Status columns;
  LineFailure items_failure;   // a line whose items are not FieldCount items
  LineFailure format_failure;  // a row that cannot be written as a point line
  bool convert = false;        // rows are still read and written
  std::vector<std::string_view> items;
  constexpr size_t kCodeStart = 76;  // the code field of a point line
  constexpr size_t kCodeWidth = 20;
  std::string_view line;
  while (lines.Next(&line)) {
    ++line_number;
    const bool blank = IsBlankLine(line);
    if (!blank) rows = line_number;
    if (line_number == 1) {
      first_blank = blank;
      if (blank) continue;
      // FieldCount: the items of the first line; then ColumnIndex.
      int32_t unclosed_item = -1;
      const size_t count = CountLineItems(line, &unclosed_item);
      if (unclosed_item >= 0) {
        shape = CsvLineItemsFailure(label, 1, line, 0);
        continue;
      }
      if (count > static_cast<size_t>(kMaxFieldCount)) {
        shape = Status::Error(AtLine(label, 1) + "項目が" + std::to_string(count) +
                              "個あります。読める項目は" + std::to_string(kMaxFieldCount) +
                              "個までです");
        continue;
      }
      field_count = static_cast<int32_t>(count);
      for (size_t k = 0; k < source_columns.size() && shape.ok(); ++k) {
        if (source_columns[k].empty()) {
          column_index[k] = field_count;
          continue;
        }
        const std::optional<int16_t> column = ParseInt16(source_columns[k]);
        if (!column) {
          shape = Status::Error(SourceColumnSetting(k) + ": 「" + Shown(source_columns[k]) +
                                "」は列の番号ではありません");
          break;
        }
        column_index[k] = int32_t{*column} - 1;
        column_set[k] = true;
      }
      if (!shape.ok()) continue;
      columns = CheckCsvColumns(column_index, std::max(field_count, 6));
      items.resize(count);
      convert = true;
    }
    if (!convert) continue;
    if (line_number > kMaxRows) {
      convert = false;  // too many rows if any line after this is not blank
      continue;
    }
    LineItemReader reader(line);
    std::string_view extra;
    if (reader.NextItems(items.data(), items.size()) != items.size() || reader.unclosed_quote() ||
        reader.Next(&extra)) {
      items_failure.Set(CsvLineItemsFailure(label, line_number, line, field_count), line_number);
      convert = false;  // nothing after it can come first
      continue;
    }
    if (!columns.ok() || !format_failure.ok()) continue;
    // Fields whose column lies past the items stay empty (CheckCsvColumns let no column lie
    // before the first).
    std::array<std::string_view, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
      const size_t column = static_cast<size_t>(column_index[k]);
      fields[k] = column < items.size() ? CsvFieldText(items[column], k) : std::string_view();
    }
    char point_line[kPointLineBytes + 2];
    if (Status status = PutPointLine(static_cast<int32_t>(line_number), fields, point_line);
        !status.ok()) {
      format_failure.Set(
          CsvRowFailure(label, line_number, fields, column_index, column_set, field_count, status),
          line_number);
      continue;
    }
    point_line[kPointLineBytes] = '\r';
    point_line[kPointLineBytes + 1] = '\n';
    out->Append(std::string_view(point_line, sizeof(point_line)));
    if (cut_codes != nullptr) {
      const std::string_view code(point_line + kCodeStart, kCodeWidth);
      // The code stands trimmed at the start of its field: one of 1 to 3 digits is followed
      // by a space by the fourth byte.
      if (code[0] >= '0' && code[0] <= '9' && code[3] == ' ' && IsSpreadsheetCutCode(code)) {
        cut_codes->push_back({static_cast<int32_t>(line_number), std::string(TrimSjis(code))});
      }
    }
  }
  if (!lines.status().ok()) return lines.status();
  if (rows == 0) return Status::Error(file + ": 点のデータがありません（ファイルが空です）");
  if (rows > kMaxRows) {
    return TooManyRows(file, rows, kMaxRows);
  }
  if (first_blank) {
    return Status::Error(
        AtLine(label, 1) +
        "空の行です。点のデータは1行目から書いてください（空の行は削除してください）");
  }
  if (!shape.ok()) return shape;
  // Failures found on the blank lines at the end, which are no rows, do not count.
  if (!items_failure.ok() && items_failure.line <= rows) return items_failure.status;
  if (!columns.ok()) return columns;
  if (!format_failure.ok() && format_failure.line <= rows) return format_failure.status;
  return Status::Ok();
}

Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const std::array<std::string, 6>& source_columns, std::string* text,
                             size_t chunk, size_t block) {
  text->clear();
  TextSink sink(text);
  Status status;
  {
    BlockWriter writer(&sink, block);
    const CsvOpener open = [&](std::unique_ptr<ByteSource>* source) {
      *source = std::make_unique<TextSource>(data, chunk);
      return Status::Ok();
    };
    status = ConvertCsvToPointLines(open, label, source_columns, &writer);
  }
  if (!status.ok()) text->clear();
  return status;
}

}  // namespace survey
