// The message box entries the Windows programs carry inside (see
// common/window_module.h): the program is its own window module.
#include <new>

#include "app/module_entry.h"
#include "common/win32/message_box_win32.h"

SURVEY_MODULE_ENTRY void* SurveyCreateMessageSink(const char* title, int /*flags*/) {
  return new (std::nothrow) survey::Win32MessageBoxSink(title);
}

SURVEY_MODULE_ENTRY void SurveyShowMessage(void* sink, const char* text, const char* detail) {
  static_cast<survey::Win32MessageBoxSink*>(sink)->ShowMessage(text, detail);
}

SURVEY_MODULE_ENTRY void SurveyDestroyMessageSink(void* sink) {
  delete static_cast<survey::Win32MessageBoxSink*>(sink);
}
