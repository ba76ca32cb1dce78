// The copy of an earlier file that a converted file replaces: when its bytes differ, the
// earlier file is first kept beside it as "<name>.bak" (AtomicFileWriter's keep_backup).
#ifndef SURVEY_COMMON_BACKUP_FILE_H_
#define SURVEY_COMMON_BACKUP_FILE_H_

#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// The name of the copy kept of an earlier file: the whole file name with ".bak"
// appended (現場.csv gives 現場.csv.bak).
inline constexpr std::string_view kBackupSuffix = ".bak";

// The path of the copy kept of `path` (UTF-8).
std::string BackupPath(std::string_view path);

// The note for the user that the earlier `path` was kept as `backup_path` (UTF-8).
std::string BackupNote(std::string_view path, std::string_view backup_path);

}  // namespace survey

#endif  // SURVEY_COMMON_BACKUP_FILE_H_
