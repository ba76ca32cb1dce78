// Moving a file to the desktop trash by the freedesktop.org trash rules: the home trash
// ($XDG_DATA_HOME/Trash) for files on its file system, else the trash folder at the top of
// the file's own file system ($topdir/.Trash/$uid, else $topdir/.Trash-$uid). The file
// is renamed into the trash's "files" folder after its ".trashinfo" file, which records
// where it came from and when, has been created in "info"; it is never copied.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

std::string ErrorText(int error) { return std::strerror(error); }

// The device of `path`; nothing when it cannot be looked at.
bool DeviceOf(const fs::path& path, dev_t* device) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  *device = st.st_dev;
  return true;
}

// The top folder of the file system that holds `path` (an absolute, existing folder).
fs::path TopFolderOf(const fs::path& folder) {
  dev_t device = 0;
  if (!DeviceOf(folder, &device)) return folder;
  fs::path top = folder;
  while (top.has_relative_path()) {
    const fs::path parent = top.parent_path();
    dev_t parent_device = 0;
    if (!DeviceOf(parent, &parent_device) || parent_device != device) break;
    top = parent;
  }
  return top;
}

// The home trash: $XDG_DATA_HOME/Trash, $HOME/.local/share/Trash by default.
bool HomeTrash(fs::path* trash) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    *trash = fs::path(data_home) / "Trash";
    return true;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return false;
  *trash = fs::path(home) / ".local" / "share" / "Trash";
  return true;
}

// Creates `folder` and its missing parents with mode 0700.
bool MakeFolders(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!folder.has_relative_path() || !MakeFolders(folder.parent_path())) return false;
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// "files" and "info" of a trash folder, made when missing.
bool TrashReady(const fs::path& trash) {
  return MakeFolders(trash / "files") && MakeFolders(trash / "info");
}

// The trash of the file system whose top folder is `top` for the user `uid`: a shared
// ".Trash" (a real folder with the sticky bit) with the user's own folder in it, else
// ".Trash-<uid>". Nothing when neither can be used.
bool TopTrash(const fs::path& top, uid_t uid, fs::path* trash) {
  const fs::path shared = top / ".Trash";
  struct stat st;
  if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    const fs::path own = shared / std::to_string(uid);
    if (TrashReady(own)) {
      *trash = own;
      return true;
    }
  }
  const fs::path own = top / (".Trash-" + std::to_string(uid));
  if (lstat(own.c_str(), &st) == 0 && (!S_ISDIR(st.st_mode) || st.st_uid != uid)) return false;
  if (lstat(own.c_str(), &st) != 0 && mkdir(own.c_str(), 0700) != 0) return false;
  if (!TrashReady(own)) return false;
  *trash = own;
  return true;
}

// The path as a .trashinfo file writes it: bytes outside the unreserved characters and
// "/" escaped as %XX.
std::string EscapedPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '/') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// Puts `file` into `trash`: a .trashinfo file under a name free in both "info" and
// "files", then the rename. `recorded` is the path the info file records.
Status PutInTrash(std::string_view path, const fs::path& file, const fs::path& trash,
                  const std::string& recorded) {
  const std::string name = file.filename().string();
  const std::string stem = file.stem().string();
  const std::string extension = file.extension().string();
  const std::string info =
      "[Trash Info]\nPath=" + EscapedPath(recorded) + "\nDeletionDate=" + LocalTimeNow() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string entry = n == 1 ? name : stem + "." + std::to_string(n) + extension;
    const fs::path info_path = trash / "info" / (entry + ".trashinfo");
    const fs::path target = trash / "files" / entry;
    // The info file is made first and exclusively: it reserves the name.
    const int fd = open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Refused(path, trash.string() + " に書き込めません: " + ErrorText(errno));
    }
    const bool written = write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
      unlink(info_path.c_str());
      return Refused(path, trash.string() + " に書き込めません");
    }
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) {
      unlink(info_path.c_str());
      continue;
    }
    if (std::rename(file.c_str(), target.c_str()) != 0) {
      const int error = errno;
      unlink(info_path.c_str());
      return Refused(path, ErrorText(error));
    }
    return Status::Ok();
  }
  return Refused(path, "ごみ箱に同じ名前のファイルが多すぎます");
}

}  // namespace

Status MoveToTrash(std::string_view path, std::string* where) {
  std::error_code ec;
  const fs::path file = fs::absolute(ToFsPath(path), ec);
  if (ec) return Refused(path, ec.message());
  struct stat st;
  if (lstat(file.c_str(), &st) != 0) return Refused(path, ErrorText(errno));
  if (S_ISDIR(st.st_mode)) return Refused(path, "フォルダです");
  // The folder as the file system has it, so that its top folder is found.
  const fs::path folder = fs::canonical(file.parent_path(), ec);
  if (ec) return Refused(path, ec.message());
  const fs::path real_file = folder / file.filename();

  fs::path home_trash;
  dev_t home_device = 0;
  if (HomeTrash(&home_trash) && MakeFolders(home_trash) && DeviceOf(home_trash, &home_device) &&
      home_device == st.st_dev && TrashReady(home_trash)) {
    Status status = PutInTrash(path, real_file, home_trash, real_file.string());
    if (status.ok()) *where = "ごみ箱（" + home_trash.string() + "）";
    return status;
  }
  const fs::path top = TopFolderOf(folder);
  fs::path trash;
  if (!TopTrash(top, getuid(), &trash)) {
    return Refused(
        path, "このファイルのあるファイルシステム（" + top.string() + "）にはごみ箱を作れません");
  }
  // The top folder's trash records the path from the top folder.
  const std::string recorded = real_file.lexically_relative(top).string();
  Status status = PutInTrash(path, real_file, trash, recorded);
  if (status.ok()) *where = "ごみ箱（" + trash.string() + "）";
  return status;
}

}  // namespace survey
