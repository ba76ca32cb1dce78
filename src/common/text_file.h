// Whole text files: reading in one go, splitting into lines, atomic replacement,
// deleting and renaming. Paths are UTF-8 texts (see paths.h).
//
// A line ends at CR LF, at a lone LF or at a lone CR; a line end at the very end of
// the data does not start another line. Every line written ends in CR LF.
#ifndef SURVEY_COMMON_TEXT_FILE_H_
#define SURVEY_COMMON_TEXT_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// The largest file ReadWholeFile takes. Every file the programs read is small (a point
// file of the most rows allowed is under 4 MiB); anything far beyond is refused with a
// reason instead of exhausting memory.
inline constexpr uint64_t kMaxTextFileBytes = uint64_t{256} << 20;

// Reads the whole file into `data`. Fails when it cannot be opened or read, and when it
// is larger than kMaxTextFileBytes.
Status ReadWholeFile(std::string_view path, std::string* data);

// The reason ReadWholeFile gives for a file of `size` bytes that is too large.
std::string TooLargeReason(std::string_view path, uint64_t size);

// The C library error `error` (an errno value) as a user reads it, in Japanese
// ("ファイルまたはフォルダーがありません" for ENOENT).
std::string SystemErrorText(int error);

// Walks the lines of a text one at a time, without copying; every byte is searched once,
// whatever line ends the text uses.
class LineScanner {
 public:
  explicit LineScanner(std::string_view data) : data_(data) {}

  // Sets `*line` to the next line, without its line end. Returns false, with `*line`
  // untouched, when no line is left.
  bool Next(std::string_view* line);

  // True when no line is left.
  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  size_t NextOf(char c, size_t* cached);

  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  std::string_view data_;
  size_t pos_ = 0;
  size_t next_cr_ = kUnknown;  // offset of the next CR at or after pos_, or the data size
  size_t next_lf_ = kUnknown;  // the same for LF
};

// The lines of `data`, without their line ends.
std::vector<std::string_view> SplitLines(std::string_view data);
// Number of lines of `data`, counted as SplitLines splits them.
int32_t CountLinesIn(std::string_view data);

// Appends `line` and CR LF to `out`.
inline void AppendLine(std::string_view line, std::string* out) {
  out->append(line);
  out->append("\r\n");
}
// The lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Replaces the file atomically: writes `data` into a temporary file in the same
// folder, flushes it to disk and renames it over `path`. On failure the earlier
// file is unchanged and no temporary file is left. A new file gets the usual
// permissions; a replaced file keeps its own. A file the user may not write (a
// read-only file) is not replaced: that is a failure.
Status WriteFileAtomically(std::string_view path, std::string_view data);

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

#endif  // SURVEY_COMMON_TEXT_FILE_H_
