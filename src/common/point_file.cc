// The point file: splitting fixed-width lines into fields, formatting them back, and
// reading, counting and writing the lines of a file.
#include "common/point_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/byte_scan.h"
#include "common/codepage.h"
#include "common/numbers.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"

namespace survey {

namespace {

// The byte offsets where the fields start, followed by the end of the last field.
constexpr std::array<size_t, 7> FieldStarts() {
  std::array<size_t, 7> starts{};
  for (size_t k = 0; k < 6; ++k) {
    starts[k + 1] = starts[k] + static_cast<size_t>(kFieldWidths.width[k]);
  }
  return starts;
}
constexpr std::array<size_t, 7> kFieldStarts = FieldStarts();
static_assert(kFieldStarts[6] == kPointLineBytes);

constexpr const char* kNumberFieldNames[3] = {"X", "Y", "Z"};
constexpr size_t kMaxNumberTextBytes = 20;

std::string Int32Text(int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// "<n> 件目の点: <what>".
Status RowError(int32_t row, std::string_view what) {
  std::string reason = Int32Text(row);
  reason.append(" 件目の点: ");
  reason.append(what);
  return Status::Error(std::move(reason));
}

// The hint added to a first line whose numbers do not read.
constexpr std::string_view kHeaderHint = "。見出し行は削除してください";

// The reason for a number field (0 X, 1 Y, 2 Z) whose text `text` (code page 932) is not
// a number.
std::string NotANumber(size_t k, std::string_view text) {
  return std::string(kNumberFieldNames[k]) + " が数値ではありません（\"" +
         Cp932ToUtf8Lossy(TrimSjis(text)) + "\"）";
}

// Splits `line` into its six fields. A double-byte character that straddles a field boundary
// belongs to the field where its first byte lies. `count` fields are split (the rest are
// left as they are); one pass over the bytes, eight single-byte characters at a time.
void SplitFields(std::string_view line, std::array<std::string_view, 6>* fields, size_t count = 6) {
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(line.data());
  const size_t size = line.size();
  size_t pos = 0;
  size_t begin = 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t target = kFieldStarts[k + 1] < size ? kFieldStarts[k + 1] : size;
    while (pos < target) {
      if (pos + 8 <= target) {
        uint64_t word;
        std::memcpy(&word, bytes + pos, 8);
        if ((word & 0x8080808080808080ULL) == 0) {
          pos += 8;
          continue;
        }
      }
      pos += bytes[pos] < 0x81 ? 1 : SjisCharLength(line, pos);
    }
    const size_t end = pos < size ? pos : size;
    (*fields)[k] = line.substr(begin, end - begin);
    begin = end;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The most digits of a number that IsNumberField takes without the number reader.
constexpr int kMaxPlainDigits = 15;

// `text` without ASCII spaces at either end.
std::string_view TrimAsciiSpaces(std::string_view text) {
  constexpr uint64_t kSpaces = 0x2020202020202020ULL;
  const char* begin = text.data();
  const char* end = begin + text.size();
  uint64_t word;
  while (end - begin >= 8 && (std::memcpy(&word, begin, 8), word == kSpaces)) begin += 8;
  while (begin < end && *begin == ' ') ++begin;
  while (end - begin >= 8 && (std::memcpy(&word, end - 8, 8), word == kSpaces)) end -= 8;
  while (end > begin && end[-1] == ' ') --end;
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// TrimSjis(text), the common case of ASCII spaces alone taken without the character scan.
std::string_view TrimField(std::string_view text) {
  const std::string_view t = TrimAsciiSpaces(text);
  if (t.size() >= 2 && ((t[0] == '\x81' && t[1] == '\x40') ||
                        (t[t.size() - 2] == '\x81' && t[t.size() - 1] == '\x40'))) {
    return TrimSjis(text);
  }
  return t;
}

// True when `field` reads as a number, as the point-file reader takes it. Plain decimals
// are recognised here; anything else is left to the number reader (`scratch` holds its
// result).
bool IsNumberField(std::string_view field, std::string* scratch) {
  const std::string_view t = TrimAsciiSpaces(field);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (i == t.size() && digits > 0 && digits <= kMaxPlainDigits) return true;
  return RoundNumberText(field, 16, scratch);
}

bool HoldsLineBreak(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Eight bytes at a time: a word with no byte below 0x0E holds neither CR nor LF.
  constexpr uint64_t kLowBits = 0x0101010101010101ULL;
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    if (((word - kLowBits * 0x0E) & ~word & kHighBits) != 0) break;
  }
  for (; p < end; ++p) {
    const char c = *p;
    if (static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n')) return true;
  }
  return false;
}

// Copies `n` bytes, at most 24, from `from` to `to` with a few fixed-size moves instead of a
// call of memcpy.
inline void CopyShort(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    if (n > 16) {
      uint64_t middle;
      std::memcpy(&middle, from + 8, 8);
      std::memcpy(to + 8, &middle, 8);
    }
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// Writes `text` left-aligned into the `width` bytes at `out`, which hold spaces, as
// AppendFitSjis does: whole, or cut to the whole characters that fit. Returns the end.
char* PutFitted(std::string_view text, size_t width, char* out) {
  const size_t keep =
      text.size() <= width ? text.size() : SjisWholeCharsInBytes(text, 1, width).size();
  if (keep <= 24) {
    CopyShort(out, text.data(), keep);
  } else {
    std::memcpy(out, text.data(), keep);
  }
  return out + width;
}

// True when the number text `text` holds a digit other than 0 after its third decimal,
// which rounding to 3 places drops (not told for a text with an exponent).
bool DropsDecimals(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos || text.size() <= dot + 4) return false;
  bool lost = false;
  for (size_t i = dot + 4; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;  // an exponent: not told
    lost = lost || c != '0';
  }
  return lost;
}

}  // namespace

Status PointTable::Resize(int32_t last) {
  if (last < 0 || last > kMaxRows) {
    return Status::Error(Int32Text(last) + " 件は扱えません（0～" + Int32Text(kMaxRows) +
                         " 件まで）");
  }
  const size_t size = static_cast<size_t>(last) + 1;
  const size_t kept = rows_.size() < size ? rows_.size() : size;
  for (size_t i = 0; i < kept; ++i) {
    PointRow& row = rows_[i];
    row.line.clear();
    row.record.name.clear();
    row.record.x.clear();
    row.record.y.clear();
    row.record.z.clear();
    row.record.code.clear();
    row.record.remark.clear();
  }
  rows_.resize(size);
  return Status::Ok();
}

Status ReadPointLines(std::string_view data, std::string_view label, int32_t first, int32_t last,
                      PointTable* table) {
  if (last > kMaxRows) return TooManyRows(label, last, kMaxRows);
  if (first < 1) {
    return Status::Error(std::string(label) + ": " + Int32Text(first) +
                         " 件目は読めません（1 件目から数えます）");
  }
  if (Status status = table->Resize(last < 0 ? 0 : last); !status.ok()) {
    return status.WithContext(label);
  }
  LineScanner scanner(data);
  std::string_view line;
  std::array<std::string_view, 6> fields;
  std::array<std::string, 3> numbers;
  int32_t line_number = 0;
  for (int32_t r = first; r <= last; ++r) {
    ++line_number;
    if (!scanner.Next(&line)) {
      return LineError(label, line_number,
                       "行がありません（ファイルは " + Int32Text(line_number - 1) + " 行、" +
                           Int32Text(last - first + 1) + " 行のはずです）");
    }
    PointRow& row = table->row(r);
    row.line.assign(line);
    const int bad = SplitPointLine(line, &numbers, &fields);
    PointRecord& record = row.record;
    record.name.assign(fields[0]);
    std::string* stored[3] = {&record.x, &record.y, &record.z};
    const size_t set = bad < 0 ? 3 : static_cast<size_t>(bad);
    for (size_t k = 0; k < set; ++k) stored[k]->assign(numbers[k]);
    if (bad >= 0) return PointLineNumberFailure(label, line_number, line, bad);
    record.code.assign(fields[4]);
    record.remark.assign(fields[5]);
  }
  return Status::Ok();
}

int SplitPointLine(std::string_view line, std::array<std::string, 3>* numbers,
                   std::array<std::string_view, 6>* fields) {
  std::array<std::string_view, 6> raw;
  SplitFields(line, &raw);
  (*fields)[0] = TrimField(raw[0]);
  char buffer[kRoundPlainBufferBytes];
  for (size_t k = 0; k < 3; ++k) {
    // RoundNumberText, its common case of a plain decimal taken without its general steps.
    std::string_view plain;
    if (RoundPlainDecimalText(TrimField(raw[k + 1]), 16, buffer, &plain)) {
      (*numbers)[k].assign(plain);
    } else if (!RoundNumberText(raw[k + 1], 16, &(*numbers)[k])) {
      return static_cast<int>(k);
    }
    (*fields)[k + 1] = (*numbers)[k];
  }
  (*fields)[4] = TrimField(raw[4]);
  (*fields)[5] = TrimField(raw[5]);
  return -1;
}

namespace {

// True when the 20 bytes at `field` hold, between spaces, [sign] digits [. digits] with 1 to
// 15 digits: the plain numbers that IsNumberField takes without its general steps.
bool IsPlainNumberField(const char* field) {
  constexpr size_t kNumberFieldBytes = 20;
  static_assert(kFieldWidths.width[1] == kNumberFieldBytes &&
                kFieldWidths.width[2] == kNumberFieldBytes &&
                kFieldWidths.width[3] == kNumberFieldBytes);
  // Two blocks, 16 bytes from the start and 16 up to the end: bit i stands for byte i.
  const ScanBlock head(field);
  const ScanBlock tail(field + kNumberFieldBytes - kScanBytes);
  constexpr uint32_t kAll = (1u << kNumberFieldBytes) - 1;
  constexpr int kTailShift = static_cast<int>(kNumberFieldBytes - kScanBytes);
  const auto both = [](uint32_t head_mask, uint32_t tail_mask) {
    return (head_mask | (tail_mask << kTailShift)) & kAll;
  };
  const uint32_t spaces = both(head.Match(' '), tail.Match(' '));
  const uint32_t digits = both(head.Digits(), tail.Digits());
  const uint32_t points = both(head.Match('.'), tail.Match('.'));
  const uint32_t signs = both(head.MatchEither('-', '+'), tail.MatchEither('-', '+'));
  const uint32_t text = kAll & ~spaces;
  if ((spaces | digits | points | signs) != kAll || text == 0) return false;
  const int first = std::countr_zero(text);
  const uint32_t inner = text >> first;
  // No space between the first and the last byte of the text, a sign only at its start,
  // one point at most.
  if ((inner & (inner + 1)) != 0) return false;
  if ((signs & ~(1u << first)) != 0) return false;
  if ((points & (points - 1)) != 0) return false;
  // The rest of the text is digits.
  const int count = std::countr_one(inner) - (points != 0) - ((signs >> first) & 1);
  return count >= 1 && count <= kMaxPlainDigits;
}

// CheckPointLine for a line of kPointLineBytes or more whose fields start where their
// widths put them: a name that does not carry a double-byte character over its end and
// ASCII bytes alone in X, Y and Z. False, with nothing set, for any other line.
bool CheckPlainPointLine(std::string_view line, std::string_view* code) {
  if (line.size() < kPointLineBytes) return false;
  const char* const bytes = line.data();
  static_assert(kFieldStarts[1] == kScanBytes);
  if (ScanBlock(bytes).NonAscii() != 0) {
    size_t pos = 0;
    while (pos < kFieldStarts[1]) {
      pos += static_cast<unsigned char>(bytes[pos]) < 0x81 ? 1 : SjisCharLength(line, pos);
    }
    if (pos != kFieldStarts[1]) return false;
  }
  for (size_t at = kFieldStarts[1]; at < kFieldStarts[4]; at += kScanBytes) {
    uint32_t non_ascii = ScanBlock(bytes + at).NonAscii();
    if (at + kScanBytes > kFieldStarts[4]) {
      non_ascii &= (1u << (kFieldStarts[4] - at)) - 1;
    }
    if (non_ascii != 0) return false;
  }
  for (size_t k = 0; k < 3; ++k) {
    if (!IsPlainNumberField(bytes + kFieldStarts[k + 1])) return false;  // the general way decides
  }
  // The code runs to the first character boundary at or after its width.
  size_t end = kFieldStarts[5];
  if (ScanBlock(bytes + kFieldStarts[4]).NonAscii() != 0 ||
      ScanBlock(bytes + kFieldStarts[5] - kScanBytes).NonAscii() != 0) {
    end = kFieldStarts[4];
    while (end < kFieldStarts[5]) {
      end += static_cast<unsigned char>(bytes[end]) < 0x81 ? 1 : SjisCharLength(line, end);
    }
  }
  *code = TrimField(line.substr(kFieldStarts[4], end - kFieldStarts[4]));
  return true;
}

}  // namespace

int CheckPointLine(std::string_view line, std::string_view* code, std::string* scratch) {
  if (CheckPlainPointLine(line, code)) return -1;
  std::array<std::string_view, 6> raw;
  SplitFields(line, &raw, 5);
  for (size_t k = 0; k < 3; ++k) {
    if (!IsNumberField(raw[k + 1], scratch)) return static_cast<int>(k);
  }
  *code = TrimField(raw[4]);
  return -1;
}

std::string_view NotPointFileShape(std::string_view line) {
  if (line.starts_with("G00,") || line.starts_with("Z00,") || line.starts_with("A01,")) {
    return "SIMA ファイル";
  }
  if (line.find(',') != std::string_view::npos) return "CSV ファイル（コンマ区切り）";
  if (line.find('\t') != std::string_view::npos) return "タブ区切りのファイル";
  return {};
}

Status PointLineNumberFailure(std::string_view label, int64_t line_number, std::string_view line,
                              int k) {
  if (line_number == 1) {
    if (const std::string_view looks = NotPointFileShape(line); !looks.empty()) {
      return LineError(label, line_number,
                       "座標ファイル（.Xyz、1 行 116 バイトの固定幅）ではなく、" +
                           std::string(looks) +
                           "のようです。Vantor で座標ファイル（.Xyz）に変換してから使ってください");
    }
  }
  std::array<std::string_view, 6> raw;
  SplitFields(line, &raw);
  std::string what = NotANumber(static_cast<size_t>(k), raw[static_cast<size_t>(k) + 1]);
  if (line_number == 1) what.append(kHeaderHint);
  return LineError(label, line_number, what);
}

Status PutPointLine(int32_t row, const std::array<std::string_view, 6>& fields, char* line,
                    unsigned* rounded) {
  // The empty-name rule: the row number as the name.
  char row_text[16];
  std::string_view name = fields[0];
  if (name.empty()) {
    const auto result = std::to_chars(row_text, row_text + sizeof(row_text), row);
    name = std::string_view(row_text, static_cast<size_t>(result.ptr - row_text));
  }
  const std::string_view remark = fields[5] == kBlankRemark ? std::string_view() : fields[5];
  if (HoldsLineBreak(name)) return RowError(row, "点名に改行が入っています");
  if (HoldsLineBreak(fields[4])) return RowError(row, "点種に改行が入っています");
  if (HoldsLineBreak(remark)) return RowError(row, "備考に改行が入っています");

  // Every field is written at its exact width, so each line is kPointLineBytes long.
  std::memset(line, ' ', kPointLineBytes);
  char* out_end = PutFitted(name, static_cast<size_t>(kFieldWidths.width[0]), line);
  std::string number_storage;
  char buffer[kRoundPlainBufferBytes];
  unsigned dropped_digits = 0;
  for (size_t k = 0; k < 3; ++k) {
    // Plain decimals are rounded straight from their digits; the rest go the general way.
    std::string_view number;
    bool dropped = false;
    if (!RoundPlainDecimalText(fields[k + 1], 3, buffer, &number, &dropped)) {
      if (!RoundNumberText(fields[k + 1], 3, &number_storage)) {
        return RowError(row, NotANumber(k, fields[k + 1]));
      }
      number = number_storage;
      dropped = DropsDecimals(fields[k + 1]);
    }
    dropped_digits |= static_cast<unsigned>(dropped) << k;
    const size_t width = static_cast<size_t>(kFieldWidths.width[k + 1]);
    if (number.size() > kMaxNumberTextBytes || number.size() > width) {
      return RowError(row, std::string(kNumberFieldNames[k]) + " が長すぎて欄に入りません（\"" +
                               std::string(number) + "\"、" + std::to_string(width) + " 桁まで）");
    }
    CopyShort(out_end + (width - number.size()), number.data(), number.size());
    out_end += width;
  }
  out_end = PutFitted(fields[4], static_cast<size_t>(kFieldWidths.width[4]), out_end);
  PutFitted(remark, static_cast<size_t>(kFieldWidths.width[5]), out_end);
  if (rounded != nullptr) *rounded = dropped_digits;
  return Status::Ok();
}

}  // namespace survey
