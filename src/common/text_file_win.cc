// Whole-file reading, atomic replacement, deleting and renaming on Windows (wide-character
// file names).
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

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
  return Failure(path, what, std::generic_category().message(error));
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
  if (file == nullptr) return Failure(path, "cannot open", errno);
  data->clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(fs_path, ec);
  if (!ec) data->reserve(static_cast<size_t>(size));
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) data->append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    data->clear();
    return Failure(path, "cannot read", error);
  }
  return Status::Ok();
}

Status WriteFileAtomically(std::string_view path, std::string_view data) {
  const std::filesystem::path target = ToFsPath(path);
  if (target.filename().empty()) return Failure(path, "cannot write", EISDIR);
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  const std::filesystem::file_status old_status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(old_status)) return Failure(path, "cannot write", EISDIR);
  const bool keep_permissions = std::filesystem::exists(old_status);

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
      if (error != EEXIST) return Failure(path, "cannot write", error);
    }
  }
  if (fd_number < 0) return Failure(path, "cannot write", EEXIST);
  Descriptor fd(fd_number);

  auto fail = [&](int error) {
    fd.Close();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Failure(path, "cannot write", error);
  };
  if (const int error = WriteAll(fd.get(), data); error != 0) return fail(error);
  if (_commit(fd.get()) != 0) return fail(errno);
  if (const int error = fd.Close(); error != 0) return fail(error);
  if (keep_permissions) {
    std::filesystem::permissions(temporary, old_status.permissions(), ec);
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Failure(path, "cannot replace", ec.message());
  }
  return Status::Ok();
}

Status DeleteFile(std::string_view path) {
  const std::filesystem::path fs_path = ToFsPath(path);
  if (_wremove(fs_path.c_str()) != 0) return Failure(path, "cannot delete", errno);
  return Status::Ok();
}

Status RenameFile(std::string_view from, std::string_view to, bool* cross_device) {
  if (cross_device != nullptr) *cross_device = false;
  std::error_code ec;
  std::filesystem::rename(ToFsPath(from), ToFsPath(to), ec);
  if (ec) {
    if (ec == std::errc::cross_device_link && cross_device != nullptr) *cross_device = true;
    std::string what = "cannot rename to ";
    what.append(to);
    return Failure(from, what, ec.message());
  }
  return Status::Ok();
}

}  // namespace survey
