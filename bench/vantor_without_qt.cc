// vantor_without_qt: Vantor's conversion with no window library linked, built only to
// measure how much of a run the loading of Qt costs. Messages go to standard error.
#include <iostream>
#include <string_view>

#include "common/messages.h"
#include "vantor/vantor_start.h"

namespace {

class ErrorStreamMessages : public survey::MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    std::cerr << text << (detail.empty() ? "" : ": ") << detail << '\n';
  }
};

}  // namespace

int main(int argc, char** argv) {
  ErrorStreamMessages messages;
  return survey::StartVantor(argc, argv, &messages, std::cerr);
}
