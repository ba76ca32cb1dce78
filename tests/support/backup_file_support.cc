// What only the tests use of the backup rule.
#include "support/backup_file_support.h"

#include "common/file_blocks.h"

namespace survey {

Status WriteFileKeepingBackup(std::string_view path, std::string_view data,
                              std::string* backup_path) {
  backup_path->clear();
  AtomicFileWriter writer;
  (void)writer.Open(path, /*keep_backup=*/true);  // a failure is returned by Commit
  writer.Write(data);
  return writer.Commit(backup_path);
}

}  // namespace survey
