// Test helper: drives the windows that a blocking call (a program's windows running
// their own event loop) shows, one step at a time, as a user would.
#ifndef SURVEY_TESTS_COMMON_UI_WINDOW_STEPS_H_
#define SURVEY_TESTS_COMMON_UI_WINDOW_STEPS_H_

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace survey::testing {

// Each step waits until a visible top-level window named `window` is shown, then runs
// `action` on it. The steps run from a timer, so they run inside the event loop of
// the call under test. A step that waits for more than about ten seconds gives up:
// every window is closed with its close box, so that the call under test returns.
class WindowSteps : public QObject {
 public:
  struct Step {
    QString window;
    std::function<void(QWidget* window)> action;
  };

  explicit WindowSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(10);
  }

  // True once every step has run.
  bool finished() const { return next_ >= steps_.size(); }
  // The window the steps wait for (empty once finished).
  QString waiting_for() const { return finished() ? QString() : steps_[next_].window; }

 private:
  void Tick() {
    if (finished()) {
      timer_.stop();
      return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != steps_[next_].window || !window->isVisible()) continue;
      waited_ = 0;
      // The action may start another event loop; the next step runs from there.
      const Step step = steps_[next_++];
      step.action(window);
      return;
    }
    if (++waited_ < 1000) return;
    timer_.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) window->close();
    }
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  QTimer timer_;
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_COMMON_UI_WINDOW_STEPS_H_
