// What every window module's entries share, whatever draws the windows: the export
// of the entries and the reason written when no window can be shown.
#ifndef SURVEY_APP_MODULE_ENTRY_H_
#define SURVEY_APP_MODULE_ENTRY_H_

#include <cstddef>
#include <string_view>

#ifdef _WIN32
#define SURVEY_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define SURVEY_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace survey {

// Copies `reason` into `why_not` (NUL-terminated, cut to `size` bytes without
// splitting a UTF-8 character) and returns kWindowsNotShown.
int WindowsNotShown(std::string_view reason, char* why_not, size_t size);

}  // namespace survey

#endif  // SURVEY_APP_MODULE_ENTRY_H_
