// Whole-file reading, atomic replacement, deleting and renaming on POSIX systems.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "common/paths.h"
#include "common/text_file.h"

namespace survey {

namespace {

Status Failure(std::string_view path, std::string_view what, int error) {
  std::string reason(path);
  reason.append(": ");
  reason.append(what);
  reason.append(": ");
  reason.append(SystemErrorText(error));
  return Status::Error(std::move(reason));
}

// Closes a descriptor when it goes out of scope unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; returns the error number of a failed close, or 0.
  int Close() {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all of `data`; returns 0 or the error number.
int WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// The name of the temporary file for `file_name`: ".<name>.tmp" and a random suffix. The
// name part is shortened (at a UTF-8 character start) to stay within file-name limits.
std::string TemporaryName(const std::string& file_name, std::mt19937_64& random) {
  std::string name = file_name;
  constexpr size_t kMaxNameBytes = 120;
  if (name.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string out = "." + name + ".tmp";
  for (int i = 0; i < 8; ++i) out.push_back(kChars[random() % (sizeof(kChars) - 1)]);
  return out;
}

}  // namespace

Status ReadWholeFile(std::string_view path, std::string* data) {
  const std::filesystem::path fs_path = ToFsPath(path);
  Descriptor fd(::open(fs_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Failure(path, "開けません", errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) return Failure(path, "読めません", errno);
  if (S_ISDIR(info.st_mode)) return Failure(path, "読めません", EISDIR);
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxTextFileBytes) {
    return Status::Error(TooLargeReason(path, static_cast<uint64_t>(info.st_size)));
  }
  data->clear();
  // Read straight into the string; it grows only for files that change while being read
  // and for pipes.
  size_t used = 0;
  data->resize(S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1
                                                         : size_t{65536});
  for (;;) {
    if (used == data->size()) {
      if (used > kMaxTextFileBytes) {
        data->clear();
        return Status::Error(TooLargeReason(path, used));
      }
      data->resize(used * 2);
    }
    const ssize_t got = ::read(fd.get(), data->data() + used, data->size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      data->clear();
      return Failure(path, "読めません", error);
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  data->resize(used);
  if (used > kMaxTextFileBytes) {
    data->clear();
    return Status::Error(TooLargeReason(path, used));
  }
  return Status::Ok();
}

Status WriteFileAtomically(std::string_view path, std::string_view data) {
  const std::filesystem::path target = ToFsPath(path);
  std::filesystem::path folder = target.parent_path();
  if (target.filename().empty()) return Failure(path, "書き込めません", EISDIR);

  // A replaced file keeps its permission bits; a new one gets 0666 less the umask, which
  // open() applies to the mode it is given.
  mode_t mode = 0666;
  bool keep_mode = false;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Failure(path, "書き込めません", EISDIR);
    // A file the user may not write is not replaced behind its back.
    if (::access(target.c_str(), W_OK) != 0) return Failure(path, "書き込めません", errno);
    mode = info.st_mode & 07777;
    keep_mode = true;
  }

  std::random_device seed_source;
  std::mt19937_64 random(
      (static_cast<uint64_t>(seed_source()) << 32) ^ static_cast<uint64_t>(::getpid()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::path temporary;
  int fd_number = -1;
  for (int attempt = 0; attempt < 100 && fd_number < 0; ++attempt) {
    temporary = folder / TemporaryName(target.filename().string(), random);
    fd_number = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_number < 0 && errno != EEXIST) return Failure(path, "書き込めません", errno);
  }
  if (fd_number < 0) return Failure(path, "書き込めません", EEXIST);
  Descriptor fd(fd_number);

  auto fail = [&](int error) {
    fd.Close();
    ::unlink(temporary.c_str());
    return Failure(path, "書き込めません", error);
  };
  if (keep_mode && ::fchmod(fd.get(), mode) != 0) return fail(errno);
  if (const int error = WriteAll(fd.get(), data); error != 0) return fail(error);
    // The data (and the size needed to read it back) reach the disk before the rename makes
    // them the file; timestamps need not.
#if defined(__linux__)
  if (::fdatasync(fd.get()) != 0) return fail(errno);
#else
  if (::fsync(fd.get()) != 0) return fail(errno);
#endif
  if (const int error = fd.Close(); error != 0) {
    ::unlink(temporary.c_str());
    return Failure(path, "書き込めません", error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, "置き換えられません", error);
  }
  // Make the rename itself durable; a failure here does not undo the replacement.
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return Status::Ok();
}

Status DeleteFile(std::string_view path) {
  const std::filesystem::path fs_path = ToFsPath(path);
  if (::unlink(fs_path.c_str()) != 0) return Failure(path, "削除できません", errno);
  return Status::Ok();
}

Status RenameFile(std::string_view from, std::string_view to, bool* cross_device) {
  if (cross_device != nullptr) *cross_device = false;
  const std::filesystem::path from_path = ToFsPath(from);
  const std::filesystem::path to_path = ToFsPath(to);
  if (::rename(from_path.c_str(), to_path.c_str()) != 0) {
    const int error = errno;
    if (error == EXDEV && cross_device != nullptr) *cross_device = true;
    std::string what(to);
    what.append(" へ名前を変えられません");
    return Failure(from, what, error);
  }
  return Status::Ok();
}

}  // namespace survey
