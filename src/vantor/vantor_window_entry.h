// The one entry into Vantor's window module (vantor_windows): its name, its type, and
// the call that loads the module and runs the windows over the program's settings.
#ifndef SURVEY_VANTOR_VANTOR_WINDOW_ENTRY_H_
#define SURVEY_VANTOR_VANTOR_WINDOW_ENTRY_H_

#include <cstddef>
#include <string_view>

#include "common/status.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The module's entry, exported with C linkage under kVantorWindowsEntry: runs the
// launcher and the windows after it over `settings` as read from `settings_path`
// (UTF-8; the windows write their changes back there and nowhere else) and returns
// the exit code once they have ended; or returns kWindowsNotShown with the reason
// (UTF-8, NUL-terminated, cut to fit) in `why_not`.
using VantorWindowsEntry = int (*)(const VantorSettings* settings, const char* settings_path,
                                   char* why_not, size_t why_not_size);
inline constexpr char kVantorWindowsEntry[] = "SurveyRunVantorWindows";

// Loads vantor_windows (only when a display is reachable) and runs its windows as
// above, setting `*exit_code`. Fails, with the reason, when no window can be shown.
Status RunVantorWindowModule(const VantorSettings& settings, std::string_view settings_path,
                             int* exit_code);

}  // namespace survey

#endif  // SURVEY_VANTOR_VANTOR_WINDOW_ENTRY_H_
