// SetZobrin: Zobrin started on its settings; until the settings dialog is in place it
// starts as Zobrin does.
#include <iostream>

#include "common/ui/message_box.h"
#include "zobrin/zobrin_run.h"

int main(int argc, char** argv) {
  survey::MessageBoxSink messages("Kestrano");
  return survey::RunZobrinProgram(argc, argv, &messages, std::cerr);
}
