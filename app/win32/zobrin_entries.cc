// The windows entry Zobrin.exe and SetZobrin.exe carry inside (see
// common/window_module.h).
#include <windows.h>

#include <string>
#include <type_traits>

#include "app/module_entry.h"
#include "common/text_output.h"
#include "common/win32/message_box_win32.h"
#include "zobrin/win32/zobrin_win32_windows.h"
#include "zobrin/zobrin_window_entry.h"

SURVEY_MODULE_ENTRY int SurveyRunZobrinWindows(const survey::ZobrinSettings* settings,
                                               const char* settings_path,
                                               survey::ZobrinFirstWindow first_window,
                                               char* why_not, size_t why_not_size) {
  // The windows lay themselves out by the system's DPI: no scaling of finished bitmaps.
  SetProcessDPIAware();
  survey::Win32MessageBoxSink messages("Kestrano");
  int exit_code = 0;
  const survey::Status status = survey::RunZobrinWin32Windows(
      first_window, *settings, std::string(settings_path), &messages, survey::StandardError(),
      &exit_code, survey::ProgramConverterLineRule());
  if (!status.ok()) return survey::WindowsNotShown(status.reason(), why_not, why_not_size);
  return exit_code;
}

// The program and its entry agree on the entry's type.
static_assert(std::is_same_v<decltype(&SurveyRunZobrinWindows), survey::ZobrinWindowsEntry>);
