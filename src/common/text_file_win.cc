// Whole-file reading, atomic replacement, deleting and renaming on Windows (wide-character
// file names).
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

#include "common/paths.h"
#include "common/text_file.h"

namespace survey {

namespace {

Status Failure(std::string_view path, std::string_view what, const std::string& detail) {
  std::string reason(path);
  reason.append(": ");
  reason.append(what);
  reason.append(": ");
  reason.append(detail);
  return Status::Error(std::move(reason));
}

Status Failure(std::string_view path, std::string_view what, int error) {
  return Failure(path, what, SystemErrorText(error));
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

// Renames `from` to `to`, replacing `to`, within one volume only (no copying), and returns
// only when the change is on disk. Returns 0 or the system error code.
DWORD MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

// Closes a descriptor when it goes out of scope unless already closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) _close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int Close() {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return _close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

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

std::wstring TemporaryName(const std::wstring& file_name, std::mt19937_64& random) {
  std::wstring name = file_name.size() > 120 ? file_name.substr(0, 120) : file_name;
  static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring out = L"." + name + L".tmp";
  for (int i = 0; i < 8; ++i) out.push_back(kChars[random() % (std::size(kChars) - 1)]);
  return out;
}

}  // namespace

Status ReadWholeFile(std::string_view path, std::string* data) {
  const std::filesystem::path fs_path = ToFsPath(path);
  std::FILE* file = _wfopen(fs_path.c_str(), L"rb");
  if (file == nullptr) return Failure(path, "開けません", errno);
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

Status WriteFileAtomically(std::string_view path, std::string_view data) {
  const std::filesystem::path target = ToFsPath(path);
  if (target.filename().empty()) return Failure(path, "書き込めません", EISDIR);
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  const std::filesystem::file_status old_status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(old_status)) return Failure(path, "書き込めません", EISDIR);
  const bool keep_permissions = std::filesystem::exists(old_status);
  // A read-only file is not replaced behind its back.
  if (keep_permissions) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return Failure(path, "書き込めません", EACCES);
    }
  }

  std::random_device seed_source;
  std::mt19937_64 random(
      static_cast<uint64_t>(seed_source()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::path temporary;
  int fd_number = -1;
  for (int attempt = 0; attempt < 100 && fd_number < 0; ++attempt) {
    temporary = folder / TemporaryName(target.filename().wstring(), random);
    const errno_t error =
        _wsopen_s(&fd_number, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (error != 0) {
      fd_number = -1;
      if (error != EEXIST) return Failure(path, "書き込めません", error);
    }
  }
  if (fd_number < 0) return Failure(path, "書き込めません", EEXIST);
  Descriptor fd(fd_number);

  auto fail = [&](int error) {
    fd.Close();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Failure(path, "書き込めません", error);
  };
  if (const int error = WriteAll(fd.get(), data); error != 0) return fail(error);
  if (_commit(fd.get()) != 0) return fail(errno);
  if (const int error = fd.Close(); error != 0) return fail(error);
  if (keep_permissions) {
    std::filesystem::permissions(temporary, old_status.permissions(), ec);
  }
  if (const DWORD error = MoveReplacing(temporary, target); error != 0) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Failure(path, "置き換えられません", WindowsErrorText(error));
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
  if (const DWORD error = MoveReplacing(ToFsPath(from), ToFsPath(to)); error != 0) {
    if (error == ERROR_NOT_SAME_DEVICE && cross_device != nullptr) *cross_device = true;
    std::string what(to);
    what.append(" へ名前を変えられません");
    return Failure(from, what, WindowsErrorText(error));
  }
  return Status::Ok();
}

}  // namespace survey
