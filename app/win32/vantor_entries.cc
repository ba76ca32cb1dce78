// The windows entry Vantor.exe carries inside (see common/window_module.h).
#include <windows.h>

#include <type_traits>

#include "app/module_entry.h"
#include "common/text_output.h"
#include "common/win32/message_box_win32.h"
#include "vantor/vantor_settings.h"
#include "vantor/vantor_window_entry.h"
#include "vantor/win32/vantor_win32_windows.h"

SURVEY_MODULE_ENTRY int SurveyRunVantorWindows(const survey::VantorSettings* settings,
                                               const char* settings_path, char* why_not,
                                               size_t why_not_size) {
  // The windows lay themselves out by the system's DPI: no scaling of finished bitmaps.
  SetProcessDPIAware();
  // The windows work on their own copy of the program's settings.
  survey::VantorSettings loaded = *settings;
  survey::Win32MessageBoxSink messages("Meridol");
  int exit_code = 0;
  const survey::Status status = survey::RunVantorWin32Windows(&loaded, settings_path, &messages,
                                                              survey::StandardError(), &exit_code);
  if (!status.ok()) return survey::WindowsNotShown(status.reason(), why_not, why_not_size);
  return exit_code;
}

// The program and its entry agree on the entry's type.
static_assert(std::is_same_v<decltype(&SurveyRunVantorWindows), survey::VantorWindowsEntry>);
