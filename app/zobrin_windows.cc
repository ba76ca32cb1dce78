// Zobrin's window module: the message boxes, loaded by Zobrin only when one is shown
// (see common/window_module.h for the entries).
#include <new>

#include "common/ui/message_box.h"

#ifdef _WIN32
#define SURVEY_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define SURVEY_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

SURVEY_MODULE_ENTRY void* SurveyCreateMessageSink(const char* title, int flags) {
  auto* sink = new (std::nothrow) survey::MessageBoxSink(title);
  if (sink != nullptr) sink->set_show_without_display((flags & survey::kShowWithoutDisplay) != 0);
  return sink;
}

SURVEY_MODULE_ENTRY void SurveyShowMessage(void* sink, const char* text, const char* detail) {
  static_cast<survey::MessageBoxSink*>(sink)->ShowMessage(text, detail);
}

SURVEY_MODULE_ENTRY void SurveyDestroyMessageSink(void* sink) {
  delete static_cast<survey::MessageBoxSink*>(sink);
}
