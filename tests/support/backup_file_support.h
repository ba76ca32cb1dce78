// What only the tests use of the backup rule: a whole text written as a converted file is.
#ifndef SURVEY_TESTS_SUPPORT_BACKUP_FILE_SUPPORT_H_
#define SURVEY_TESTS_SUPPORT_BACKUP_FILE_SUPPORT_H_

#include <string>
#include <string_view>

#include "common/backup_file.h"
#include "common/status.h"

namespace survey {

// Replaces `path` atomically with `data`, as a conversion writes its output
// (AtomicFileWriter with keep_backup). When a file of that name exists and holds other
// bytes, those bytes are first written atomically to NextBackupPath(path), a name nothing
// has, and `*backup_path` is set to that path; otherwise `*backup_path` is left empty. Fails,
// with the reason and with nothing replaced, when the existing file cannot be read, its copy
// cannot be written or `path` cannot be replaced, and when the copy cannot take its name
// (`path` then gets its earlier bytes back).
Status WriteFileKeepingBackup(std::string_view path, std::string_view data,
                              std::string* backup_path);

}  // namespace survey

#endif  // SURVEY_TESTS_SUPPORT_BACKUP_FILE_SUPPORT_H_
