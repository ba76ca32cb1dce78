// Messages to the user. The conversion runs and the settings editor report through
// this interface; the windows show a message box titled with the application
// title, tests record what would have been shown.
#ifndef SURVEY_COMMON_MESSAGES_H_
#define SURVEY_COMMON_MESSAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/text_output.h"

namespace survey {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows `text` (UTF-8, exactly the documented message) with an OK button;
  // `detail` (UTF-8, may be empty) is the reason, shown as the box's detailed text.
  // Returns when the user has closed the box.
  virtual void ShowMessage(std::string_view text, std::string_view detail) = 0;
};

// The yes/no questions a window asks. The front ends ask with a message box titled
// with the application title ("はい" / "いいえ", "いいえ" the default); tests answer.
class Questions {
 public:
  virtual ~Questions() = default;
  // Asks `text` (UTF-8, Japanese); true for "はい".
  virtual bool AskYesNo(std::string_view text) = 0;
};

// Writes "<program>: <text>" as one line to `err` (the program's reasons, warnings and
// notes on standard error): line ends inside `text` become spaces.
inline void WriteProgramLine(std::string_view program, std::string_view text, TextOutput& err) {
  std::string line(program);
  line.append(": ").append(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  line.push_back('\n');
  err.Write(line);
}

// The notes of a run (each one line) as one message detail, one note a line.
inline std::string JoinNotes(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& note : notes) {
    if (!text.empty()) text += '\n';
    text += note;
  }
  return text;
}

}  // namespace survey

#endif  // SURVEY_COMMON_MESSAGES_H_
