// The file primitives that are the same on every system: the texts of their failures and
// the end of a temporary file.
#include "common/file_primitives.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace survey {

namespace file_internal {

// SealTemporary removes the file on its own failure; PlaceTemporary leaves it, so it is removed
// here.
Status FinishTemporary(std::string_view target, TemporaryFile* file) {
  if (Status s = SealTemporary(target, file); !s.ok()) return s;
  Status placed = PlaceTemporary(target, file);
  if (!placed.ok()) RemoveTemporary(file);
  return placed;
}

}  // namespace file_internal

// The reason names the file, its size and the limit kMaxTextFileBytes.
std::string TooLargeReason(std::string_view path, uint64_t size) {
  return std::string(path) + ": 読めません: ファイルが大きすぎます（" + std::to_string(size) +
         " バイト。読めるのは " + std::to_string(kMaxTextFileBytes) + " バイトまで）";
}

// Common errno values get a fixed text; codes some systems lack are matched only where they are
// defined, and EBUSY and ETXTBSY share one text.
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
      // Any other value gives its number with the C library's own text.
      return "システムエラー " + std::to_string(error) + "（" + std::strerror(error) + "）";
  }
}

}  // namespace survey
