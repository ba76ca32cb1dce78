// Zobrin: converts a point file into the text that P_UtilW imports.
#include <iostream>

#include "common/window_module.h"
#include "zobrin/zobrin_run.h"

int main(int argc, char** argv) {
  // Messages go through the window module, which is loaded only to show one.
  survey::DeferredMessageSink messages("zobrin_windows", "Kestrano", "Zobrin", std::cerr);
  return survey::RunZobrinProgram(argc, argv, &messages, std::cerr);
}
