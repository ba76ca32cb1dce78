// The message box entries of the programs' window modules and the application object
// of their windows (see common/window_module.h for the entries).
#include "app/window_entries.h"

#include <QApplication>
#include <QGuiApplication>
#include <new>
#include <utility>

#include "common/ui/fonts.h"
#include "common/ui/message_box.h"
#include "common/window_module.h"

namespace survey {
WindowApplication::WindowApplication(std::string name) {
  if (QCoreApplication::instance() == nullptr &&
      application_.Create(std::move(name), /*offscreen_without_display=*/false) == nullptr) {
    status_ = Status::Error("画面を表示できる環境ではありません");
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    status_ = Status::Error("このプログラムは画面なしで動いています");
    return;
  }
  if (OnInvisiblePlatform()) {
    status_ = Status::Error("画面を開けません（ウィンドウシステムにつながりません）");
    return;
  }
  // The windows end the program themselves; closing the last one is no end of its own.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  SetUpApplication();
}

WindowApplication::~WindowApplication() = default;

}  // namespace survey

SURVEY_MODULE_ENTRY void* SurveyCreateMessageSink(const char* title, int flags) {
  auto* sink = new (std::nothrow) survey::MessageBoxSink(title);
  if (sink != nullptr) sink->set_show_without_display((flags & survey::kShowWithoutDisplay) != 0);
  return sink;
}

SURVEY_MODULE_ENTRY void SurveyShowMessage(void* sink, const char* text, const char* detail) {
  static_cast<survey::MessageBoxSink*>(sink)->ShowMessage(text, detail);
}

SURVEY_MODULE_ENTRY void SurveyDestroyMessageSink(void* sink) {
  delete static_cast<survey::MessageBoxSink*>(sink);
}
