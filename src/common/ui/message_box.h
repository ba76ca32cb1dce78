// Message boxes of the programs: the MessageSink that shows a Qt message box,
// creating the application object only when a box is about to be shown.
#ifndef SURVEY_COMMON_UI_MESSAGE_BOX_H_
#define SURVEY_COMMON_UI_MESSAGE_BOX_H_

#include <string>
#include <string_view>
#include <utility>

#include "common/messages.h"
#include "common/ui/lazy_application.h"
#include "common/window_module.h"  // MessageBoxPlatform

class QApplication;

namespace survey {

// Shows each message in a modal box: the text, the detail (when not empty) as the
// box's detailed text, an OK button and the application title as window title; an
// information icon for a message without detail, a warning icon otherwise. Uses the
// running QApplication or creates one on the first message; where no display is
// reachable (see MessageBoxPlatform) the message is not shown (the caller reports
// failures on standard error as well).
class MessageBoxSink : public MessageSink {
 public:
  // `title`: the application title ("Kestrano", "Meridol").
  explicit MessageBoxSink(std::string title);
  ~MessageBoxSink() override;
  MessageBoxSink(const MessageBoxSink&) = delete;
  MessageBoxSink& operator=(const MessageBoxSink&) = delete;

  void ShowMessage(std::string_view text, std::string_view detail) override;

  // Shows boxes even on a platform without a visible display ("offscreen"), where
  // only a test can answer them.
  void set_show_without_display(bool show) { show_without_display_ = show; }

 private:
  // The running application, created when there is none and a display is reachable;
  // nullptr otherwise.
  QApplication* Application();

  std::string title_;
  bool show_without_display_ = false;
  // The application object created here, if any.
  LazyApplication application_;
};

// Asks each question in a modal box over the active window, titled `title`, with the
// buttons "はい" and "いいえ"; "いいえ" (keeping what was typed) is the default and the
// answer of Esc. A QApplication must exist. The box's objectName is "Question".
class QuestionBox : public Questions {
 public:
  explicit QuestionBox(std::string title) : title_(std::move(title)) {}
  bool AskYesNo(std::string_view text) override;

 private:
  std::string title_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_MESSAGE_BOX_H_
