// Vantor's native Windows windows: the launcher, the file chooser and the settings
// dialog, drawn from the form tables and driven by the same controllers as every
// front end.
#ifndef SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
#define SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_

#include <ostream>
#include <string_view>

#include "common/messages.h"
#include "common/status.h"
#include "vantor/vantor_settings.h"

namespace survey {

// Vantor's windows after a start without an input, as every front end runs them:
// the launcher, converting the chosen file with the settings as they then stand by
// the same run as a file named on the command line. Sets the exit code; fails,
// setting none, when no window can be shown.
Status RunVantorWin32Windows(VantorSettings* settings, std::string_view settings_path,
                             MessageSink* sink, std::ostream& err, int* exit_code);

}  // namespace survey

#endif  // SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
