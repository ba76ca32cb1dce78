// The programs' windows as a module loaded on first use: a run that shows no window
// never loads the windowing toolkit, and one that has no display never tries to.
//
// A window module is a shared library named "<name>.so" ("<name>.dll" on Windows)
// beside the program or in "../lib/survey-tools" from the program's folder (where
// the build and the install put it). A Windows program that exports the entries
// itself (the single-file programs with native windows) is its own module. Its message entries (C linkage, UTF-8 texts):
//   void* SurveyCreateMessageSink(const char* title, int flags);
//   void SurveyShowMessage(void* sink, const char* text, const char* detail);
//   void SurveyDestroyMessageSink(void* sink);
// flags: kShowWithoutDisplay shows boxes even where no one can see them (tests).
// Its windows entry, for a start that shows windows, is the program's own, typed
// entry (zobrin/zobrin_window_entry.h, vantor/vantor_window_entry.h): it runs the
// program's windows over the settings record the program has loaded and the path it
// was read from, and returns the program's exit code once they have ended, or
// kWindowsNotShown with the reason in a buffer. The module and the program come
// from one build.
#ifndef SURVEY_COMMON_WINDOW_MODULE_H_
#define SURVEY_COMMON_WINDOW_MODULE_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"

namespace survey {

inline constexpr int kShowWithoutDisplay = 1;

using CreateMessageSinkEntry = void* (*)(const char* title, int flags);
using ShowMessageEntry = void (*)(void* sink, const char* text, const char* detail);
using DestroyMessageSinkEntry = void (*)(void* sink);

// A windows entry's result when no window could be shown.
inline constexpr int kWindowsNotShown = -1;
// Size of the buffer that a windows entry writes its reason into.
inline constexpr size_t kWhyNotSize = 1024;

// The Qt platform list to start the application object with, read from the
// environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY): nothing when no display a
// user could see is reachable (no window system, or only the "offscreen" and
// "minimal" platforms); an empty text for the system's own default (Windows, macOS);
// otherwise the platforms to try, ending in "offscreen" so that a display that
// cannot be reached never stops the program. `getenv` returns a variable's value or
// nullptr.
std::optional<std::string> MessageBoxPlatform(
    const std::function<const char*(const char*)>& getenv);
// The same for the process environment.
std::optional<std::string> MessageBoxPlatform();

// One loaded window module. The module stays loaded until the process ends.
class WindowModule {
 public:
  // Loads the module `name` (without "lib", suffix or folder). Fails, with the
  // places tried and the loader's reason, when it is not found or cannot be loaded.
  static Status Load(std::string_view name, WindowModule* module);

  // The address of the entry `symbol`, or nullptr.
  void* Entry(const char* symbol) const;

 private:
  void* handle_ = nullptr;
};

// Loads the module `module` and finds its windows entry `entry_name`. The module is
// loaded only when a display is reachable (MessageBoxPlatform). Fails, with the
// reason, when no display is reachable, the module cannot be loaded or lacks the
// entry.
Status FindWindowsEntry(std::string_view module, const char* entry_name, void** entry);

// The result `code` of a windows entry: sets `*exit_code` and succeeds, or, for
// kWindowsNotShown, fails with the reason the entry wrote into `why_not`.
Status WindowsEntryResult(int code, std::vector<char>* why_not, int* exit_code);

// A MessageSink that shows its messages through the window module `module`, loading
// it on the first message that can be shown. Where no display is reachable nothing
// is loaded and nothing shown. When the module cannot be loaded, one line
// "<program>: <reason>" goes to `err` and later messages are dropped.
class DeferredMessageSink : public MessageSink {
 public:
  DeferredMessageSink(std::string module, std::string title, std::string program, TextOutput& err,
                      int flags = 0);
  ~DeferredMessageSink() override;
  DeferredMessageSink(const DeferredMessageSink&) = delete;
  DeferredMessageSink& operator=(const DeferredMessageSink&) = delete;

  void ShowMessage(std::string_view text, std::string_view detail) override;

 private:
  std::string module_;
  std::string title_;
  std::string program_;
  TextOutput& err_;
  int flags_;
  bool failed_ = false;
  void* sink_ = nullptr;
  ShowMessageEntry show_ = nullptr;
  DestroyMessageSinkEntry destroy_ = nullptr;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WINDOW_MODULE_H_
