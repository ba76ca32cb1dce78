// Writing a converted file that keeps the earlier one as "<name>.bak".
#include "common/backup_file.h"

#include "common/file_blocks.h"

namespace survey {

std::string BackupPath(std::string_view path) {
  std::string backup(path);
  backup.append(kBackupSuffix);
  return backup;
}

Status WriteFileKeepingBackup(std::string_view path, std::string_view data,
                              std::string* backup_path) {
  backup_path->clear();
  AtomicFileWriter writer;
  (void)writer.Open(path, /*keep_backup=*/true);  // a failure is returned by Commit
  writer.Write(data);
  return writer.Commit(backup_path);
}

std::string BackupNote(std::string_view path, std::string_view backup_path) {
  return "以前の " + std::string(path) + " は " + std::string(backup_path) + " に残しました。";
}

}  // namespace survey
