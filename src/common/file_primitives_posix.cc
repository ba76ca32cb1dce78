// The file primitives on POSIX systems: whole-file reading, the temporary file that
// replaces its target, deleting and renaming.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "common/file_primitives.h"
#include "common/paths.h"

namespace survey {

namespace file_internal {

Status Failure(std::string_view path, std::string_view what, int error) {
  std::string reason(path);
  reason.append(": ");
  reason.append(what);
  reason.append(": ");
  reason.append(SystemErrorText(error));
  return Status::Error(std::move(reason));
}

Status OpenForReading(std::string_view path, int* fd) {
  const std::filesystem::path fs_path = ToFsPath(path);
  const int opened = ::open(fs_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened < 0) return Failure(path, "開けません", errno);
  struct stat info;
  if (::fstat(opened, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(opened);
    return Failure(path, "読めません", error);
  }
  *fd = opened;
  return Status::Ok();
}

int ReadSome(int fd, char* buffer, size_t capacity, size_t* got) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, capacity);
    if (n >= 0) {
      *got = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int RewindFile(int fd) { return ::lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno; }

int CloseFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }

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

// The thread that flushes a temporary file while it is written. A flush is asked for with
// the number of bytes written so far; one flush covers every request made before it
// started. The thread ends only when stopped, after the flush it is running.
class BackgroundFlush {
 public:
  explicit BackgroundFlush(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~BackgroundFlush() { Stop(false); }
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;

  void Request(uint64_t written) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      asked_ = written;
    }
    wake_.notify_one();
  }

  // Ends the thread: the flush running is waited for, one asked for and not started yet is
  // run first with `finish_asked` and dropped without. Returns the error number of the
  // first flush that failed, or 0; `*flushed` is the bytes the last flush done covered.
  int Stop(bool finish_asked, uint64_t* flushed = nullptr) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      if (!finish_asked) asked_ = started_;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (flushed != nullptr) *flushed = done_;
    return error_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return asked_ > started_ || stop_; });
      if (asked_ <= started_) return;  // stopped with nothing asked
      started_ = asked_;
      lock.unlock();
      // The bytes written before the flush starts are the ones it covers for sure.
      const int error = ::fdatasync(fd_) == 0 ? 0 : errno;
      lock.lock();
      if (error_ == 0) error_ = error;
      done_ = started_;
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t asked_ = 0;    // the bytes written when the last flush was asked for
  uint64_t started_ = 0;  // the bytes written when the last flush started
  uint64_t done_ = 0;     // the bytes written when the last finished flush started
  bool stop_ = false;
  int error_ = 0;
  std::thread thread_;  // last: it starts once the rest is set
};

namespace {

// Asks the file's flushing thread, started on first use, for a flush of what is written.
// Where no thread can be started, the disk is only told to start writing the bytes
// (which SealTemporary then waits for).
void AskForFlush(TemporaryFile* file) {
#if defined(__linux__)
  if (!file->flusher) {
    try {
      file->flusher = std::make_shared<BackgroundFlush>(file->fd);
    } catch (const std::system_error&) {
      (void)::sync_file_range(file->fd, static_cast<off_t>(file->handed),
                              static_cast<off_t>(file->written - file->handed),
                              SYNC_FILE_RANGE_WRITE);
      file->handed = file->written;
      return;
    }
  }
  file->flusher->Request(file->written);
  file->handed = file->written;
#else
  (void)file;
#endif
}

// Stops the flushing thread of the file, if any: see BackgroundFlush::Stop.
int StopFlushing(TemporaryFile* file, bool finish_asked, uint64_t* flushed) {
  *flushed = 0;
  if (!file->flusher) return 0;
  const int error = file->flusher->Stop(finish_asked, flushed);
  file->flusher.reset();
  return error;
}

}  // namespace

int WriteTemporary(TemporaryFile* file, std::string_view data) {
  if (const int error = WriteAll(file->fd, data); error != 0) return error;
  file->written += data.size();
  if (file->written - file->handed >= kWriteBehindBytes) AskForFlush(file);
  return 0;
}

void MarkTemporaryComplete(TemporaryFile* file) {
  // A file small enough to have no flushing thread is flushed whole by SealTemporary.
  if (file->fd >= 0 && file->flusher && file->written > file->handed) AskForFlush(file);
}

namespace {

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

Status CreateTemporary(std::string_view path, TemporaryFile* file) {
  file->target = ToFsPath(path);
  file->fd = -1;
  file->keep_mode = false;
  file->written = 0;
  file->handed = 0;
  const std::filesystem::path& target = file->target;
  const std::filesystem::path folder = target.parent_path();
  if (target.filename().empty()) return Failure(path, "書き込めません", EISDIR);

  // A replaced file keeps its permission bits; a new one gets 0666 less the umask, which
  // open() applies to the mode it is given.
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Failure(path, "書き込めません", EISDIR);
    // A file the user may not write is not replaced behind its back.
    if (::access(target.c_str(), W_OK) != 0) return Failure(path, "書き込めません", errno);
    file->mode = info.st_mode & 07777;
    file->keep_mode = true;
  }

  std::random_device seed_source;
  std::mt19937_64 random(
      (static_cast<uint64_t>(seed_source()) << 32) ^ static_cast<uint64_t>(::getpid()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    file->path = folder / TemporaryName(target.filename().string(), random);
    fd = ::open(file->path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Failure(path, "書き込めません", errno);
  }
  if (fd < 0) return Failure(path, "書き込めません", EEXIST);
  file->fd = fd;
  if (file->keep_mode && ::fchmod(fd, static_cast<mode_t>(file->mode)) != 0) {
    const int error = errno;
    RemoveTemporary(file);
    return Failure(path, "書き込めません", error);
  }
  return Status::Ok();
}

void RemoveTemporary(TemporaryFile* file) {
  uint64_t flushed = 0;
  (void)StopFlushing(file, false, &flushed);
  if (file->fd >= 0) {
    ::close(file->fd);
    file->fd = -1;
  }
  if (!file->path.empty()) {
    ::unlink(file->path.c_str());
    file->path.clear();
  }
}

Status SealTemporary(std::string_view path, TemporaryFile* file) {
  auto fail = [&](std::string_view what, int error) {
    RemoveTemporary(file);
    return Failure(path, what, error);
  };
  // The data (and the size needed to read it back) reach the disk before the rename makes
  // them the file; timestamps need not. An empty file has no data to flush: what it is (a
  // new file of no bytes) reaches the disk with the rename, which PlaceTemporary flushes.
  // A flush asked for when the last bytes were written is waited for; an earlier one is
  // dropped when it has not started, the flush below covering its bytes.
  uint64_t flushed = 0;
  if (const int error = StopFlushing(file, file->handed == file->written, &flushed);
      error != 0) {
    return fail("書き込めません", error);
  }
  struct stat info;
  if (::fstat(file->fd, &info) != 0) return fail("書き込めません", errno);
  if (info.st_size > 0 && flushed < file->written) {
#if defined(__linux__)
    if (::fdatasync(file->fd) != 0) return fail("書き込めません", errno);
#else
    if (::fsync(file->fd) != 0) return fail("書き込めません", errno);
#endif
  }
  const int fd = file->fd;
  file->fd = -1;
  if (::close(fd) != 0) return fail("書き込めません", errno);
  return Status::Ok();
}

namespace {

// Flushes the folder that holds `path`, so that a name given or taken there is on disk.
void FlushFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// The file a rename replaces, held (without opening it for reading or writing) until the
// new name is on disk: only then are its blocks freed, so that a power cut in between still
// finds its bytes under the name. Freeing them can take a while (a file system mounted with
// discard waits for the disk to discard them), so they are let go on a thread of their own
// while the program goes on (a large file; a small one at once); should the program end
// first, it ends once they are freed.
class HeldReplacedFile {
 public:
  explicit HeldReplacedFile(const std::filesystem::path& path) {
#if defined(O_PATH)
    fd_ = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
#else
    (void)path;
#endif
  }
  ~HeldReplacedFile() { LetGo(); }
  HeldReplacedFile(const HeldReplacedFile&) = delete;
  HeldReplacedFile& operator=(const HeldReplacedFile&) = delete;

  void LetGo() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    // A small file is freed at once; a thread is not worth starting for it.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) < kWriteBehindBytes) {
      ::close(fd);
      return;
    }
    try {
      std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
      ::close(fd);
    }
  }

 private:
  int fd_ = -1;
};

}  // namespace

Status PlaceTemporary(std::string_view path, TemporaryFile* file) {
  HeldReplacedFile replaced(file->target);
  if (::rename(file->path.c_str(), file->target.c_str()) != 0) {
    return Failure(path, "置き換えられません", errno);
  }
  file->path.clear();
  // Make the rename itself durable; a failure here does not undo the replacement.
  FlushFolderOf(file->target);
  replaced.LetGo();
  return Status::Ok();
}

}  // namespace file_internal

using file_internal::Failure;

Status ReadWholeFile(std::string_view path, std::string* data) {
  int fd_number = -1;
  if (Status s = file_internal::OpenForReading(path, &fd_number); !s.ok()) return s;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd_number};
  const int fd = fd_number;
  struct stat info;
  if (::fstat(fd, &info) != 0) return Failure(path, "読めません", errno);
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
    size_t got = 0;
    if (const int error =
            file_internal::ReadSome(fd, data->data() + used, data->size() - used, &got);
        error != 0) {
      data->clear();
      return Failure(path, "読めません", error);
    }
    if (got == 0) break;
    used += got;
  }
  data->resize(used);
  if (used > kMaxTextFileBytes) {
    data->clear();
    return Status::Error(TooLargeReason(path, used));
  }
  return Status::Ok();
}

Status ProbeWritableFile(std::string_view path, bool* held) {
  *held = false;
  const int fd = ::open(ToFsPath(path).c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure(path, "書き込めません", errno);
  ::close(fd);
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
  file_internal::HeldReplacedFile replaced(to_path);
  if (::rename(from_path.c_str(), to_path.c_str()) != 0) {
    const int error = errno;
    if (error == EXDEV && cross_device != nullptr) *cross_device = true;
    std::string what(to);
    what.append(" へ名前を変えられません");
    return Failure(from, what, error);
  }
  // The new name is on disk before success is told, as a replacement's is (Windows moves
  // with write-through).
  file_internal::FlushFolderOf(to_path);
  if (from_path.parent_path() != to_path.parent_path()) file_internal::FlushFolderOf(from_path);
  replaced.LetGo();
  return Status::Ok();
}

}  // namespace survey
