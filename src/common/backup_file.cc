// The name and the note of the copy kept of an earlier file.
#include "common/backup_file.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace survey {

// Copy 1 takes only the suffix; higher numbers put ".N" before it, so number 3 of "a.csv" gives
// "a.csv.3.bak".
std::string BackupPath(std::string_view path, int number) {
  std::string backup(path);
  if (number > 1) backup.append("." + std::to_string(number));
  backup.append(kBackupSuffix);
  return backup;
}

Status NextBackupPath(std::string_view path, std::string* backup_path) {
  for (int number = 1; number <= kMaxBackups; ++number) {
    std::string candidate = BackupPath(path, number);
    std::error_code error;
    // symlink_status looks at the name itself without following a link, so a link, even a broken
    // one, keeps its name taken.
    const auto state = std::filesystem::symlink_status(ToFsPath(candidate), error);
    if (!std::filesystem::exists(state)) {
      *backup_path = std::move(candidate);
      return Status::Ok();
    }
  }
  // Reached only when every name from 1 to kMaxBackups exists; the message names the first and the
  // last.
  return Status::Error(std::string(path) + ": 以前の内容の控え（" + BackupPath(path) + " から " +
                       BackupPath(path, kMaxBackups) +
                       "）がすべて使われています。要らない控えを消してください");
}

std::string BackupNote(std::string_view path, std::string_view backup_path) {
  return "以前の " + std::string(path) + " は " + std::string(backup_path) + " に残しました。";
}

}  // namespace survey
