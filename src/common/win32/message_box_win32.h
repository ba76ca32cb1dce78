// Message boxes of the Windows programs: MessageBoxW.
#ifndef SURVEY_COMMON_WIN32_MESSAGE_BOX_WIN32_H_
#define SURVEY_COMMON_WIN32_MESSAGE_BOX_WIN32_H_

#include <string>
#include <string_view>
#include <utility>

#include "common/messages.h"

namespace survey {

// Shows each message in a box modal for the whole program: every window of the thread
// is disabled until the box is answered (MB_TASKMODAL without an owner). The box holds
// the text, then the detail (when not empty) after an empty line, an OK button and the
// application title as window title; an information icon for a message without
// detail, a warning icon otherwise.
class Win32MessageBoxSink : public MessageSink {
 public:
  // `title`: the application title ("Kestrano", "Meridol").
  explicit Win32MessageBoxSink(std::string title) : title_(std::move(title)) {}

  void ShowMessage(std::string_view text, std::string_view detail) override;

 private:
  std::string title_;
};

// Asks each question in a MessageBoxW over the active window, titled `title`, with the
// buttons "はい" and "いいえ"; "いいえ" (keeping what was typed) is the default. While the
// box is up every other window of the thread is disabled too: a question comes in the
// middle of an operation, which no click elsewhere may enter.
class QuestionBoxWin32 : public Questions {
 public:
  explicit QuestionBoxWin32(std::string title) : title_(std::move(title)) {}
  bool AskYesNo(std::string_view text) override;

 private:
  std::string title_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_MESSAGE_BOX_WIN32_H_
