// CSV to point file: a field CSV read a line at a time, the six point fields taken from the
// columns that SourceColumns names, and each row written as its point-file line.
#ifndef SURVEY_VANTOR_CSV_TO_POINTS_H_
#define SURVEY_VANTOR_CSV_TO_POINTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/point_file.h"
#include "common/reading_report.h"
#include "common/status.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The point fields as failure reasons name them: point name, X, Y, Z, code, remark.
inline constexpr std::array<std::string_view, 6> kPointFieldLabels = {"点名", "X",    "Y",
                                                                      "Z",    "点種", "備考"};

// The start of a failure reason about SourceColumns[k]: the settings file, the entry's
// line and the field, as in "Vantor.ini: 9行目（Xの列）".
std::string SourceColumnSetting(size_t k);

// How the items of a line are separated.
enum class CsvSeparator { kComma, kTab, kSpaces };

// How a field CSV is read: the columns of the fields and the reading settings.
struct CsvReading {
  std::array<std::string, 6> source_columns;  // SourceColumns, as they stand
  int32_t skip_lines = 0;                     // lines at the top that are not points
  CsvSeparator separator = CsvSeparator::kComma;
  bool empty_z_is_zero = false;  // an empty Z is written as 0 (with a warning)
  std::string default_code;      // code page 932: the code of a point with none
};

// The reading of `source_columns` with every reading setting at its default.
CsvReading DefaultCsvReading(const std::array<std::string, 6>& source_columns);

// The reading that the VantorSettings `settings` set. Fails, naming Vantor.ini and the
// setting, when SkipLines is not a whole number from 0 to 32766, or Separator or EmptyZ is
// none of its values.
Status CsvReadingOf(const VantorSettings& settings, CsvReading* reading);

// The changes a conversion of a CSV warns about (ReadingReport::changes).
extern const ChangeKind kFullwidthNumberChange;  // full-width digits read as half-width
extern const ChangeKind kZeroZChange;            // an empty Z written as 0
extern const ChangeKind kRoundedChange;          // a number with more than 3 decimals
extern const ChangeKind kNameCutChange;          // a point name cut to 16 bytes
extern const ChangeKind kCodeCutChange;          // a code cut to 20 bytes
extern const ChangeKind kRemarkCutChange;        // a remark cut to 20 bytes
extern const ChangeKind kRowNumberNameChange;    // an empty name given a number in use
extern const ChangeKind kDuplicateNameChange;    // a name several points have
extern const ChangeKind kCutCodeChange;          // a code that looks cut by a spreadsheet
extern const ChangeKind kUnreadableCodeChange;   // a code Zobrin cannot take a line type from

// Opens the bytes of the CSV from their start, each time it is called.
using CsvOpener = std::function<Status(std::unique_ptr<ByteSource>* source)>;

// Converts the field CSV that `open` gives (the file `label`, named in failure reasons) into
// point-file lines, each followed by CR LF, written to `out` as they are made (on failure
// what was written is to be dropped). `report`, when given, receives the changes made to
// values (its failures are used while converting and left filled on failure).
//
// Encoding: the CSV is read as UTF-8 when it begins with the UTF-8 byte-order mark, or when
// all of it is valid UTF-8 and holds at least one multi-byte sequence (a first pass over the
// bytes decides; it stops at the first byte that is not UTF-8); its lines are then
// converted to code page 932. Any other CSV is code page 932 already (bytes that are not
// valid code page 932 pass through).
//
// Rows: the first reading.skip_lines lines are skipped; each later line is one row; empty
// lines at the very end of the file (lines of nothing but spaces and separators) are not
// rows. FieldCount is the number of items of the first row, as the item reading splits it
// with the separator (a separator inside double quotes belongs to its item), and every row
// must hold exactly that many. ColumnIndex k is source_columns[k] read as a whole number
// minus one, or FieldCount (an always empty column) when the entry is empty. Field k is the
// item of column ColumnIndex k, trimmed of spaces (ASCII and U+3000); a point name, code or
// remark longer than its field is cut to the whole characters that fit and trimmed again;
// full-width digits, signs and decimal points in X, Y and Z are read as half-width ones; an
// empty Z is 0 when reading.empty_z_is_zero; an empty code is reading.default_code.
// Changes: every one of the ChangeKinds above that a row meets goes to report->changes.
//
// Fails when the file cannot be read, or when it is UTF-16 (saying what to save instead), it
// has no rows, or more than kMaxRows, each alone. Otherwise every other failure is told at
// once (FailureList::ToStatus): first those of the whole file (the first row is blank, or
// holds a double quote that is not closed, or more than 32766 items; a SourceColumns entry
// is not a number; a ColumnIndex lies before the first column or past the larger of
// FieldCount and 6; X, Y or Z has no column, or one past the items; a first row of one item
// that looks separated otherwise, saying which separator to set), then every failing line:
// a character of its UTF-8 that code page 932 cannot hold or an ill-formed sequence (naming
// its line, column and character); another number of items than the first row, or a double
// quote not closed on its line; a row that cannot be written as a point line (naming the
// line, the column, the field and its value; the first row, when it holds text where a later
// row holds a number, gets the hint to skip a header line).
Status ConvertCsvToPointLines(const CsvOpener& open, std::string_view label,
                              const CsvReading& reading, BlockWriter* out,
                              ReadingReport* report = nullptr);

// ConvertCsvToPointLines over the CSV text `data`, the point file written into `text`
// (emptied first; empty on failure). `chunk` and `block` set how many bytes the reading
// takes at a time and the size of its blocks.
Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const CsvReading& reading, std::string* text,
                             ReadingReport* report = nullptr, size_t chunk = SIZE_MAX,
                             size_t block = kFileBlockBytes);
inline Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                                    const std::array<std::string, 6>& source_columns,
                                    std::string* text, size_t chunk = SIZE_MAX,
                                    size_t block = kFileBlockBytes) {
  return ConvertCsvToPointText(data, label, DefaultCsvReading(source_columns), text, nullptr, chunk,
                               block);
}

// The failure reasons the conversion shares with other readers of a CSV.

// The failure of CSV line `line_number`, whose items (separated by `separator`, as
// LineItemReader takes it) are not the `field_count` well-formed items of the first row, on
// line `first_line`: an unclosed double quote, or another number of items (naming both
// numbers).
Status CsvLineItemsFailure(std::string_view label, int64_t line_number, std::string_view line,
                           int32_t field_count, char separator = ',', int64_t first_line = 1);

// Fails, naming the first such field, when a ColumnIndex lies before the first column or
// past `last_column`; the reason names the `field_count` items of the first row too.
Status CheckCsvColumns(const std::array<int32_t, 6>& column_index, int32_t last_column,
                       int32_t field_count);

// The failure of CSV line `row`, whose point line could not be built (`status`, from
// PutPointLine) from `fields`: names the line, the column, the field and its value.
// `header_hint`: the hint that the line is a header line to skip goes with a value that is
// not a number. `*kind`, when given, is set to the kind of the failure (FailureList::Add).
Status CsvRowFailure(std::string_view label, int64_t row,
                     const std::array<std::string_view, 6>& fields,
                     const std::array<int32_t, 6>& column_index,
                     const std::array<bool, 6>& column_set, int32_t field_count,
                     const Status& status, bool header_hint = false,
                     std::string_view* kind = nullptr);

// The text of point field `k` taken from the CSV item `cell`: trimmed of spaces and, for
// the point name, the code and the remark, cut to the whole characters that fit the field
// and trimmed again.
std::string_view CsvFieldText(std::string_view cell, size_t k);

// The UTF-8 byte-order mark, which a CSV or SIMA file saved as UTF-8 may begin with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The encoding of a CSV (or SIMA file), as the first pass over its bytes finds it.
struct CsvEncoding {
  bool utf8 = false;    // its lines are converted from UTF-8
  bool marked = false;  // it begins with the UTF-8 byte-order mark (skipped)
};

// Reads the bytes of `source` (the CSV `label`) until it knows the encoding: UTF-8 when they
// begin with the byte-order mark, or when all of them are valid UTF-8 with at least one
// multi-byte sequence; it stops at the first byte that is not UTF-8. Fails for a file in
// UTF-16 and when the bytes cannot be read.
Status DetectCsvEncoding(ByteSource* source, std::string_view label, CsvEncoding* encoding);

// The failure for byte `offset` of the UTF-8 text `utf8` (whole lines of a CSV, the first
// of them line `first_line`), where converting to code page 932 failed with `status`: names
// the line and the item, and the character or the byte. `marked`: the file began with the
// UTF-8 byte-order mark.
Status CsvUtf8Failure(std::string_view label, std::string_view utf8, size_t offset,
                      int64_t first_line, bool marked, const Status& status);

}  // namespace survey

#endif  // SURVEY_VANTOR_CSV_TO_POINTS_H_
