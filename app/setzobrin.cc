// SetZobrin: Zobrin started on its settings dialog, going on with the launcher.
#include <string>

#include "common/status.h"
#include "common/text_output.h"
#include "common/window_module.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_window_entry.h"

int main() {
  // The windows come from Zobrin's window module; a message before them too.
  survey::DeferredMessageSink messages("zobrin_windows", "Kestrano", "SetZobrin",
                                       survey::StandardError());
  return survey::RunSetZobrinProgram(
      &messages, survey::StandardError(),
      [](const survey::ZobrinSettings& settings, const std::string& settings_path, int* exit_code) {
        return survey::RunZobrinWindowModule(settings, settings_path,
                                             survey::ZobrinFirstWindow::kSettingsDialog, exit_code);
      });
}
