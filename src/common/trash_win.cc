// Moving a file to the Recycle Bin on Windows, through the shell. Only a local fixed
// drive has a Recycle Bin; for a file elsewhere (a network share, a USB stick, a card)
// the shell would delete it for good, so such a file is refused before the shell is asked.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#undef DeleteFile  // survey::DeleteFile, not the system's macro

#include <filesystem>
#include <string>
#include <system_error>

#include "common/paths.h"
#include "common/trash.h"

namespace survey {
namespace {

namespace fs = std::filesystem;

Status Refused(std::string_view path, const std::string& why) {
  return Status::Error(std::string(path) + ": ごみ箱に移せません（" + why + "）");
}

}  // namespace

Status MoveToTrash(std::string_view path, std::string* where) {
  std::error_code ec;
  fs::path file = fs::absolute(ToFsPath(path), ec);
  if (ec) return Refused(path, ec.message());
  file = file.lexically_normal();
  std::wstring wide = file.wstring();
  // The shell takes no "\\?\" prefix; a path beyond its limit cannot go to the Recycle Bin.
  if (wide.rfind(L"\\\\?\\", 0) == 0) wide.erase(0, 4);
  if (wide.size() >= MAX_PATH) {
    return Refused(path, "パスが長すぎるため、エクスプローラーからごみ箱に移してください");
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Refused(path, "ファイルがありません");
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refused(path, "フォルダです");
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Refused(path, "読み取り専用です");

  wchar_t root[MAX_PATH] = {};
  if (!GetVolumePathNameW(wide.c_str(), root, MAX_PATH)) {
    return Refused(path, "ドライブが分かりません");
  }
  if (GetDriveTypeW(root) != DRIVE_FIXED) {
    return Refused(path, "ネットワークや取り外せるドライブにはごみ箱がありません");
  }

  // The list of files ends with two NULs.
  std::wstring from = wide;
  from.push_back(L'\0');
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  const int result = SHFileOperationW(&operation);
  if (result != 0 || operation.fAnyOperationsAborted) {
    return Refused(path, "エクスプローラーの削除が失敗しました（" + std::to_string(result) + "）");
  }
  if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return Refused(path, "ファイルが残っています");
  }
  *where = "ごみ箱";
  return Status::Ok();
}

}  // namespace survey
