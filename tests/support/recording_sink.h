// A message sink that records what a program would have shown, for the tests of every front
// end and of the programs' cores.
#ifndef SURVEY_TESTS_SUPPORT_RECORDING_SINK_H_
#define SURVEY_TESTS_SUPPORT_RECORDING_SINK_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"

namespace survey::testing {

// A message as the program would have shown it.
struct ShownMessage {
  std::string text;
  std::string detail;
  bool operator==(const ShownMessage&) const = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* os) {
  *os << "{\"" << message.text << "\", \"" << message.detail << "\"}";
}

class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    shown.push_back({std::string(text), std::string(detail)});
  }
  // The texts shown, without their details.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const ShownMessage& message : shown) out.push_back(message.text);
    return out;
  }

  std::vector<ShownMessage> shown;
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_SUPPORT_RECORDING_SINK_H_
