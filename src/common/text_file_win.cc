// Whole-file reading, atomic replacement, deleting and renaming on Windows (wide-character
// file names), and the file operations beneath the block-wise readers and writers.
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
#include <random>
#include <string>
#include <system_error>

#include "common/file_primitives.h"
#include "common/paths.h"
#include "common/text_file.h"

namespace survey {

namespace {

// The reason reads "path: what: detail".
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
  // The system category maps a Windows code to a generic condition where one has the same meaning,
  // so such errors are worded like C library errors.
  const std::error_condition condition = std::system_category().default_error_condition(value);
  if (condition.category() == std::generic_category()) return SystemErrorText(condition.value());
  // Codes without a C library counterpart give their number and the system's own message.
  return "システムエラー " + std::to_string(value) + "（" + std::system_category().message(value) +
         "）";
}

// Renames `from` to `to`, replacing `to`, within one volume only (no copying), and returns
// only when the change is on disk. Returns 0 or the system error code.
DWORD MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move is flushed; without
  // MOVEFILE_COPY_ALLOWED a move to another volume fails instead of copying.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  const DWORD error = GetLastError();
  // A zero code would read as success, so it becomes ERROR_GEN_FAILURE.
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

std::wstring TemporaryName(const std::wstring& file_name, std::mt19937_64& random) {
  std::wstring name = file_name.size() > 120 ? file_name.substr(0, 120) : file_name;
  static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring out = L"." + name + L".tmp";
  // The size less one leaves out the terminating null, so the index runs over the 36 characters.
  for (int i = 0; i < 8; ++i) out.push_back(kChars[random() % (std::size(kChars) - 1)]);
  return out;
}

}  // namespace

namespace file_internal {

Status Failure(std::string_view path, std::string_view what, int error) {
  return FailureWith(path, what, SystemErrorText(error));
}

Status OpenForReading(std::string_view path, int* fd) {
  const std::filesystem::path fs_path = ToFsPath(path);
  std::error_code ec;
  // A directory is reported as EISDIR before any open is tried.
  if (std::filesystem::is_directory(fs_path, ec)) return Failure(path, "読めません", EISDIR);
  int opened = -1;
  const errno_t error =
      _wsopen_s(&opened, fs_path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, _S_IREAD);
  if (error != 0) return Failure(path, "開けません", error);
  *fd = opened;
  return Status::Ok();
}

int ReadSome(int fd, char* buffer, size_t capacity, size_t* got) {
  // _read takes an unsigned count and returns an int, so one call reads at most 1 GiB: a 3 GiB
  // capacity still asks for 2^30 bytes.
  const unsigned chunk = capacity > (1u << 30) ? (1u << 30) : static_cast<unsigned>(capacity);
  const int n = _read(fd, buffer, chunk);
  // A zero count is end of file; an error returns errno and leaves `*got` unset.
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
    // The same 1 GiB cap per call; a short write just continues the loop from where it stopped.
    const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
    const int written = _write(fd, p, chunk);
    if (written < 0) return errno;
    p += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

Status CreateTemporary(std::string_view path, TemporaryFile* file) {
  file->target = ToFsPath(path);
  // fd and keep_mode are reset before any early return.
  file->fd = -1;
  file->keep_mode = false;
  const std::filesystem::path& target = file->target;
  if (target.filename().empty()) return Failure(path, "書き込めません", EISDIR);
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  // With an error_code a missing target gives a not-found status, not an exception; it then counts
  // as a new file.
  const std::filesystem::file_status old_status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(old_status)) return Failure(path, "書き込めません", EISDIR);
  file->keep_mode = std::filesystem::exists(old_status);
  // A read-only file is not replaced behind its back.
  if (file->keep_mode) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // A read-only target fails with EACCES; attributes that cannot be read do not stop the write.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return Failure(path, "書き込めません", EACCES);
    }
    // The old permissions are kept so FinishTemporary can give them to the temporary file before
    // the rename.
    file->mode = static_cast<unsigned>(old_status.permissions());
  }

  std::random_device seed_source;
  std::mt19937_64 random(
      static_cast<uint64_t>(seed_source()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  int fd = -1;
  // Up to 100 random names are tried; only EEXIST, a name clash, moves on to the next name, and
  // every other error ends the search.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    file->path = folder / TemporaryName(target.filename().wstring(), random);
    const errno_t error =
        _wsopen_s(&fd, file->path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE);
    if (error != 0) {
      fd = -1;
      if (error != EEXIST) {
        // The path is cleared so RemoveTemporary never deletes a file this call did not create.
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
  // Both fields are reset after use, so a second call does nothing.
  if (file->fd >= 0) {
    _close(file->fd);
    file->fd = -1;
  }
  if (!file->path.empty()) {
    std::error_code ignored;
    // Removal errors are ignored: this runs on paths that have already failed.
    std::filesystem::remove(file->path, ignored);
    file->path.clear();
  }
}

Status FinishTemporary(std::string_view path, TemporaryFile* file) {
  // _commit flushes the data to disk before the rename makes it the file.
  if (_commit(file->fd) != 0) {
    const int error = errno;
    RemoveTemporary(file);
    return Failure(path, "書き込めません", error);
  }
  const int fd = file->fd;
  // The descriptor is cleared before closing, so RemoveTemporary after a failed close does not
  // close it again.
  file->fd = -1;
  if (_close(fd) != 0) {
    const int error = errno;
    RemoveTemporary(file);
    return Failure(path, "書き込めません", error);
  }
  // The old permissions are applied after closing; an error here is ignored and does not stop the
  // replacement.
  if (file->keep_mode) {
    std::error_code ec;
    std::filesystem::permissions(file->path, static_cast<std::filesystem::perms>(file->mode), ec);
  }
  // A failed move removes the temporary file, so the old target stays as it was.
  if (const DWORD error = MoveReplacing(file->path, file->target); error != 0) {
    RemoveTemporary(file);
    return FailureWith(path, "置き換えられません", WindowsErrorText(error));
  }
  // After the move nothing exists under the temporary name, so clearing it keeps a later
  // RemoveTemporary from touching anything.
  file->path.clear();
  return Status::Ok();
}

}  // namespace file_internal

using file_internal::Failure;

Status ReadWholeFile(std::string_view path, std::string* data) {
  const std::filesystem::path fs_path = ToFsPath(path);
  std::FILE* file = _wfopen(fs_path.c_str(), L"rb");
  if (file == nullptr) return Failure(path, "開けません", errno);
  data->clear();
  std::error_code ec;
  // When the size cannot be read, the file is still read, only without a reservation or the early
  // size check.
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
    // The limit is checked after each chunk, so at most 64 KiB past it is read before stopping.
    if (data->size() > kMaxTextFileBytes) {
      const uint64_t read_so_far = data->size();
      data->clear();
      std::fclose(file);
      return Status::Error(TooLargeReason(path, read_so_far));
    }
  }
  const bool failed = std::ferror(file) != 0;
  // errno is saved before fclose, which may change it.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    data->clear();
    return Failure(path, "読めません", error);
  }
  return Status::Ok();
}

Status DeleteFile(std::string_view path) {
  const std::filesystem::path fs_path = ToFsPath(path);
  if (_wremove(fs_path.c_str()) != 0) return Failure(path, "削除できません", errno);
  return Status::Ok();
}

Status RenameFile(std::string_view from, std::string_view to, bool* cross_device) {
  if (cross_device != nullptr) *cross_device = false;
  // MoveReplacing replaces an existing `to`, and a move across volumes fails with
  // ERROR_NOT_SAME_DEVICE.
  if (const DWORD error = MoveReplacing(ToFsPath(from), ToFsPath(to)); error != 0) {
    if (error == ERROR_NOT_SAME_DEVICE && cross_device != nullptr) *cross_device = true;
    std::string what(to);
    what.append(" へ名前を変えられません");
    return FailureWith(from, what, WindowsErrorText(error));
  }
  return Status::Ok();
}

}  // namespace survey
