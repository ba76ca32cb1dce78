// The few file operations that differ between systems, beneath the whole-file and
// block-wise readers and writers (text_file.h, file_blocks.h). Descriptors are C runtime
// file descriptors on every system.
#ifndef SURVEY_COMMON_FILE_PRIMITIVES_H_
#define SURVEY_COMMON_FILE_PRIMITIVES_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey::file_internal {

// "<path>: <what>: <the error as a user reads it>".
Status Failure(std::string_view path, std::string_view what, int error);

// Opens the file at `path` (UTF-8) for reading. Fails "<path>: 開けません: ..." when it
// cannot be opened, "<path>: 読めません: ..." when it is a folder.
Status OpenForReading(std::string_view path, int* fd);
// Reads up to `capacity` bytes; returns 0, or the error number.
int ReadSome(int fd, char* buffer, size_t capacity, size_t* got);
// Goes back to the start of a file; returns 0, or the error number (a pipe cannot).
int RewindFile(int fd);
// Closes; returns 0, or the error number.
int CloseFile(int fd);

// A temporary file beside its target, open for writing.
struct TemporaryFile {
  std::filesystem::path target;
  std::filesystem::path path;
  int fd = -1;
  bool keep_mode = false;  // the target exists: the temporary takes its permissions
  unsigned mode = 0;
};

// Creates the temporary file for `target` (UTF-8). Fails when the target is a folder or a
// file the user may not write, or when no file can be created in its folder.
Status CreateTemporary(std::string_view target, TemporaryFile* file);
// Writes all of `data`; returns 0, or the error number.
int WriteAll(int fd, std::string_view data);
// Flushes the temporary file to disk, closes it and renames it over its target. On
// failure the temporary file is removed and the target stays as it was.
Status FinishTemporary(std::string_view target, TemporaryFile* file);
// The two halves of FinishTemporary. SealTemporary flushes the temporary file to disk and
// closes it, and on failure removes it. PlaceTemporary renames the sealed file over
// `file->target` (on Windows waiting about two seconds for a target that another program
// holds open); on failure the sealed file stays, for the caller to remove or place
// elsewhere. `target` is the path named in a reason.
Status SealTemporary(std::string_view target, TemporaryFile* file);
Status PlaceTemporary(std::string_view target, TemporaryFile* file);
// Closes and removes the temporary file (nothing when there is none).
void RemoveTemporary(TemporaryFile* file);

}  // namespace survey::file_internal

#endif  // SURVEY_COMMON_FILE_PRIMITIVES_H_
