// Vantor's windows after a start without an input: the launcher, the file chooser
// and the settings dialog, wired to VantorSettings and Vantor.ini.
//
// Use once the settings are loaded and a QApplication exists:
//   return RunVantorWindows(&settings, "Vantor.ini", &message_sink, StandardError());
#ifndef SURVEY_VANTOR_UI_VANTOR_WINDOWS_H_
#define SURVEY_VANTOR_UI_VANTOR_WINDOWS_H_

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form_host.h"
#include "common/messages.h"
#include "common/text_output.h"
#include "common/ui/launcher_flow.h"
#include "vantor/forms/vantor_controller.h"
#include "common/ui/form_host_qt.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The Qt host of Vantor's windows: LauncherFlow draws the launcher and the file
// chooser, the generic host the settings dialog (its binding:
// vantor/forms/vantor_settings_binding.h); VantorController decides.
class VantorWindows {
 public:
  // `settings` (loaded), `sink` and the runners must outlive this object.
  // `settings_path` is the Vantor.ini that the chooser and the dialog write. See
  // VantorController::MakeLauncherCallbacks for the runners and `write_line`.
  VantorWindows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to = nullptr,
                std::function<void(std::string_view text)> write_line = nullptr);
  ~VantorWindows();

  // Opens the launcher window frmVantor_Credit.
  void ShowLauncher() { flow_.ShowLauncher(); }
  // Opens the settings dialog frmVantor_Initialize anew.
  void ShowSettingsDialog() { controller_.ShowSettingsDialog(); }
  // Runs the windows until the program ends; returns the exit code.
  int Run() { return flow_.Run(); }

  LauncherFlow& flow() { return flow_; }
  // The settings dialog while it is open; null otherwise.
  QWidget* settings_dialog() const { return host_.WindowOf(VantorSettingsForm()); }

 private:
  VantorSettings* settings_;
  VantorController controller_;
  LauncherFlow flow_;
  QtFormHost host_;
};

// Shows Vantor's launcher and runs its windows until the program ends; returns the
// exit code (that of the conversion run, or 0 when the user ends the program).
int RunVantorLauncher(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                      ConversionRunner run_conversion,
                      ConversionRunnerTo run_conversion_to = nullptr,
                      std::function<void(std::string_view text)> write_line = nullptr);

// Vantor's windows after a start without an input: RunVantorLauncher converting the
// chosen or dropped file with the settings as they then stand, by the same run as a
// file named on the command line (RunVantorConversion: the same messages through
// `sink`, the same reason line on `err`, the same exit code).
int RunVantorWindows(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                     TextOutput& err);

}  // namespace survey

#endif  // SURVEY_VANTOR_UI_VANTOR_WINDOWS_H_
