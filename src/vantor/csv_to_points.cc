// CSV to point file: a field CSV read a line at a time and written as point-file lines.
#include "vantor/csv_to_points.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/cut_codes.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/polylines.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// FieldCount is a 16-bit number, and the table has one column more than it.
constexpr int32_t kMaxFieldCount = 32766;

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

// The length of the UTF-8 sequence that begins with `lead`.
size_t Utf8Length(char lead_byte) {
  const auto lead = static_cast<unsigned char>(lead_byte);
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// True when a well-formed UTF-8 sequence begins at byte `at` of `text`.
bool IsWellFormedAt(std::string_view text, size_t at) {
  if (at >= text.size()) return false;
  const size_t length = Utf8Length(text[at]);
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

}  // namespace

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

namespace {

// The lines of a UTF-8 CSV as code page 932: whole lines are converted together, a block at
// a time. Fails with CsvUtf8Failure at the first character that cannot be converted.
class Utf8CsvSource : public ByteSource {
 public:
  // The characters that cannot be converted go to `failures`, each as the failure of its
  // line; a "?" stands in their place.
  Utf8CsvSource(ByteSource* raw, std::string_view label, bool marked, FailureList* failures)
      : raw_(raw), label_(label), marked_(marked), skip_mark_(marked), failures_(failures) {}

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
    converted_.clear();
    size_t done = 0;
    std::string part;
    for (;;) {
      size_t failed_at = 0;
      const std::string_view rest = lines.substr(done);
      Status status = Utf8ToCp932(rest, &part, &failed_at);
      if (status.ok()) {
        converted_.append(part);
        break;
      }
      // What comes before the character converts; the character is told and skipped.
      const size_t at = done + failed_at;
      if (Status before = Utf8ToCp932(lines.substr(done, failed_at), &part); before.ok()) {
        converted_.append(part);
      }
      const bool well_formed = IsWellFormedAt(lines, at);
      failures_->Add(well_formed ? "Shift_JIS にない文字" : "UTF-8 として読めないバイト",
                     LineAt(lines, at),
                     CsvUtf8Failure(label_, lines, at, first_line_, marked_, status).reason());
      converted_.push_back('?');
      done = at + (well_formed ? Utf8Length(lines[at]) : 1);
      if (done >= lines.size()) break;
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
  FailureList* failures_;

  // The line of the file that holds byte `offset` of `lines`.
  int64_t LineAt(std::string_view lines, size_t offset) const {
    int64_t line = 0;
    int64_t column = 0;
    LocateInLines(lines, offset, &line, &column);
    return line + first_line_ - 1;
  }
};

}  // namespace

namespace {

// The kinds of failing lines (FailureList::Add).
constexpr std::string_view kItemsKind = "項目の数が違う";
constexpr std::string_view kEmptyNumberKind = "X・Y・Z が空";
constexpr std::string_view kNotANumberKind = "X・Y・Z が数値でない";
constexpr std::string_view kTooLongKind = "X・Y・Z が欄に収まらない";
constexpr std::string_view kLineBreakKind = "改行を含む";

// The hint for a first row that holds text where later rows hold numbers.
constexpr std::string_view kHeaderHint =
    "。見出し行なら、設定の「先頭の読み飛ばす行数」で読み飛ばすか、削除してください";

char SeparatorChar(CsvSeparator separator) {
  switch (separator) {
    case CsvSeparator::kTab:
      return '\t';
    case CsvSeparator::kSpaces:
      return ' ';
    case CsvSeparator::kComma:
      break;
  }
  return ',';
}

// Reads the full-width digits, signs and decimal points of the number text `text` (code
// page 932) as half-width ones into `*out`. False, with `*out` untouched, when `text` has
// none.
bool FoldFullwidthNumber(std::string_view text, std::string* out) {
  bool folded = false;
  std::string result;
  for (size_t i = 0; i < text.size();) {
    const size_t length = SjisCharLength(text, i);
    if (length == 2) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      char half = 0;
      if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) {
        half = static_cast<char>('0' + (trail - 0x4F));  // ０ to ９
      } else if (lead == 0x81 && trail == 0x7C) {
        half = '-';  // －
      } else if (lead == 0x81 && trail == 0x7B) {
        half = '+';  // ＋
      } else if (lead == 0x81 && trail == 0x44) {
        half = '.';  // ．
      }
      if (half != 0) {
        result.push_back(half);
        folded = true;
        i += 2;
        continue;
      }
    }
    result.append(text.substr(i, length));
    i += length;
  }
  if (folded) *out = std::move(result);
  return folded;
}

// The separator the one item of a first row seems to hold ("タブ", "空白", "コンマ"), when
// it is not the one set; empty when none.
std::string_view SeparatorLooksLike(std::string_view line, CsvSeparator separator) {
  const std::string_view text = TrimSjis(line);
  if (separator != CsvSeparator::kTab && text.find('\t') != std::string_view::npos) {
    return "タブ";
  }
  if (separator != CsvSeparator::kSpaces && text.find(' ') != std::string_view::npos) {
    // Items between spaces, two of them numbers at least (as X and Y would be).
    size_t items = 0;
    size_t numbers = 0;
    LineItemReader reader(text, nullptr, ' ');
    std::string_view item;
    while (reader.Next(&item)) {
      ++items;
      numbers += ParseNumber(item).has_value();
    }
    if (items >= 2 && numbers >= 2) return "空白";
  }
  if (separator != CsvSeparator::kComma && text.find(',') != std::string_view::npos) {
    return "コンマ";
  }
  return {};
}

// A 48-bit hash of a point name with its row (15 bits) and whether the row number was
// given as the name (the top bit of the low 16): names are compared by their hashes.
uint64_t NameKey(std::string_view name, int32_t row, bool generated) {
  // Eight bytes at a time, each word mixed in by a multiply, then the length; the final
  // steps spread every input bit over the whole hash.
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = 0;
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, name.data() + i, name.size() - i);
  hash = (hash ^ tail ^ (static_cast<uint64_t>(name.size()) << 56)) * kMultiplier;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  hash ^= hash >> 33;
  return (hash & ~uint64_t{0xFFFF}) | (generated ? 0x8000u : 0u) |
         static_cast<uint64_t>(row & 0x7FFF);
}

// The name keys of the rows, at most kMaxRows of them (no more rows convert). Their memory
// is taken whole at the first key: a block that large is one the C library maps apart, so
// that only the pages the keys reach are touched, and no key is copied as the rows grow.
class NameKeys {
 public:
  NameKeys() = default;
  NameKeys(const NameKeys&) = delete;
  NameKeys& operator=(const NameKeys&) = delete;
  ~NameKeys() { std::free(keys_); }
  void push_back(uint64_t key) {
    if (keys_ == nullptr) {
      keys_ = static_cast<uint64_t*>(std::malloc(kMaxRows * sizeof(uint64_t)));
      if (keys_ == nullptr) throw std::bad_alloc();
    }
    if (size_ < kMaxRows) keys_[size_++] = key;
  }
  uint64_t* begin() { return keys_; }
  uint64_t* end() { return keys_ + size_; }
  size_t size() const { return size_; }
  uint64_t operator[](size_t i) const { return keys_[i]; }

 private:
  uint64_t* keys_ = nullptr;
  size_t size_ = 0;
};

// Sorts the name keys: in place into buckets by their top bits (the hash's bits are spread
// evenly), then each small bucket by itself; a third of std::sort's time on a full file.
void SortNameKeys(uint64_t* begin, uint64_t* end) {
  constexpr int kBucketBits = 11;
  constexpr size_t kBuckets = size_t{1} << kBucketBits;
  constexpr int kShift = 64 - kBucketBits;
  std::array<uint32_t, kBuckets + 1> start{};
  for (const uint64_t* key = begin; key != end; ++key) ++start[(*key >> kShift) + 1];
  for (size_t b = 1; b <= kBuckets; ++b) start[b] += start[b - 1];
  std::array<uint32_t, kBuckets> next;
  std::copy(start.begin(), start.end() - 1, next.begin());
  // Each key is swapped straight into the next free place of its bucket.
  for (size_t b = 0; b < kBuckets; ++b) {
    while (next[b] < start[b + 1]) {
      uint64_t key = begin[next[b]];
      size_t home = key >> kShift;
      while (home != b) {
        std::swap(key, begin[next[home]++]);
        home = key >> kShift;
      }
      begin[next[b]++] = key;
    }
  }
  for (size_t b = 0; b < kBuckets; ++b) std::sort(begin + start[b], begin + start[b + 1]);
}

// Adds to `changes` the rows whose names other rows hold too: a row number given as the
// name (kRowNumberNameChange) and a name written so several times (kDuplicateNameChange).
// `keys` (NameKey of every row) is sorted; line = row + `skip_lines`.
void TellSharedNames(NameKeys* keys, int32_t skip_lines, ChangeList* changes) {
  SortNameKeys(keys->begin(), keys->end());
  std::vector<std::pair<int32_t, const ChangeKind*>> found;
  for (size_t i = 0; i < keys->size();) {
    size_t j = i + 1;
    while (j < keys->size() && ((*keys)[j] >> 16) == ((*keys)[i] >> 16)) ++j;
    if (j - i > 1) {
      size_t given = 0;
      for (size_t n = i; n < j; ++n) given += ((*keys)[n] & 0x8000u) != 0;
      for (size_t n = i; n < j; ++n) {
        const bool generated = ((*keys)[n] & 0x8000u) != 0;
        if (!generated && j - i - given < 2) continue;
        found.emplace_back(static_cast<int32_t>((*keys)[n] & 0x7FFF),
                           generated ? &kRowNumberNameChange : &kDuplicateNameChange);
      }
    }
    i = j;
  }
  std::sort(found.begin(), found.end());
  for (const auto& [row, kind] : found) changes->Add(*kind, row + skip_lines);
}

}  // namespace

const ChangeKind kFullwidthNumberChange = {
    "X・Y・Z の全角の数字・符号・小数点を半角として読みました", ""};
const ChangeKind kZeroZChange = {"Ｚが空の点に 0 を書きました",
                                 "高さのない点は Z が 0 になっています"};
const ChangeKind kRoundedChange = {
    "小数第 4 位より下のある値を小数 3 桁に丸めました（5 ちょうどは偶数の側へ）", ""};
const ChangeKind kNameCutChange = {
    "点名が 16 バイト（全角 8 文字）を超えるため、入る文字までで切りました",
    "切った点名が他の点と同じにならないか確かめてください"};
const ChangeKind kCodeCutChange = {"点種が 20 バイトを超えるため、入る文字までで切りました", ""};
const ChangeKind kRemarkCutChange = {"備考が 20 バイトを超えるため、入る文字までで切りました", ""};
const ChangeKind kRowNumberNameChange = {
    "点名が空の点に行の番号を点名として書きましたが、同じ点名の点が他にもあります",
    "点名を入れてください"};
const ChangeKind kDuplicateNameChange = {"同じ点名の点が複数あります", "点名を確かめてください"};
const ChangeKind kCutCodeChange = {
    "点種が 1～3 桁の数字だけです",
    "表計算ソフトで先頭の 0 が落ちた可能性があります（0501 が 501 になる等）。"
    "そのまま変換しましたので、点種を確かめ、元のデータは点種の列を文字列にして保存し直してく"
    "ださい"};
const ChangeKind kUnreadableCodeChange = {
    "点種が結線番号（先頭 2 文字の数字）で始まっていません。このままでは Zobrin がこの座標ファイル"
    "を変換できません",
    "点種を入れるか、設定の「点種のない点の点種」で書く点種を決めてください"};

CsvReading DefaultCsvReading(const std::array<std::string, 6>& source_columns) {
  CsvReading reading;
  reading.source_columns = source_columns;
  return reading;
}

Status CsvReadingOf(const VantorSettings& settings, CsvReading* reading) {
  CsvReading read = DefaultCsvReading(settings.source_columns);
  const std::string file(kVantorSettingsFile);
  const std::optional<int16_t> skip = ParseInt16(settings.skip_lines);
  if (!skip || *skip < 0) {
    return Status::Error(file + ": " + std::string(kSkipLinesName) + "「" +
                         Shown(settings.skip_lines) + "」は 0 以上の行数ではありません");
  }
  read.skip_lines = *skip;
  if (settings.separator == kSeparatorComma) {
    read.separator = CsvSeparator::kComma;
  } else if (settings.separator == kSeparatorTab) {
    read.separator = CsvSeparator::kTab;
  } else if (settings.separator == kSeparatorSpaces) {
    read.separator = CsvSeparator::kSpaces;
  } else {
    return Status::Error(file + ": " + std::string(kSeparatorName) + "「" +
                         Shown(settings.separator) +
                         "」は 0（コンマ）、1（タブ）、2（空白）のどれでもありません");
  }
  if (settings.empty_z == kEmptyZFails || settings.empty_z == kEmptyZIsZero) {
    read.empty_z_is_zero = settings.empty_z == kEmptyZIsZero;
  } else {
    return Status::Error(file + ": " + std::string(kEmptyZName) + "「" + Shown(settings.empty_z) +
                         "」は 0（変換しない）、1（0 を書く）のどちらでもありません");
  }
  read.default_code = settings.default_code;
  *reading = std::move(read);
  return Status::Ok();
}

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
                           int32_t field_count, char separator, int64_t first_line) {
  int32_t unclosed_item = -1;
  const size_t count = CountLineItems(line, &unclosed_item, separator);
  if (unclosed_item >= 0) {
    return Status::Error(AtCell(label, line_number, unclosed_item + 1) +
                         "二重引用符（\"）で始まる項目が、その行のうちに閉じていません。"
                         "セルの中の改行は点ファイルに書けないので、改行を除いてください");
  }
  std::string reason = AtLine(label, line_number) + "項目が" + std::to_string(count) +
                       "個あります。" + std::to_string(first_line) + "行目の項目は" +
                       std::to_string(field_count) + "個です。どの行も同じ数の項目にしてください";
  if (IsBlankLine(line)) {
    reason += "（空の行は削除してください）";
  } else if (line_number == first_line + 1) {
    reason += "（" + std::to_string(first_line) + "行目が見出し行なら削除してください）";
  } else {
    reason += std::string("（") +
              (separator == ','    ? "コンマ"
               : separator == '\t' ? "タブ"
                                   : "空白") +
              "が抜けたり増えたりしていないか確かめてください）";
  }
  return Status::Error(std::move(reason));
}

Status CheckCsvColumns(const std::array<int32_t, 6>& column_index, int32_t last_column,
                       int32_t field_count) {
  for (size_t k = 0; k < column_index.size(); ++k) {
    const int32_t column = column_index[k];
    if (column < 0) {
      return Status::Error(SourceColumnSetting(k) + ": 列の番号" + std::to_string(column + 1) +
                           "は使えません。1から始まる列の番号を設定してください");
    }
    if (column > last_column) {
      return Status::Error(SourceColumnSetting(k) + ": " + std::to_string(column + 1) +
                           "列目は読めません。このファイルの項目は1行に" +
                           std::to_string(field_count) + "個で、読める列は" +
                           std::to_string(last_column + 1) +
                           "列目までです。項目の対応の設定を確かめてください");
    }
  }
  return Status::Ok();
}

Status CsvRowFailure(std::string_view label, int64_t row,
                     const std::array<std::string_view, 6>& fields,
                     const std::array<int32_t, 6>& column_index,
                     const std::array<bool, 6>& column_set, int32_t field_count,
                     const Status& status, bool header_hint, std::string_view* kind) {
  std::string_view ignored;
  if (kind == nullptr) kind = &ignored;
  std::string rounded;
  for (size_t k = 1; k <= 3; ++k) {
    const std::string_view field = kPointFieldLabels[k];
    const std::string_view value = fields[k];
    if (!RoundNumberText(value, 3, &rounded)) {
      if (!column_set[k]) {
        *kind = kEmptyNumberKind;
        return Status::Error(AtLine(label, row) + std::string(field) +
                             "の列が設定されていません（" + SourceColumnSetting(k) + "）");
      }
      if (column_index[k] >= field_count) {
        *kind = kEmptyNumberKind;
        return Status::Error(AtLine(label, row) + std::string(field) + "の列（" +
                             std::to_string(column_index[k] + 1) +
                             "列目）がありません。各行の項目は" + std::to_string(field_count) +
                             "個です（" + SourceColumnSetting(k) + "）");
      }
      std::string reason =
          CellOf(label, row, column_index[k] + 1) + "（" + std::string(field) + "）: ";
      if (value.empty()) {
        *kind = kEmptyNumberKind;
        reason += "値が空です。数値を入れてください";
        if (k == 3) reason += "（Ｚのない点は、設定の「Ｚが空なら 0 を書く」で 0 を書けます）";
      } else {
        *kind = kNotANumberKind;
        reason += "「" + Shown(value) + "」は数値ではありません";
        if (header_hint) reason += kHeaderHint;
      }
      return Status::Error(std::move(reason));
    }
    if (rounded.size() > static_cast<size_t>(kFieldWidths.width[k])) {
      *kind = kTooLongKind;
      return Status::Error(CellOf(label, row, column_index[k] + 1) + "（" + std::string(field) +
                           "）: 「" + Shown(value) + "」は点ファイルの欄（" +
                           std::to_string(kFieldWidths.width[k]) + "桁）に収まりません");
    }
  }
  *kind = kLineBreakKind;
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
                              const CsvReading& reading, BlockWriter* out, ReadingReport* report) {
  ReadingReport own_report;
  if (report == nullptr) report = &own_report;
  FailureList& failures = report->failures;
  ChangeList& changes = report->changes;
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
  if (encoding.utf8) {
    converted = std::make_unique<Utf8CsvSource>(raw.get(), label, encoding.marked, &failures);
  }
  LineReader lines(encoding.utf8 ? static_cast<ByteSource*>(converted.get()) : raw.get(), label);

  const std::string file(label);
  const char separator = SeparatorChar(reading.separator);
  const int64_t skip = reading.skip_lines;
  const int64_t first_line = skip + 1;  // the line of the first row
  int64_t line_number = 0;
  int64_t rows = 0;  // the last row that is not blank
  bool first_blank = false;
  Status shape;  // of the first row and the settings
  int32_t field_count = 0;
  std::array<int32_t, 6> column_index{};
  std::array<bool, 6> column_set{};
  std::vector<std::string> whole_file;  // failures of the whole file, told first
  bool rows_convert = false;            // the rows are formatted: no failure of the whole file
  bool convert = false;                 // rows are still read
  // The failures of blank lines count only when a row that is not blank follows.
  FailureList blank_failures;
  // The first row, when a number field of it holds text: told at the end, with the header
  // hint when a later row holds a number there.
  size_t header_field = 0;
  bool header_number_seen = false;
  Status first_row_failure;
  Status first_row_failure_hinted;
  std::string_view first_row_kind;
  std::vector<std::string_view> items;
  std::array<std::string, 3> folded;  // X, Y and Z read from full-width forms
  NameKeys name_keys;
  LineItemReader reader({}, nullptr, separator);  // the items of each row
  std::string rounded_check;
  constexpr size_t kCodeStart = 76;  // the code field of a point line
  constexpr size_t kCodeWidth = 20;
  std::string_view line;
  while (lines.Next(&line)) {
    ++line_number;
    if (line_number <= skip) continue;
    const int64_t row = line_number - skip;
    const bool blank = IsBlankLine(line);
    if (!blank) {
      rows = row;
      if (!blank_failures.empty()) {
        failures.Merge(blank_failures);
        blank_failures.Clear();
      }
    }
    FailureList& line_failures = blank ? blank_failures : failures;
    if (row == 1) {
      first_blank = blank;
      if (blank) continue;
      // FieldCount: the items of the first row; then ColumnIndex.
      int32_t unclosed_item = -1;
      const size_t count = CountLineItems(line, &unclosed_item, separator);
      if (unclosed_item >= 0) {
        shape = CsvLineItemsFailure(label, line_number, line, 0, separator, first_line);
        continue;
      }
      if (count > static_cast<size_t>(kMaxFieldCount)) {
        shape = Status::Error(AtLine(label, line_number) + "項目が" + std::to_string(count) +
                              "個あります。読める項目は" + std::to_string(kMaxFieldCount) +
                              "個までです");
        continue;
      }
      field_count = static_cast<int32_t>(count);
      for (size_t k = 0; k < reading.source_columns.size() && shape.ok(); ++k) {
        const std::string& entry = reading.source_columns[k];
        if (entry.empty()) {
          column_index[k] = field_count;
          continue;
        }
        const std::optional<int16_t> column = ParseInt16(entry);
        if (!column) {
          shape = Status::Error(SourceColumnSetting(k) + ": 「" + Shown(entry) +
                                "」は列の番号ではありません");
          break;
        }
        column_index[k] = int32_t{*column} - 1;
        column_set[k] = true;
      }
      if (!shape.ok()) continue;
      items.resize(count);
      convert = true;
      if (Status columns = CheckCsvColumns(column_index, std::max(field_count, 6), field_count);
          !columns.ok()) {
        whole_file.push_back(columns.reason());
      } else {
        // X, Y and Z need a column among the items (Z not when an empty Z is 0).
        const std::string_view looks_like =
            field_count == 1 ? SeparatorLooksLike(line, reading.separator) : std::string_view();
        for (size_t k = 1; k <= 3; ++k) {
          if (k == 3 && reading.empty_z_is_zero) continue;
          if (column_set[k] && column_index[k] < field_count) continue;
          if (!looks_like.empty()) {
            whole_file.push_back(AtLine(label, line_number) + "項目が1個しかありません。この行は" +
                                 std::string(looks_like) +
                                 "で区切られているようです。Vantor の設定画面の「＜読み込み＞」で"
                                 "区切りを「" +
                                 std::string(looks_like) + "」にしてください");
            break;
          }
          std::string reason = file + ": " + std::string(kPointFieldLabels[k]) +
                               (column_set[k] ? "の列（" + std::to_string(column_index[k] + 1) +
                                                    "列目）がありません。各行の項目は" +
                                                    std::to_string(field_count) + "個です（"
                                              : "の列が設定されていません（") +
                               SourceColumnSetting(k) + "）";
          if (k == 3) reason += "。Ｚのない一覧は、設定の「Ｚが空なら 0 を書く」で 0 を書けます";
          whole_file.push_back(std::move(reason));
        }
      }
      rows_convert = whole_file.empty();
    }
    if (!convert) continue;
    if (row > kMaxRows) {
      convert = false;  // too many rows if any line after this is not blank
      continue;
    }
    reader.Reset(line);
    std::string_view extra;
    if (reader.NextItems(items.data(), items.size()) != items.size() || reader.unclosed_quote() ||
        reader.Next(&extra)) {
      line_failures.Add(
          kItemsKind, line_number,
          CsvLineItemsFailure(label, line_number, line, field_count, separator, first_line)
              .reason());
      continue;
    }
    if (!rows_convert) continue;
    // Fields whose column lies past the items stay empty (CheckCsvColumns let no column lie
    // before the first).
    std::array<std::string_view, 6> fields;
    std::array<std::string_view, 3> cut = {};  // name, code and remark before they were cut
    for (size_t k = 0; k < fields.size(); ++k) {
      const size_t column = static_cast<size_t>(column_index[k]);
      const std::string_view text = column < items.size() ? TrimCell(items[column]) : "";
      if (k >= 1 && k <= 3) {
        fields[k] = text;
        continue;
      }
      const size_t width = static_cast<size_t>(kFieldWidths.width[k]);
      if (text.size() <= width) {
        fields[k] = text;
      } else {
        fields[k] = TrimSjis(SjisWholeCharsInBytes(text, 1, width));
        cut[k == 0 ? 0 : k - 3] = text;
      }
    }
    const bool zero_z = fields[3].empty() && reading.empty_z_is_zero;
    if (zero_z) fields[3] = "0";
    const bool default_code = fields[4].empty() && !reading.default_code.empty();
    if (default_code) fields[4] = reading.default_code;
    if (header_field != 0 && !header_number_seen) {
      header_number_seen = RoundNumberText(fields[header_field], 3, &rounded_check);
    }
    char point_line[kPointLineBytes + 2];
    unsigned rounded = 0;  // the numbers that lost digits
    Status status = PutPointLine(static_cast<int32_t>(row), fields, point_line, &rounded);
    // Full-width digits, signs and decimal points make a number fail: read as half-width
    // ones, the row is tried again (a row of half-width numbers never gets here).
    std::array<std::string_view, 3> fullwidth = {};
    if (!status.ok()) {
      bool folded_any = false;
      for (size_t k = 1; k <= 3; ++k) {
        if (!FoldFullwidthNumber(fields[k], &folded[k - 1])) continue;
        fullwidth[k - 1] = fields[k];
        fields[k] = folded[k - 1];
        folded_any = true;
      }
      if (folded_any) {
        status = PutPointLine(static_cast<int32_t>(row), fields, point_line, &rounded);
      }
    }
    if (!status.ok()) {
      std::string_view kind;
      Status failure = CsvRowFailure(label, line_number, fields, column_index, column_set,
                                     field_count, status, false, &kind);
      if (row == 1 && kind == kNotANumberKind) {
        // Told at the end, when it is known whether later rows hold numbers there.
        for (size_t k = 1; k <= 3 && header_field == 0; ++k) {
          if (!RoundNumberText(fields[k], 3, &rounded_check)) header_field = k;
        }
        first_row_failure = std::move(failure);
        first_row_failure_hinted = CsvRowFailure(label, line_number, fields, column_index,
                                                 column_set, field_count, status, true);
        first_row_kind = kind;
        continue;
      }
      line_failures.Add(kind, line_number, failure.reason());
      continue;
    }
    if (blank) continue;  // a blank line that converts is no point
    if (failures.empty() && first_row_failure.ok()) {
      point_line[kPointLineBytes] = '\r';
      point_line[kPointLineBytes + 1] = '\n';
      out->Append(std::string_view(point_line, sizeof(point_line)));
    }
    // What changed on the way.
    for (const std::string_view text : fullwidth) {
      if (text.empty()) continue;
      changes.Add(kFullwidthNumberChange, line_number,
                  changes.Lists(kFullwidthNumberChange) ? Shown(text) : std::string());
    }
    if (zero_z) changes.Add(kZeroZChange, line_number);
    // What a warning shows is made only for the changes it lists.
    for (size_t n = 0; n < 3; ++n) {
      if ((rounded & (1u << n)) == 0) continue;
      std::string shown;
      if (changes.Lists(kRoundedChange)) {
        const std::string_view written = TrimSjis(std::string_view(point_line + 16 + 20 * n, 20));
        shown = std::string(kPointFieldLabels[n + 1]) + " " + std::string(fields[n + 1]) + " → " +
                std::string(written);
      }
      changes.Add(kRoundedChange, line_number, shown);
    }
    const std::array<const ChangeKind*, 3> cut_kinds = {&kNameCutChange, &kCodeCutChange,
                                                        &kRemarkCutChange};
    for (size_t n = 0; n < cut.size(); ++n) {
      if (cut[n].empty()) continue;
      changes.Add(*cut_kinds[n], line_number,
                  changes.Lists(*cut_kinds[n]) ? Shown(cut[n]) : std::string());
    }
    const std::string_view code(point_line + kCodeStart, kCodeWidth);
    // The code stands trimmed at the start of its field: one of 1 to 3 digits is followed
    // by a space by the fourth byte.
    if (code[0] >= '0' && code[0] <= '9' && code[3] == ' ' && IsSpreadsheetCutCode(code)) {
      changes.Add(kCutCodeChange, line_number,
                  changes.Lists(kCutCodeChange) ? Cp932ToUtf8Lossy(TrimSjis(code)) : std::string());
    }
    if (!(code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9') &&
        !LineTypeOf(TrimSjis(code))) {
      changes.Add(kUnreadableCodeChange, line_number,
                  changes.Lists(kUnreadableCodeChange) ? Shown(TrimSjis(code)) : std::string());
    }
    // The name as written: the field (trimmed and cut already), or the row number.
    char row_text[16];
    std::string_view name = fields[0];
    if (name.empty()) {
      const auto end = std::to_chars(row_text, row_text + sizeof(row_text), row).ptr;
      name = std::string_view(row_text, static_cast<size_t>(end - row_text));
    }
    name_keys.push_back(NameKey(name, static_cast<int32_t>(row), fields[0].empty()));
  }
  if (!lines.status().ok()) return lines.status();
  if (rows == 0) {
    if (skip > 0) {
      return Status::Error(file + ": 読み飛ばす " + std::to_string(skip) +
                           " 行のあとに点のデータがありません");
    }
    return Status::Error(file + ": 点のデータがありません（ファイルが空です）");
  }
  if (rows > kMaxRows) {
    return TooManyRows(file, rows, kMaxRows);
  }
  if (first_blank) {
    whole_file.insert(whole_file.begin(), AtLine(label, first_line) + "空の行です。点のデータは" +
                                              std::to_string(first_line) +
                                              "行目から書いてください（空の行は削除してください）");
  } else if (!shape.ok()) {
    whole_file.insert(whole_file.begin(), shape.reason());
  }
  if (!first_row_failure.ok()) {
    failures.Add(first_row_kind, first_line,
                 (header_number_seen ? first_row_failure_hinted : first_row_failure).reason());
  }
  if (Status status = failures.ToStatus(file, whole_file); !status.ok()) return status;
  // The point lines are all written: the output goes to disk while the names are compared.
  out->Finish();
  TellSharedNames(&name_keys, static_cast<int32_t>(skip), &changes);
  return Status::Ok();
}

Status ConvertCsvToPointText(std::string_view data, std::string_view label,
                             const CsvReading& reading, std::string* text, ReadingReport* report,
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
    status = ConvertCsvToPointLines(open, label, reading, &writer, report);
  }
  if (!status.ok()) text->clear();
  return status;
}

}  // namespace survey
