// Vantor's window module: the message boxes and the windows of a start without an
// input, loaded by Vantor only when one is shown (see common/window_module.h for the
// entries).
#include "vantor/ui/vantor_windows.h"

#include <type_traits>

#include "app/window_entries.h"
#include "common/text_output.h"
#include "common/ui/message_box.h"
#include "common/window_module.h"
#include "vantor/vantor_settings.h"
#include "vantor/vantor_window_entry.h"

SURVEY_MODULE_ENTRY int SurveyRunVantorWindows(const survey::VantorSettings* settings,
                                               const char* settings_path, char* why_not,
                                               size_t why_not_size) {
  survey::WindowApplication application("Meridol");
  if (!application.status().ok()) {
    return survey::WindowsNotShown(application.status().reason(), why_not, why_not_size);
  }
  // The windows work on their own copy of the program's settings.
  survey::VantorSettings loaded = *settings;
  survey::MessageBoxSink messages("Meridol");
  return survey::RunVantorWindows(&loaded, settings_path, &messages, survey::StandardError());
}

// The program and the module agree on the entry's type.
static_assert(std::is_same_v<decltype(&SurveyRunVantorWindows), survey::VantorWindowsEntry>);
