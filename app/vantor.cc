// Vantor: converts a field CSV into a point file, or a point file back into a CSV.
#include <iostream>

#include "common/ui/message_box.h"
#include "vantor/vantor_start.h"

int main(int argc, char** argv) {
  survey::MessageBoxSink messages("Meridol");
  return survey::StartVantor(argc, argv, &messages, std::cerr);
}
