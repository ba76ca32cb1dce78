// Vantor's native Windows windows: the launcher, the file chooser and the settings
// dialog, drawn from the form tables and driven by the same controllers as every
// front end.
#ifndef SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
#define SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form_host.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"
#include "common/win32/form_host_win32.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/launcher_host_win32.h"
#include "vantor/forms/vantor_controller.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The Win32 host of Vantor's windows: Win32LauncherHost draws the launcher and the file
// chooser, the generic host the settings dialog (its binding:
// vantor/forms/vantor_settings_binding.h); VantorController decides.
class VantorWin32Windows {
 public:
  // `settings` (loaded), `sink` and the runner must outlive this object.
  // `settings_path` is the Vantor.ini that the chooser and the dialog write.
  // `run_conversion_to` and `write_line` serve files dropped onto the launcher (see
  // LauncherCallbacks); without them each dropped file's run shows its own messages.
  VantorWin32Windows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                     ConversionRunner run_conversion,
                     ConversionRunnerTo run_conversion_to = nullptr,
                     std::function<void(std::string_view text)> write_line = nullptr);
  ~VantorWin32Windows();

  void ShowLauncher() { launcher_host_.ShowLauncher(); }
  // Runs the windows until the program ends; returns the exit code.
  int Run() { return launcher_host_.Run(); }

  Win32LauncherHost& launcher_host() { return launcher_host_; }
  VantorController& controller() { return controller_; }
  // The settings dialog's window while it is open; null when closed.
  FormWindow* dialog() const;

 private:
  VantorSettings* settings_;
  VantorController controller_;
  Win32LauncherHost launcher_host_;
  // Last: its windows go first.
  Win32FormHost host_;
};

// Vantor's windows after a start without an input, as every front end runs them:
// the launcher, converting the chosen file with the settings as they then stand by
// the same run as a file named on the command line. Sets the exit code; fails,
// setting none, when no window can be shown.
Status RunVantorWin32Windows(VantorSettings* settings, std::string_view settings_path,
                             MessageSink* sink, TextOutput& err, int* exit_code);

}  // namespace survey

#endif  // SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
