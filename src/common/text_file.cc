// Splitting text into lines, joining lines with CR LF, and writing a whole file atomically.
#include "common/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/file_blocks.h"
#include "common/file_primitives.h"

namespace survey {

size_t LineScanner::NextOf(char c, size_t* cached) {
  if (*cached == kUnknown || *cached < pos_) {
    const void* found = std::memchr(data_.data() + pos_, c, data_.size() - pos_);
    *cached = found == nullptr
                  ? data_.size()
                  : static_cast<size_t>(static_cast<const char*>(found) - data_.data());
  }
  return *cached;
}

bool LineScanner::Next(std::string_view* line) {
  if (pos_ >= data_.size()) return false;
  const size_t end = std::min(NextOf('\r', &next_cr_), NextOf('\n', &next_lf_));
  *line = data_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < data_.size()) {
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  LineScanner scanner(data);
  std::string_view line;
  while (scanner.Next(&line)) lines.push_back(line);
  return lines;
}

int32_t CountLinesIn(std::string_view data) {
  LineScanner scanner(data);
  std::string_view line;
  int32_t count = 0;
  while (scanner.Next(&line)) ++count;
  return count;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const std::string& line : lines) AppendLine(line, &out);
  return out;
}

namespace file_internal {

Status FinishTemporary(std::string_view target, TemporaryFile* file) {
  if (Status s = SealTemporary(target, file); !s.ok()) return s;
  Status placed = PlaceTemporary(target, file);
  if (!placed.ok()) RemoveTemporary(file);
  return placed;
}

}  // namespace file_internal

Status WriteFileAtomically(std::string_view path, std::string_view data) {
  AtomicFileWriter writer;
  if (Status s = writer.Open(path); !s.ok()) return s;
  writer.Write(data);
  return writer.Commit();
}

std::string TooLargeReason(std::string_view path, uint64_t size) {
  return std::string(path) + ": 読めません: ファイルが大きすぎます（" + std::to_string(size) +
         " バイト。読めるのは " + std::to_string(kMaxTextFileBytes) + " バイトまで）";
}

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "ファイルまたはフォルダーがありません";
    case EACCES:
    case EPERM:
      return "アクセスが許可されていません";
    case EISDIR:
      return "フォルダーです（ファイルではありません）";
    case ENOTDIR:
      return "パスの途中にフォルダーでないものがあります";
    case ENOSPC:
      return "ディスクの空きがありません";
#ifdef EDQUOT
    case EDQUOT:
      return "ディスクの使用量の上限を超えています";
#endif
    case EROFS:
      return "読み取り専用の場所です";
    case EEXIST:
      return "同じ名前のものがすでにあります";
    case EXDEV:
      return "別のドライブ（ファイルシステム）をまたいで名前を変えることはできません";
    case EIO:
      return "入出力エラーが起きました";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return "使用中です";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
#ifdef ELOOP
    case ELOOP:
      return "シンボリックリンクが循環しています";
#endif
    case EFBIG:
      return "ファイルが大きすぎます";
    case EINVAL:
      return "名前または操作が正しくありません";
    default:
      return "システムエラー " + std::to_string(error) + "（" + std::strerror(error) + "）";
  }
}

}  // namespace survey
