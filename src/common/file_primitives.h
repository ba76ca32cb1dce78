// The lowest layer of the files: the operations that differ between systems (one file per
// system: file_primitives_posix.cc, file_primitives_win.cc), beneath the block streams and
// backups (file_blocks.h, backup_file.h) and the whole-file helpers (text_file.h), which use
// them. Paths are UTF-8 texts (see paths.h). Descriptors are C runtime file descriptors on
// every system.
#ifndef SURVEY_COMMON_FILE_PRIMITIVES_H_
#define SURVEY_COMMON_FILE_PRIMITIVES_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// The largest file ReadWholeFile takes, and the longest line a block stream takes. Every file
// the programs read whole is small (a point file of the most rows allowed is under 4 MiB);
// anything far beyond is refused with a reason instead of exhausting memory.
inline constexpr uint64_t kMaxTextFileBytes = uint64_t{256} << 20;

// Reads the whole file into `data`. Fails when it cannot be opened or read, and when it
// is larger than kMaxTextFileBytes.
Status ReadWholeFile(std::string_view path, std::string* data);

// The reason ReadWholeFile gives for a file of `size` bytes that is too large.
std::string TooLargeReason(std::string_view path, uint64_t size);

// The C library error `error` (an errno value) as a user reads it, in Japanese
// ("ファイルまたはフォルダーがありません" for ENOENT).
std::string SystemErrorText(int error);

// Opens the existing file at `path` for writing and closes it again, writing nothing. Fails
// when it may not be written; on Windows a file that another program holds open is waited for
// as long as a replacement waits, and when it stays held `*held` is set and the reason says so.
Status ProbeWritableFile(std::string_view path, bool* held);

// Deletes a file. Fails when it does not exist or cannot be deleted.
Status DeleteFile(std::string_view path);

// Renames `from` to `to`, replacing `to`. When the two lie on different file
// systems the rename fails and `*cross_device` (if given) is set.
Status RenameFile(std::string_view from, std::string_view to, bool* cross_device = nullptr);

}  // namespace survey

// What the block streams build on: reading a file a block at a time, and the temporary file
// that replaces its target.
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

// Flushes a temporary file to disk on a thread of its own while the file is still being
// written (see WriteTemporary; file_primitives_posix.cc).
class BackgroundFlush;

// A temporary file beside its target, open for writing.
struct TemporaryFile {
  std::filesystem::path target;
  std::filesystem::path path;
  int fd = -1;
  bool keep_mode = false;  // the target exists: the temporary takes its permissions
  unsigned mode = 0;
  uint64_t written = 0;  // bytes written through WriteTemporary
  uint64_t handed = 0;   // of those, the bytes a flush to disk was asked for
  std::shared_ptr<BackgroundFlush> flusher;  // the flushes asked for while the file grows
};

// Creates the temporary file for `target` (UTF-8). Fails when the target is a folder or a
// file the user may not write, or when no file can be created in its folder.
Status CreateTemporary(std::string_view target, TemporaryFile* file);
// Writes all of `data`; returns 0, or the error number.
int WriteAll(int fd, std::string_view data);
// Writes all of `data` at the end of the temporary file; returns 0, or the error number.
// Where the system allows it (Linux), the file is flushed to disk on a thread of its own
// each time kWriteBehindBytes more are written, while the writing goes on: the disk is then
// told to keep a few pieces instead of the whole file at the end, and the flush in
// SealTemporary has only the last piece left. Nothing counts as on disk before
// SealTemporary, which also reports the failure of any of these flushes.
int WriteTemporary(TemporaryFile* file, std::string_view data);
inline constexpr uint64_t kWriteBehindBytes = uint64_t{1} << 20;
// Tells that the bytes of the temporary file are all written: when the file is flushed in
// the background already, the flush that SealTemporary waits for starts now, while the
// caller finishes its other work. Bytes written after this still reach the disk in
// SealTemporary.
void MarkTemporaryComplete(TemporaryFile* file);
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
