// Zobrin: converts a point file into the text that P_UtilW imports.
#include <string>

#include "common/program_arguments.h"
#include "common/status.h"
#include "common/text_output.h"
#include "common/window_module.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_window_entry.h"

int main(int argc, char** argv) {
  survey::Utf8Arguments arguments(argc, argv);
  // Messages and windows come from the window module, loaded only to show one.
  survey::DeferredMessageSink messages("zobrin_windows", "Kestrano", "Zobrin",
                                       survey::StandardError());
  return survey::RunZobrinProgram(
      arguments.argc(), arguments.argv(), &messages, survey::StandardError(),
      [](const survey::ZobrinSettings& settings, const std::string& settings_path, int* exit_code) {
        return survey::RunZobrinWindowModule(settings, settings_path,
                                             survey::ZobrinFirstWindow::kLauncher, exit_code);
      });
}
