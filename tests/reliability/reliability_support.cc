// Helpers of the fault tests.
#include "reliability_support.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/codepage.h"
#include "support/test_files.h"

namespace survey::testing {

namespace fs = std::filesystem;

// Checks the effective user ID, so a process running with root's effective ID counts as root.
bool IsRoot() { return ::geteuid() == 0; }

// On any failure mounted_ stays false and error_ holds the reason. Errors from creating the folder
// are ignored, because a missing folder makes the mount fail and report itself. With size_kb 1024
// the options read "size=1024k,mode=0777".
TmpfsMount::TmpfsMount(const fs::path& folder, int size_kb) : folder_(folder), size_kb_(size_kb) {
  if (!IsRoot()) {
    error_ = "mounting a file system needs root";
    return;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string options = "size=" + std::to_string(size_kb_) + "k,mode=0777";
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

// Unmounts only what this object mounted. The detach flag lets the unmount succeed even while
// files inside are still open.
TmpfsMount::~TmpfsMount() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool TmpfsMount::Fill(std::string_view filler_name) {
  const fs::path filler = folder_ / filler_name;
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = std::string("cannot create the filler: ") + std::strerror(errno);
    return false;
  }
  const std::string chunk(4096, 'f');
  // Writes 4096-byte chunks, then 512, then single bytes, each size until a write stops, so space
  // smaller than a bigger chunk is still taken.
  for (const size_t size : {chunk.size(), size_t{512}, size_t{1}}) {
    for (;;) {
      const ssize_t written = ::write(fd, chunk.data(), size);
      if (written > 0) continue;
      // Only an interrupted write is retried; any other failure, such as ENOSPC, or a zero-byte
      // write ends the current chunk size.
      if (written < 0 && errno == EINTR) continue;
      break;
    }
  }
  ::close(fd);
  // Nothing more fits: a new file of one byte cannot be written.
  const fs::path probe = folder_ / ".probe";
  // If the probe cannot even be created, the file system counts as full. If it opens, it is full
  // only when the one-byte write fails with ENOSPC.
  const int probe_fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool full = true;
  if (probe_fd >= 0) {
    full = ::write(probe_fd, "x", 1) < 0 && errno == ENOSPC;
    ::close(probe_fd);
    ::unlink(probe.c_str());
  }
  if (!full) error_ = "the file system still takes bytes after filling it";
  return full;
}

// Remounts the mount from the constructor with the read-only flag, passing the same size option
// again.
bool TmpfsMount::MakeReadOnly() {
  const std::string options = "size=" + std::to_string(size_kb_) + "k";
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.c_str()) != 0) {
    error_ = std::string("cannot remount read-only: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// An iteration error stops the walk quietly and returns what was gathered. Keys use forward
// slashes relative to folder, such as "sub/a.txt", and the UTF-8 bytes are copied unchanged.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::u8string name = it->path().lexically_relative(folder).generic_u8string();
    const std::string key(name.begin(), name.end());
    files[key] = it->is_directory() ? std::string("<folder>") : ReadBytes(it->path());
  }
  return files;
}

// For target "out.csv" the prefix is ".out.csv.tmp" (12 characters), so a match has 20 characters,
// such as ".out.csv.tmpab12cd34".
bool IsTemporaryName(std::string_view name, std::string_view target) {
  const std::string prefix = "." + std::string(target) + ".tmp";
  if (name.size() != prefix.size() + 8 || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> found;
  for (const std::string& name : ListFolder(folder)) {
    // Takes the last ".tmp", so the target is the text between the leading dot and it. tmp > 1
    // requires a target of at least one character.
    const size_t tmp = name.rfind(".tmp");
    if (name.starts_with(".") && tmp != std::string::npos && tmp > 1 &&
        IsTemporaryName(name, name.substr(1, tmp - 1))) {
      found.push_back(name);
    }
  }
  return found;
}

VantorSettings QuietVantorSettings() {
  VantorSettings settings;
  settings.message_switch = "1";
  settings.delete_switch = "0";
  settings.naming_mode = "0";
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {1440, 1080, 1440, 1080};
  return settings;
}

ZobrinSettings QuietZobrinSettings(int16_t mode, std::string_view jw_cad_path,
                                   std::string_view link_file_path) {
  ZobrinSettings settings;
  // Paths are stored as code page 932, and a path that cannot be converted fails the test.
  settings.jw_cad_path = Sj(jw_cad_path);
  settings.p_util_w_path = "C:\\P_UtilW";
  settings.message_switch = "1";
  settings.pfox_mode = mode;
  settings.layer_group_no = "0";
  settings.line_type_layers[31] = "5";
  settings.link_file_path = Sj(link_file_path);
  settings.window_positions = {1200, 900, 1500, 1200, 1800, 1500, 2100, 1800};
  return settings;
}

// Returns false when either path cannot be stat'ed, so a missing path counts as the same file
// system.
bool OnDifferentFileSystems(const fs::path& a, const fs::path& b) {
  struct stat sa;
  struct stat sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev != sb.st_dev;
}

// mkdtemp replaces the XXXXXX in pattern in place, so pattern becomes the new folder. Otherwise a
// 1024 KB tmpfs is mounted on fallback. When that also fails, path_ stays empty and ok() is false.
OtherFileSystemFolder::OtherFileSystemFolder(const fs::path& fallback) {
  std::string pattern = "/dev/shm/survey-test-XXXXXX";
  if (OnDifferentFileSystems("/dev/shm", fs::temp_directory_path()) &&
      ::mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
    remove_ = true;
    return;
  }
  mount_ = std::make_unique<TmpfsMount>(fallback, 1024);
  if (mount_->ok()) path_ = fallback;
}

// Only the /dev/shm folder is removed here. The tmpfs fallback is unmounted by mount_'s own
// destructor.
OtherFileSystemFolder::~OtherFileSystemFolder() {
  std::error_code ec;
  if (remove_) fs::remove_all(path_, ec);
}

// Returns an empty string both when the file is not a regular file and when checking it fails.
std::string BuiltProgram(std::string_view name) {
  const fs::path path = fs::path(SURVEY_BIN_DIR) / name;
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? path.string() : std::string();
}

ProgramResult RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                                const fs::path& cwd) {
  return RunProgram(program, args, cwd, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
                    kRunTimeout);
}

// Widths are 16, 20, 20, 20, 20 and 20, so a line is 116 characters. Each field must fit its
// width. For example, name "P1" becomes "P1" followed by 14 spaces.
std::string PointLine(std::string_view name, std::string_view x, std::string_view y,
                      std::string_view z, std::string_view code, std::string_view remark) {
  auto left = [](std::string_view text, size_t width) {
    return std::string(text) + std::string(width - text.size(), ' ');
  };
  auto right = [](std::string_view text, size_t width) {
    return std::string(width - text.size(), ' ') + std::string(text);
  };
  return left(name, 16) + right(x, 20) + right(y, 20) + right(z, 20) + left(code, 20) +
         left(remark, 20);
}

}  // namespace survey::testing
