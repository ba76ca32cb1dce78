// The file primitives on Windows (wide-character file names): whole-file reading, the
// temporary file that replaces its target, deleting and renaming, each waiting a while for
// a file that another program holds open.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DeleteFile  // survey::DeleteFile, not the system's macro

#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <system_error>

#include "common/file_primitives.h"
#include "common/paths.h"

namespace survey {

namespace {

Status FailureWith(std::string_view path, std::string_view what, const std::string& detail) {
  std::string reason(path);
  reason.append(": ");
  reason.append(what);
  reason.append(": ");
  reason.append(detail);
  return Status::Error(std::move(reason));
}

// The text of a system error code, worded as the C library error of the same meaning
// where there is one (SystemErrorText).
std::string WindowsErrorText(DWORD code) {
  const int value = static_cast<int>(code);
  const std::error_condition condition = std::system_category().default_error_condition(value);
  if (condition.category() == std::generic_category()) return SystemErrorText(condition.value());
  return "システムエラー " + std::to_string(value) + "（" + std::system_category().message(value) +
         "）";
}

// Files held for a moment. Right after a file is written, a virus scanner, the search
// indexer or a cloud folder's sync (OneDrive holds デスクトップ and ドキュメント) may open it
// for a moment; a replace, rename, delete or open then fails with a sharing violation or
// "access denied". Such a failure is tried again after these waits, about two seconds in all.
constexpr DWORD kHeldFileWaitsMs[] = {20, 40, 80, 160, 250, 250, 250, 250, 250, 250, 250};

// True for the system errors another process holding `file` open causes.
bool MayBeHeld(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED || error == ERROR_USER_MAPPED_FILE;
}

// Runs `attempt` (returning 0 or a system error code) again while it fails as it does when
// another program holds the file, waiting kHeldFileWaitsMs between tries. Returns the
// last result.
template <typename Attempt>
DWORD RetryWhileHeld(Attempt attempt) {
  DWORD error = attempt();
  for (const DWORD wait : kHeldFileWaitsMs) {
    if (error == 0 || !MayBeHeld(error)) break;
    Sleep(wait);
    error = attempt();
  }
  return error;
}

// The C library's form of RetryWhileHeld: `attempt` returns 0 or an errno value, and the
// system error of a failure is in _doserrno.
template <typename Attempt>
int RetryWhileHeldCrt(Attempt attempt, DWORD* system_error) {
  int error = 0;
  *system_error = RetryWhileHeld([&]() -> DWORD {
    _doserrno = 0;
    error = attempt();
    if (error == 0) return 0;
    return _doserrno != 0 ? static_cast<DWORD>(_doserrno) : ERROR_GEN_FAILURE;
  });
  return error;
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// True when another process has `path` open in a way that keeps it from being replaced,
// renamed or deleted (a sharing violation on opening it for deletion), as opposed to the user
// lacking the right to do so.
bool HeldByAnotherProgram(const std::filesystem::path& path) {
  HANDLE handle =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return false;
  }
  const DWORD error = GetLastError();
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// The reason for a file that another program kept open through all the tries.
std::string HeldText(std::string_view path) {
  return std::string(path) +
         " をほかのプログラムが使用しています（ウイルス対策ソフト、Windows の検索、OneDrive "
         "などの同期が開いていることがあります。少し待ってからもう一度試してください）";
}

constexpr std::string_view kReadOnlyText =
    "読み取り専用のファイルです（エクスプローラーでファイルのプロパティを開き、"
    "「読み取り専用」のチェックを外してください）";

// For a failure `error` on `files` (UTF-8 paths): whether it was one of them being held by
// another program and, if so, `*text` says so, naming that file.
bool HeldFailure(DWORD error, std::initializer_list<std::string_view> files, std::string* text) {
  if (!MayBeHeld(error)) return false;
  for (const std::string_view file : files) {
    if (HeldByAnotherProgram(ToFsPath(file))) {
      *text = HeldText(file);
      return true;
    }
  }
  // A sharing violation that ended while it was looked into.
  if (error == ERROR_ACCESS_DENIED) return false;
  *text = HeldText(*files.begin());
  return true;
}

// The text of a failure `error` on `files`: HeldFailure's, or the system's words.
std::string FailureText(DWORD error, std::initializer_list<std::string_view> files) {
  std::string text;
  return HeldFailure(error, files, &text) ? text : WindowsErrorText(error);
}

// Renames `from` to `to`, replacing `to`, within one volume only (no copying), and returns
// only when the change is on disk, waiting for a file that another program holds. Returns 0
// or the system error code.
DWORD MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RetryWhileHeld([&]() -> DWORD {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_GEN_FAILURE;
  });
}

std::wstring TemporaryName(const std::wstring& file_name, std::mt19937_64& random) {
  std::wstring name = file_name.size() > 120 ? file_name.substr(0, 120) : file_name;
  static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring out = L"." + name + L".tmp";
  for (int i = 0; i < 8; ++i) out.push_back(kChars[random() % (std::size(kChars) - 1)]);
  return out;
}

// The reason for a file that could not be opened for reading.
Status OpenFailure(std::string_view path, int error, DWORD system_error) {
  if (system_error == ERROR_SHARING_VIOLATION || system_error == ERROR_LOCK_VIOLATION) {
    return FailureWith(path, "開けません", HeldText(path));
  }
  return FailureWith(path, "開けません", SystemErrorText(error));
}

}  // namespace

namespace file_internal {

Status Failure(std::string_view path, std::string_view what, int error) {
  return FailureWith(path, what, SystemErrorText(error));
}

Status OpenForReading(std::string_view path, int* fd) {
  const std::filesystem::path fs_path = ToFsPath(path);
  std::error_code ec;
  if (std::filesystem::is_directory(fs_path, ec)) return Failure(path, "読めません", EISDIR);
  int opened = -1;
  DWORD system_error = 0;
  const int error = RetryWhileHeldCrt(
      [&] {
        return static_cast<int>(
            _wsopen_s(&opened, fs_path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, _S_IREAD));
      },
      &system_error);
  if (error != 0) return OpenFailure(path, error, system_error);
  *fd = opened;
  return Status::Ok();
}

int ReadSome(int fd, char* buffer, size_t capacity, size_t* got) {
  const unsigned chunk = capacity > (1u << 30) ? (1u << 30) : static_cast<unsigned>(capacity);
  const int n = _read(fd, buffer, chunk);
  if (n < 0) return errno;
  *got = static_cast<size_t>(n);
  return 0;
}

int RewindFile(int fd) { return _lseeki64(fd, 0, SEEK_SET) == 0 ? 0 : errno; }

int CloseFile(int fd) { return _close(fd) == 0 ? 0 : errno; }

int WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
    const int written = _write(fd, p, chunk);
    if (written < 0) return errno;
    p += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// Windows writes behind on its own; the flush (_commit) waits for what is left.
int WriteTemporary(TemporaryFile* file, std::string_view data) {
  if (const int error = WriteAll(file->fd, data); error != 0) return error;
  file->written += data.size();
  return 0;
}

// The file is flushed whole when it is sealed.
void MarkTemporaryComplete(TemporaryFile*) {}

Status CreateTemporary(std::string_view path, TemporaryFile* file) {
  file->target = ToFsPath(path);
  file->fd = -1;
  file->keep_mode = false;
  file->written = 0;
  file->handed = 0;
  const std::filesystem::path& target = file->target;
  if (target.filename().empty()) return Failure(path, "書き込めません", EISDIR);
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  const std::filesystem::file_status old_status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(old_status)) return Failure(path, "書き込めません", EISDIR);
  file->keep_mode = std::filesystem::exists(old_status);
  // A read-only file is not replaced behind its back.
  if (file->keep_mode) {
    if (IsReadOnlyFile(target))
      return FailureWith(path, "書き込めません", std::string(kReadOnlyText));
    file->mode = static_cast<unsigned>(old_status.permissions());
  }

  std::random_device seed_source;
  std::mt19937_64 random(
      static_cast<uint64_t>(seed_source()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    file->path = folder / TemporaryName(target.filename().wstring(), random);
    const errno_t error =
        _wsopen_s(&fd, file->path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE);
    if (error != 0) {
      fd = -1;
      if (error != EEXIST) {
        file->path.clear();
        return Failure(path, "書き込めません", error);
      }
    }
  }
  if (fd < 0) {
    file->path.clear();
    return Failure(path, "書き込めません", EEXIST);
  }
  file->fd = fd;
  return Status::Ok();
}

void RemoveTemporary(TemporaryFile* file) {
  if (file->fd >= 0) {
    _close(file->fd);
    file->fd = -1;
  }
  if (!file->path.empty()) {
    std::error_code ignored;
    std::filesystem::remove(file->path, ignored);
    file->path.clear();
  }
}

Status SealTemporary(std::string_view path, TemporaryFile* file) {
  if (_commit(file->fd) != 0) {
    const int error = errno;
    RemoveTemporary(file);
    return Failure(path, "書き込めません", error);
  }
  const int fd = file->fd;
  file->fd = -1;
  if (_close(fd) != 0) {
    const int error = errno;
    RemoveTemporary(file);
    return Failure(path, "書き込めません", error);
  }
  if (file->keep_mode) {
    std::error_code ec;
    std::filesystem::permissions(file->path, static_cast<std::filesystem::perms>(file->mode), ec);
  }
  return Status::Ok();
}

Status PlaceTemporary(std::string_view path, TemporaryFile* file) {
  if (IsReadOnlyFile(file->target)) {
    return FailureWith(path, "置き換えられません", std::string(kReadOnlyText));
  }
  if (const DWORD error = MoveReplacing(file->path, file->target); error != 0) {
    return FailureWith(path, "置き換えられません", FailureText(error, {path}));
  }
  file->path.clear();
  return Status::Ok();
}

}  // namespace file_internal

using file_internal::Failure;

Status ReadWholeFile(std::string_view path, std::string* data) {
  const std::filesystem::path fs_path = ToFsPath(path);
  std::FILE* file = nullptr;
  DWORD system_error = 0;
  const int open_error = RetryWhileHeldCrt(
      [&] {
        file = _wfopen(fs_path.c_str(), L"rb");
        return file != nullptr ? 0 : (errno != 0 ? errno : EIO);
      },
      &system_error);
  if (file == nullptr) return OpenFailure(path, open_error, system_error);
  data->clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(fs_path, ec);
  if (!ec && size > kMaxTextFileBytes) {
    std::fclose(file);
    return Status::Error(TooLargeReason(path, size));
  }
  if (!ec) data->reserve(static_cast<size_t>(size));
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    data->append(buffer, got);
    if (data->size() > kMaxTextFileBytes) {
      const uint64_t read_so_far = data->size();
      data->clear();
      std::fclose(file);
      return Status::Error(TooLargeReason(path, read_so_far));
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    data->clear();
    return Failure(path, "読めません", error);
  }
  return Status::Ok();
}

Status ProbeWritableFile(std::string_view path, bool* held) {
  *held = false;
  const std::filesystem::path fs_path = ToFsPath(path);
  if (IsReadOnlyFile(fs_path))
    return FailureWith(path, "書き込めません", std::string(kReadOnlyText));
  const DWORD error = RetryWhileHeld([&]() -> DWORD {
    HANDLE handle = CreateFileW(fs_path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD failure = GetLastError();
      return failure != 0 ? failure : ERROR_GEN_FAILURE;
    }
    CloseHandle(handle);
    return 0;
  });
  if (error == 0) return Status::Ok();
  std::string text;
  *held = HeldFailure(error, {path}, &text);
  return FailureWith(path, "書き込めません", *held ? text : WindowsErrorText(error));
}

Status DeleteFile(std::string_view path) {
  const std::filesystem::path fs_path = ToFsPath(path);
  if (IsReadOnlyFile(fs_path))
    return FailureWith(path, "削除できません", std::string(kReadOnlyText));
  DWORD system_error = 0;
  const int error = RetryWhileHeldCrt(
      [&] { return _wremove(fs_path.c_str()) == 0 ? 0 : (errno != 0 ? errno : EIO); },
      &system_error);
  if (error == 0) return Status::Ok();
  if (std::string text; HeldFailure(system_error, {path}, &text)) {
    return FailureWith(path, "削除できません", text);
  }
  return Failure(path, "削除できません", error);
}

Status RenameFile(std::string_view from, std::string_view to, bool* cross_device) {
  if (cross_device != nullptr) *cross_device = false;
  std::string what(to);
  what.append(" へ名前を変えられません");
  if (IsReadOnlyFile(ToFsPath(to))) {
    return FailureWith(from, what, std::string(to) + ": " + std::string(kReadOnlyText));
  }
  if (const DWORD error = MoveReplacing(ToFsPath(from), ToFsPath(to)); error != 0) {
    if (error == ERROR_NOT_SAME_DEVICE && cross_device != nullptr) *cross_device = true;
    return FailureWith(from, what, FailureText(error, {to, from}));
  }
  return Status::Ok();
}

}  // namespace survey
