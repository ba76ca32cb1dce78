// Zobrin's and SetZobrin's native Windows windows: the launcher and file chooser, and
// the settings dialog with its layer dialog and folder chooser, drawn from the form
// tables and driven by the same flows and editors as every front end.
#ifndef SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_
#define SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_

#include <ostream>
#include <string>

#include "common/messages.h"
#include "common/status.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin/zobrin_window_entry.h"

namespace survey {

// Runs Zobrin's windows until the program ends and returns its exit code, as the
// windows of every front end do: from the launcher over `settings`, or (SetZobrin)
// from the settings dialog, which loads `settings_path` itself. Fails, setting no exit
// code, when no window can be shown.
Status RunZobrinWin32Windows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                             const std::string& settings_path, MessageSink* sink, std::ostream& err,
                             int* exit_code);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_WIN32_ZOBRIN_WIN32_WINDOWS_H_
