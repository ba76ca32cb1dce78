// The conversion run of Vantor: a file of one of its input kinds (VantorInputKinds: a
// field CSV into a point file, a point file back into a CSV), then the end-of-run table.
#ifndef SURVEY_VANTOR_VANTOR_RUN_H_
#define SURVEY_VANTOR_VANTOR_RUN_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/exit_codes.h"
#include "common/messages.h"
#include "vantor/vantor_settings.h"

namespace survey {

inline constexpr std::string_view kSuccessMessage = "変換成功！！";
// The source, to be deleted after the run, went to the trash (the Recycle Bin); the
// message's detail names the trash.
inline constexpr std::string_view kSuccessTrashedMessage =
    "変換成功！！　元ファイルはごみ箱に移しました。";
inline constexpr std::string_view kFailureMessage = "変換できません！！";

struct RunOutcome {
  int exit_code = kExitSuccess;  // kExitSuccess or kExitRunFailed
  std::string reason;            // on failure: what was wrong (UTF-8), for standard error
  std::string output_path;       // the file written, when one was
  // On success: what the user should know beyond the result (UTF-8, one line each),
  // for standard error and for the success message's detail.
  std::vector<std::string> notes;
};

// Converts the file `source_path` (UTF-8; an empty path fails: no file was chosen) as
// its input kind (VantorInputKindOf) reads and names it, and writes the result
// atomically (a CSV to a point file named by NamingMode, a point file to a CSV beside
// it). An existing output with other bytes is first kept as "<name>.bak", or the next free
// "<name>.<n>.bak" (AtomicFileWriter with keep_backup), which the outcome's notes and the
// success message's detail say, after the warnings of what the reading changed
// (ReadingReport::changes). After a complete
// write, by MessageSwitch and DeleteSwitch: "0"/"0" shows kSuccessMessage; "0"/"1"
// moves the source to the trash (MoveToTrash: the Recycle Bin on Windows, never deleted
// for good), then shows kSuccessTrashedMessage with where it went as detail; "1"/"1"
// moves it silently; anything else keeps the source and shows nothing. A source that
// cannot go to the trash stays where it is and fails the run, saying so. A naming message
// (MakeOutputName) is shown whatever MessageSwitch holds, and nothing is written. Any
// other failure (a failed deletion too, which leaves the output and the source)
// shows kFailureMessage with the reason as its detail, but only when MessageSwitch is
// exactly "0". Messages go to `sink`.
RunOutcome RunConversion(const VantorSettings& settings, std::string_view source_path,
                         MessageSink* sink);

}  // namespace survey

#endif  // SURVEY_VANTOR_VANTOR_RUN_H_
