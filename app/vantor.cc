// Vantor: converts a field CSV into a point file, or a point file back into a CSV.
#include <iostream>
#include <string_view>

#include "common/messages.h"
#include "vantor/vantor_start.h"

namespace {

// Until the message boxes are built, messages are left out; failures still reach
// standard error.
class NoMessages : public survey::MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
  NoMessages messages;
  return survey::StartVantor(argc, argv, &messages, std::cerr);
}
