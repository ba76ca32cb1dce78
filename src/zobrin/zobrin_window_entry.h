// The one entry into Zobrin's window module (zobrin_windows): its name, its type, and
// the call that loads the module and runs the windows over the program's settings.
#ifndef SURVEY_ZOBRIN_ZOBRIN_WINDOW_ENTRY_H_
#define SURVEY_ZOBRIN_ZOBRIN_WINDOW_ENTRY_H_

#include <cstddef>
#include <string_view>

#include "common/status.h"
#include "zobrin/zobrin_settings.h"

namespace survey {

// The window Zobrin's windows begin with: the launcher (Zobrin) or the settings dialog
// (SetZobrin, going on with the launcher).
enum class ZobrinFirstWindow { kLauncher, kSettingsDialog };

// The module's entry, exported with C linkage under kZobrinWindowsEntry: runs the
// windows over `settings` as read from `settings_path` (UTF-8; the windows write
// their changes back there and nowhere else), beginning with `first_window`, and
// returns the exit code once they have ended; or returns kWindowsNotShown with the
// reason (UTF-8, NUL-terminated, cut to fit) in `why_not`.
using ZobrinWindowsEntry = int (*)(const ZobrinSettings* settings, const char* settings_path,
                                   ZobrinFirstWindow first_window, char* why_not,
                                   size_t why_not_size);
inline constexpr char kZobrinWindowsEntry[] = "SurveyRunZobrinWindows";

// Loads zobrin_windows (only when a display is reachable) and runs its windows as
// above, setting `*exit_code`. Fails, with the reason, when no window can be shown.
Status RunZobrinWindowModule(const ZobrinSettings& settings, std::string_view settings_path,
                             ZobrinFirstWindow first_window, int* exit_code);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_ZOBRIN_WINDOW_ENTRY_H_
