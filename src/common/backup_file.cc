// Writing a converted file that keeps the earlier one as "<name>.bak".
#include "common/backup_file.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"
#include "common/text_file.h"

namespace survey {

std::string BackupPath(std::string_view path) {
  std::string backup(path);
  backup.append(kBackupSuffix);
  return backup;
}

Status WriteFileKeepingBackup(std::string_view path, std::string_view data,
                              std::string* backup_path) {
  backup_path->clear();
  std::error_code error;
  const auto state = std::filesystem::symlink_status(ToFsPath(path), error);
  if (!error && std::filesystem::exists(state)) {
    std::string earlier;
    if (Status s = ReadWholeFile(path, &earlier); !s.ok()) {
      return Status::Error(s.reason() + "（既存のファイルを読めないため、置き換えませんでした）");
    }
    if (earlier != data) {
      const std::string backup = BackupPath(path);
      if (Status s = WriteFileAtomically(backup, earlier); !s.ok()) {
        return Status::Error(s.reason() + "（既存の " + std::string(path) +
                             " の控えを作れないため、置き換えませんでした）");
      }
      *backup_path = backup;
    }
  }
  return WriteFileAtomically(path, data);
}

std::string BackupNote(std::string_view path, std::string_view backup_path) {
  return "以前の " + std::string(path) + " は " + std::string(backup_path) + " に残しました。";
}

}  // namespace survey
