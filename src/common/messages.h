// Messages to the user. The conversion runs and the settings editor report through
// this interface; the windows show a message box titled with the application
// title, tests record what would have been shown.
#ifndef SURVEY_COMMON_MESSAGES_H_
#define SURVEY_COMMON_MESSAGES_H_

#include <string_view>

namespace survey {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows `text` (UTF-8, exactly the documented message) with an OK button;
  // `detail` (UTF-8, may be empty) is the reason, shown as the box's detailed text.
  // Returns when the user has closed the box.
  virtual void ShowMessage(std::string_view text, std::string_view detail) = 0;
};

}  // namespace survey

#endif  // SURVEY_COMMON_MESSAGES_H_
