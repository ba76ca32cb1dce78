// What the programs' Qt window modules share: the message box entries
// (window_entries.cc) and the application object of their windows.
#ifndef SURVEY_APP_WINDOW_ENTRIES_H_
#define SURVEY_APP_WINDOW_ENTRIES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "app/module_entry.h"
#include "common/status.h"
#include "common/ui/lazy_application.h"

namespace survey {

// The application object for a module's windows: the running one, or one created
// here (and destroyed with this object) on the platforms MessageBoxPlatform names.
// status() fails when no display a user can see is reachable: no window system, or
// one that cannot be opened (the toolkit then falls back to "offscreen").
class WindowApplication {
 public:
  // `name`: the application name ("Kestrano", "Meridol").
  explicit WindowApplication(std::string name);
  ~WindowApplication();
  WindowApplication(const WindowApplication&) = delete;
  WindowApplication& operator=(const WindowApplication&) = delete;

  const Status& status() const { return status_; }

 private:
  Status status_;
  // The application object created here, if any.
  LazyApplication application_;
};

}  // namespace survey

#endif  // SURVEY_APP_WINDOW_ENTRIES_H_
