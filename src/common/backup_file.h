// The copies of the earlier files that a converted file replaces: when its bytes differ, the
// earlier file is first kept beside it under a name no file has yet (AtomicFileWriter's
// keep_backup), so that no copy is ever replaced and every earlier version stays.
#ifndef SURVEY_COMMON_BACKUP_FILE_H_
#define SURVEY_COMMON_BACKUP_FILE_H_

#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// The names of the copies kept of an earlier file: the whole file name with ".bak"
// appended for the first (現場.csv gives 現場.csv.bak), then with ".2.bak", ".3.bak" and so
// on (現場.csv.2.bak): each copy takes the first of these names that is free.
inline constexpr std::string_view kBackupSuffix = ".bak";

// The most copies of one file: a folder that holds them all gets no more.
inline constexpr int kMaxBackups = 9999;

// The path of copy number `number` (1 for the first) of `path` (UTF-8).
std::string BackupPath(std::string_view path, int number = 1);

// The path of the next copy of `path`: the first name of BackupPath's row that nothing in
// the folder has (no file, folder or link). Fails when all kMaxBackups are taken.
Status NextBackupPath(std::string_view path, std::string* backup_path);

// The note for the user that the earlier `path` was kept as `backup_path` (UTF-8).
std::string BackupNote(std::string_view path, std::string_view backup_path);

}  // namespace survey

#endif  // SURVEY_COMMON_BACKUP_FILE_H_
