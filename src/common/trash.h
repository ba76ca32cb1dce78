// Moving a file to the user's trash instead of deleting it for good: the Recycle Bin on
// Windows, the desktop trash of the freedesktop.org trash rules elsewhere.
#ifndef SURVEY_COMMON_TRASH_H_
#define SURVEY_COMMON_TRASH_H_

#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// Moves the file at `path` (UTF-8) to the trash, from where the user can restore it.
// `*where` (UTF-8, Japanese) receives where it went ("ごみ箱", with the trash folder where
// there is one to name). Never deletes the file for good: when the file cannot go to a
// trash (a network drive or removable disk without a Recycle Bin, a file system without
// a trash folder, no permission), it fails with the reason and the file stays where it
// is.
Status MoveToTrash(std::string_view path, std::string* where);

}  // namespace survey

#endif  // SURVEY_COMMON_TRASH_H_
