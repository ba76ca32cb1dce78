// Vantor's windows after a start without an input.
#include "vantor/ui/vantor_windows.h"

#include <utility>

#include "vantor/forms/vantor_settings_binding.h"
#include "vantor/vantor_start.h"

namespace survey {

// Members are built in declaration order. controller_ must exist before flow_, because flow_ is
// built from the launcher config and callbacks that controller_ makes.
VantorWindows::VantorWindows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                             ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
                             std::function<void(std::string_view text)> write_line)
    : settings_(settings),
      controller_(settings, std::move(settings_path), &host_, sink),
      flow_(controller_.MakeLauncherConfig(),
            controller_.MakeLauncherCallbacks(std::move(run_conversion),
                                              std::move(run_conversion_to), std::move(write_line)),
            sink) {
  // The link back from the controller to the launcher can only be set once flow_ exists, since
  // flow_ was built from the controller's own output.
  controller_.set_launcher(&flow_.controller());
  // Binders tie the settings form's controls to `settings_` and the controller. The end-run hook
  // sends the dialog's exit code to the launcher's Finish.
  host_.AddBinders(VantorSettingsBinders(settings_, &controller_));
  // The settings dialog is drawn by the generic host; the run ends with the launcher.
  host_.set_end_run([this](int exit_code) { flow_.Finish(exit_code); });
}

VantorWindows::~VantorWindows() = default;

// The windows live on this stack frame: the launcher is shown, Run blocks until the program ends,
// and everything is destroyed on return.
int RunVantorLauncher(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                      ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
                      std::function<void(std::string_view text)> write_line) {
  VantorWindows windows(settings, std::string(settings_path), sink, std::move(run_conversion),
                        std::move(run_conversion_to), std::move(write_line));
  windows.ShowLauncher();
  return windows.Run();
}

int RunVantorWindows(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                     TextOutput& err) {
  // Both runners read `*settings` only when a run starts, so changes made in the dialog apply. The
  // first reports through the `sink` given here, the second through the sink passed with each run.
  return RunVantorLauncher(
      settings, settings_path, sink,
      [settings, sink, &err](const std::string& source_path) {
        return RunVantorConversion(*settings, source_path, sink, err);
      },
      [settings, &err](const std::string& source_path, MessageSink* run_sink) {
        return RunVantorConversion(*settings, source_path, run_sink, err);
      },
      [&err](std::string_view text) { WriteProgramLine("Vantor", text, err); });
}

}  // namespace survey
