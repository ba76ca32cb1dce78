// Zobrin's and SetZobrin's windows after a start without an input (the launcher, the file
// chooser, the preview, and the settings windows behind the launcher's settings button)
// in one front end, driven as a user drives them. The scenarios in
// zobrin_windows_shared_test.cc run against each front end through its driver
// (MakeZobrinWindowsDriver, defined once for Qt and once for Windows), so that both are
// held to the same behaviour.
#ifndef SURVEY_TESTS_ZOBRIN_UI_ZOBRIN_WINDOWS_DRIVER_H_
#define SURVEY_TESTS_ZOBRIN_UI_ZOBRIN_WINDOWS_DRIVER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/text_output.h"
#include "common_ui/form_windows_driver.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin/zobrin_window_entry.h"

namespace survey {

class SettingsEditor;

namespace testing {

class ZobrinWindowsDriver : public FormWindowsDriver {
 public:
  // Makes the front end's Zobrin windows as the program makes them: the launcher and the
  // file chooser over the settings `editor` holds (loaded from `settings_path`, the
  // Zobrin.ini the chooser writes), converting by the run of the command line (reasons on
  // `err`), the settings windows behind the settings button, Save and Cancel going on with
  // the launcher; messages to `sink`. The chooser starts in `start_folder` (UTF-8). Shows
  // nothing yet.
  virtual void Open(SettingsEditor* editor, const std::string& settings_path, MessageSink* sink,
                    TextOutput& err, const std::string& start_folder) = 0;
  // Deletes the windows.
  virtual void Reset() = 0;
  virtual void ShowLauncher() = 0;
  // Runs the windows until the program ends; its exit code.
  virtual int Run() = 0;
  virtual std::optional<int> ExitCode() const = 0;
  // SourcePath of the open file chooser.
  virtual std::string SourcePath() const = 0;

  // Runs Zobrin's windows as the program runs them after a start without an input (the
  // front end's entry): from `first_window`, over `settings` (the launcher) or Zobrin.ini
  // at `settings_path` (the settings dialog), messages to `sink`, reasons on `err`;
  // taking `steps` from its event loop.
  virtual StepsRun RunProgram(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                              const std::string& settings_path, MessageSink* sink, TextOutput& err,
                              std::vector<WindowStep> steps) = 0;
};

std::unique_ptr<ZobrinWindowsDriver> MakeZobrinWindowsDriver();

}  // namespace testing
}  // namespace survey

#endif  // SURVEY_TESTS_ZOBRIN_UI_ZOBRIN_WINDOWS_DRIVER_H_
