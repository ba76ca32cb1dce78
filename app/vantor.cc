// Vantor: converts a field CSV into a point file, or a point file back into a CSV.
#include <string>

#include "common/program_arguments.h"
#include "common/status.h"
#include "common/text_output.h"
#include "common/window_module.h"
#include "vantor/vantor_start.h"
#include "vantor/vantor_window_entry.h"

int main(int argc, char** argv) {
  survey::Utf8Arguments arguments(argc, argv);
  // Messages and windows come from the window module, loaded only to show one.
  survey::DeferredMessageSink messages("vantor_windows", "Meridol", "Vantor",
                                       survey::StandardError());
  return survey::StartVantor(
      arguments.argc(), arguments.argv(), &messages, survey::StandardError(),
      [](survey::VantorSettings* settings, const std::string& settings_path, int* exit_code) {
        return survey::RunVantorWindowModule(*settings, settings_path, exit_code);
      });
}
