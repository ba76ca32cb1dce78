// Zobrin's window module: the message boxes, and the windows of a start without an
// input (the launcher) or of SetZobrin (the settings dialog first), loaded by the
// programs only when one is shown (see common/window_module.h for the entries).
#include "zobrin/ui/zobrin_windows.h"

#include <string>
#include <type_traits>

#include "app/window_entries.h"
#include "common/text_output.h"
#include "common/ui/message_box.h"
#include "common/window_module.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin/zobrin_window_entry.h"

SURVEY_MODULE_ENTRY int SurveyRunZobrinWindows(const survey::ZobrinSettings* settings,
                                               const char* settings_path,
                                               survey::ZobrinFirstWindow first_window,
                                               char* why_not, size_t why_not_size) {
  survey::WindowApplication application("Kestrano");
  if (!application.status().ok()) {
    return survey::WindowsNotShown(application.status().reason(), why_not, why_not_size);
  }
  survey::MessageBoxSink messages("Kestrano");
  return survey::RunZobrinWindows(first_window, *settings, std::string(settings_path), &messages,
                                  survey::StandardError());
}

// The program and the module agree on the entry's type.
static_assert(std::is_same_v<decltype(&SurveyRunZobrinWindows), survey::ZobrinWindowsEntry>);
