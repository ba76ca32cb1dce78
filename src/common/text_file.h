// Whole text files, the top of the file layer: splitting into lines, joining them, and the
// atomic replacement of a file by a text, over the block streams (file_blocks.h); reading a
// whole file, deleting and renaming come from the primitives (file_primitives.h), included
// here. Paths are UTF-8 texts (see paths.h).
//
// A line ends at CR LF, at a lone LF or at a lone CR; a line end at the very end of
// the data does not start another line. Every line written ends in CR LF.
#ifndef SURVEY_COMMON_TEXT_FILE_H_
#define SURVEY_COMMON_TEXT_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_primitives.h"
#include "common/status.h"

namespace survey {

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

}  // namespace survey

#endif  // SURVEY_COMMON_TEXT_FILE_H_
