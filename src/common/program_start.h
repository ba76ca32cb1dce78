// The steps of start-up that the converters share: finding and loading the settings
// file, the files dropped onto the program's icon, and a start without an input. Each
// program keeps its own order and rules around them (its settings, its link mode, what
// it says it expects).
#ifndef SURVEY_COMMON_PROGRAM_START_H_
#define SURVEY_COMMON_PROGRAM_START_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/dropped_files.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"

namespace survey {

// Loads the program's settings from the file at `path` (UTF-8) into the program's own
// record; on success sets `*messages_on` to whether the settings show the program's
// messages.
using SettingsLoader = std::function<Status(const std::string& path, bool* messages_on)>;

// Finds the settings file `file_name` (FindSettingsFile: the working folder, the
// program's folder, the user's settings folder, a copy made there where needed) and loads
// it with `load`, setting `*path` to the file read. A copy made is told by a line on `err`
// and, when the settings loaded show messages, by kSettingsFileCopiedMessage with the
// note as its detail. On failure writes the reason as a line on `err`, shows
// `not_loaded_message` with the reason as its detail and returns false. The lines on
// `err` begin with `program` (WriteProgramLine).
bool LoadStartSettings(std::string_view program, std::string_view file_name,
                       std::string_view not_loaded_message, const SettingsLoader& load,
                       MessageSink* sink, TextOutput& err, std::string* path);

// When the command line names several files (CommandLineFiles: files dropped onto the
// program's icon), converts them in turn as `how` says with one summary through `sink`
// (ConvertFilesInTurn) and returns the worst exit code; otherwise returns nothing and
// converts nothing.
std::optional<int> ConvertCommandLineFiles(int argc, const char* const* argv,
                                           const FilesInTurn& how, MessageSink* sink);

// Shows the program's windows and sets `*exit_code` once they have ended; fails, with the
// reason, when no window can be shown.
using WindowsStarter = std::function<Status(int* exit_code)>;

// A start without an input: runs `show_windows` and returns their exit code. When there
// is no `show_windows`, or it cannot show them, writes `expected` (what the program
// expected to be given; with "。起動画面を表示できません: " and the reason when the
// windows could not be shown) as a line on `err` beginning with `program`, and returns
// kExitNotStarted.
int StartWithoutInput(std::string_view program, std::string expected,
                      const WindowsStarter& show_windows, TextOutput& err);

}  // namespace survey

#endif  // SURVEY_COMMON_PROGRAM_START_H_
