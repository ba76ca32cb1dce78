// Several files converted in turn, as when they are dropped together onto the launcher or
// onto the program's icon: one summary names each file's result, the run ends with the
// worst exit code.
#ifndef SURVEY_COMMON_DROPPED_FILES_H_
#define SURVEY_COMMON_DROPPED_FILES_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"

namespace survey {

// The result of one dropped file for the summary: its name, and what became of it.
struct DroppedFileResult {
  std::string name;        // UTF-8: the file's name without its folder
  bool converted = false;  // false: not converted for its type (`reason` says why)
  int exit_code = 0;       // of its conversion
  std::string message;     // what its run showed first (UTF-8); may be empty
  // Why it was not converted, or the detail of its run's message: the reason of a
  // failure, the notes of a success (UTF-8); may be empty.
  std::string reason;
};

// The summary of several dropped files, one line a file after a heading
// ("3 件のファイルのうち 2 件を変換しました。"), and its detail: the reasons, one line a
// file that has one, each after the file's name.
std::string DropSummaryText(const std::vector<DroppedFileResult>& results);
std::string DropSummaryDetail(const std::vector<DroppedFileResult>& results);

// True when the file at `path` (UTF-8) has one of `extensions` (".Xyz"), in any case. A name
// that only begins with a dot (".Xyz") has no extension.
bool HasDropExtension(std::string_view path, const std::vector<std::string>& extensions);

// How a program converts several files in turn.
struct FilesInTurn {
  std::vector<std::string> extensions;  // the files it converts (HasDropExtension)
  std::string refusal;                  // the reason for any other file
  // Converts one file with its messages going to the sink given, returning the exit code.
  std::function<int(const std::string& source_path, MessageSink* sink)> run_to;
  // Writes one of the program's lines on standard error. Optional.
  std::function<void(std::string_view text)> write_line;
};

// Takes every file of `paths` (UTF-8) in turn: one of another type is not converted, with
// the reason on standard error; the others run one after the other, their messages
// gathered. Then one summary (DropSummaryText) goes to `sink` (may be null) when a run had a
// message to show or a file was not converted. Returns the worst exit code (a file not
// converted counts as a failed run).
int ConvertFilesInTurn(const std::vector<std::string>& paths, const FilesInTurn& how,
                       MessageSink* sink);

}  // namespace survey

#endif  // SURVEY_COMMON_DROPPED_FILES_H_
