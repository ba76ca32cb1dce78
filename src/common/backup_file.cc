// The name and the note of the copy kept of an earlier file.
#include "common/backup_file.h"

namespace survey {

std::string BackupPath(std::string_view path) {
  std::string backup(path);
  backup.append(kBackupSuffix);
  return backup;
}

std::string BackupNote(std::string_view path, std::string_view backup_path) {
  return "以前の " + std::string(path) + " は " + std::string(backup_path) + " に残しました。";
}

}  // namespace survey
