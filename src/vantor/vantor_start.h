// Start-up of Vantor: Vantor.ini (working directory or program folder), the input path from the
// command line, then one conversion run (or, without an input, the launcher).
#ifndef SURVEY_VANTOR_VANTOR_START_H_
#define SURVEY_VANTOR_VANTOR_START_H_

#include <functional>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The message shown when Vantor.ini cannot be loaded; the reason is its detail.
inline constexpr std::string_view kSettingsNotLoadedMessage = "Vantor.ini を読み込めません。";

// Shows the launcher windows for a start without an input, with the settings loaded
// from `settings_path` (UTF-8; the file the windows write back), and sets `*exit_code` once they
// have ended; fails, with the reason, when no window can be shown (no display is reachable).
using VantorLauncher = std::function<Status(VantorSettings* settings,
                                            const std::string& settings_path, int* exit_code)>;

// One conversion run of `source_path` (RunConversion) whose failure also writes one
// line "Vantor: <reason>" to `err`. Returns the exit code: 0 success, 1 failure or a
// naming message.
int RunVantorConversion(const VantorSettings& settings, std::string_view source_path,
                        MessageSink* sink, TextOutput& err);

// Runs the program: loads Vantor.ini from the working directory, or else from the
// program's folder, or else the user's settings folder (FindSettingsFile: a copy made
// there is told on `err` and, with messages on, by a message; never one made from
// nothing), takes the whole argument text as the
// input path (CommandLinePath) and converts that file (RunVantorConversion); several files on
// the command line (CommandLineFiles: dropped onto the program's icon) are converted in turn
// with one summary and the worst exit code (ConvertFilesInTurn). Without an input it
// runs `launcher`, or, when there is none or it cannot be shown, writes a line saying what it
// expects. Returns the exit code: 0 success; 1 the run failed or a naming message ended it; 2
// Vantor.ini could not be loaded (written to `err` and shown through `sink` with
// kSettingsNotLoadedMessage) or no input path was given and no launcher was shown.
int StartVantor(int argc, const char* const* argv, MessageSink* sink, TextOutput& err,
                const VantorLauncher& launcher = nullptr);

}  // namespace survey

#endif  // SURVEY_VANTOR_VANTOR_START_H_
