// Vantor's windows after a start without an input (the launcher, the file chooser, the
// preview and the settings dialog) in one front end, driven as a user drives them. The
// scenarios in vantor_windows_shared_test.cc run against each front end through its
// driver (MakeVantorWindowsDriver, defined once for Qt and once for Windows), so that
// both are held to the same behaviour.
#ifndef SURVEY_TESTS_VANTOR_UI_VANTOR_WINDOWS_DRIVER_H_
#define SURVEY_TESTS_VANTOR_UI_VANTOR_WINDOWS_DRIVER_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/text_output.h"
#include "common_ui/form_windows_driver.h"
#include "vantor/forms/vantor_controller.h"
#include "vantor/vantor_settings.h"

namespace survey::testing {

// The settings Vantor's window tests open the windows on: messages shown, the source deleted,
// named from the menu file, columns 1 to 6, the windows at places of their own.
inline VantorSettings SampleVantorSettings() {
  VantorSettings settings;
  settings.message_switch = "0";
  settings.delete_switch = "1";
  settings.naming_mode = "1";
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {1500, 900, 3000, 2400};
  return settings;
}

class VantorWindowsDriver : public FormWindowsDriver {
 public:
  // Makes the front end's Vantor windows over `settings` (which must outlive them),
  // writing `settings_path`, messages to `sink`, converting by the runners given (see
  // VantorController::MakeLauncherCallbacks). Shows nothing yet.
  virtual void Open(VantorSettings* settings, const std::string& settings_path, MessageSink* sink,
                    ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to = nullptr,
                    std::function<void(std::string_view text)> write_line = nullptr) = 0;
  // Deletes the windows.
  virtual void Reset() = 0;
  virtual void ShowLauncher() = 0;
  // Runs the windows until the program ends; its exit code.
  virtual int Run() = 0;
  virtual std::optional<int> ExitCode() const = 0;

  // Runs Vantor's windows as the program runs them after a start without an input (the
  // front end's entry: from the launcher over `settings`, converting the chosen or dropped
  // file by the run of the command line, messages to `sink`, reasons on `err`), taking
  // `steps` from its event loop.
  virtual StepsRun RunProgram(VantorSettings* settings, const std::string& settings_path,
                              MessageSink* sink, TextOutput& err,
                              std::vector<WindowStep> steps) = 0;
};

std::unique_ptr<VantorWindowsDriver> MakeVantorWindowsDriver();

}  // namespace survey::testing

#endif  // SURVEY_TESTS_VANTOR_UI_VANTOR_WINDOWS_DRIVER_H_
