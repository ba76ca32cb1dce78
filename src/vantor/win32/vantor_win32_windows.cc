// Vantor's native Windows windows.
#include "vantor/win32/vantor_win32_windows.h"

#include <utility>

#include "vantor/forms/vantor_settings_binding.h"
#include "vantor/vantor_start.h"

namespace survey {

// Members are built in declaration order: settings_, controller_, launcher_host_, then host_.
// controller_ is handed only the address of host_, which is constructed last.
VantorWin32Windows::VantorWin32Windows(VantorSettings* settings, std::string settings_path,
                                       MessageSink* sink, ConversionRunner run_conversion,
                                       ConversionRunnerTo run_conversion_to,
                                       std::function<void(std::string_view text)> write_line)
    : settings_(settings),
      controller_(settings, std::move(settings_path), &host_, sink),
      launcher_host_(
          controller_.MakeLauncherConfig(),
          controller_.MakeLauncherCallbacks(std::move(run_conversion), std::move(run_conversion_to),
                                            std::move(write_line)),
          sink) {
  // The two controllers can only be linked here, once launcher_host_ has built its own controller.
  controller_.set_launcher(&launcher_host_.controller());
  // Binders are registered before end_run is set, so the settings dialog is drawn from this table
  // whenever the host opens it.
  host_.AddBinders(VantorSettingsBinders(settings_, &controller_));
  // The settings dialog is drawn by the generic host; the run ends with the launcher.
  host_.set_end_run([this](int exit_code) { launcher_host_.Finish(exit_code); });
}

VantorWin32Windows::~VantorWin32Windows() = default;

FormWindow* VantorWin32Windows::dialog() const { return host_.FormWindowOf(VantorSettingsForm()); }

Status RunVantorWin32Windows(VantorSettings* settings, std::string_view settings_path,
                             MessageSink* sink, TextOutput& err, int* exit_code) {
  // The first runner shows messages through the program's sink. The second sends them to the sink
  // it is given, for files dropped onto the launcher.
  VantorWin32Windows windows(
      settings, std::string(settings_path), sink,
      [settings, sink, &err](const std::string& source_path) {
        return RunVantorConversion(*settings, source_path, sink, err);
      },
      [settings, &err](const std::string& source_path, MessageSink* to) {
        return RunVantorConversion(*settings, source_path, to, err);
      },
      [&err](std::string_view text) { WriteProgramLine("Vantor", text, err); });
  windows.ShowLauncher();
  // If the launcher window could not be shown, the failure is returned and `*exit_code` is left
  // unset.
  if (!windows.launcher_host().window_status().ok()) {
    return windows.launcher_host().window_status();
  }
  const int code = windows.Run();
  // After Run, a failed window status only matters when the launcher recorded no exit code.
  // Otherwise the code from Run is returned as success.
  if (!windows.launcher_host().window_status().ok() && !windows.launcher_host().exit_code()) {
    return windows.launcher_host().window_status();
  }
  *exit_code = code;
  return Status::Ok();
}

}  // namespace survey
