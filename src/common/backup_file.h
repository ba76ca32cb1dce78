// Writing a converted file without losing the file it replaces: the earlier file,
// when its bytes differ, is first kept beside it as "<name>.bak".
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

// Replaces `path` atomically with `data` (WriteFileAtomically). When a file of that
// name exists and holds other bytes, those bytes are first written atomically to
// BackupPath(path), replacing an older copy there, and `*backup_path` is set to that
// path; otherwise `*backup_path` is left empty. Fails, with the reason and with
// nothing replaced (neither `path` nor an older copy), when the existing file cannot be
// read, its copy cannot be written or `path` cannot be replaced, and when the copy cannot
// take the older copy's place (`path` then gets its earlier bytes back). The earlier bytes
// are compared and copied a block at a time (AtomicFileWriter).
Status WriteFileKeepingBackup(std::string_view path, std::string_view data,
                              std::string* backup_path);

// The note for the user that the earlier `path` was kept as `backup_path` (UTF-8).
std::string BackupNote(std::string_view path, std::string_view backup_path);

}  // namespace survey

#endif  // SURVEY_COMMON_BACKUP_FILE_H_
