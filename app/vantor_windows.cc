// Vantor's window module: the message boxes and the windows of a start without an
// input, loaded by Vantor only when one is shown (see common/window_module.h for the
// entries).
#include "vantor/ui/vantor_windows.h"

#include <iostream>

#include "app/window_entries.h"
#include "common/ui/message_box.h"
#include "common/window_module.h"
#include "vantor/vantor_settings.h"

SURVEY_MODULE_ENTRY int SurveyRunWindows(const void* settings, const char* settings_path,
                                         int /*first_window*/, char* why_not, size_t why_not_size) {
  survey::WindowApplication application("Meridol");
  if (!application.status().ok()) {
    return survey::WindowsNotShown(application.status().reason(), why_not, why_not_size);
  }
  survey::VantorSettings loaded = *static_cast<const survey::VantorSettings*>(settings);
  survey::MessageBoxSink messages("Meridol");
  return survey::RunVantorWindows(&loaded, settings_path, &messages, std::cerr);
}
