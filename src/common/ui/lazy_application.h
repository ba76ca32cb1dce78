// The application object that the programs create only when a window or a message
// box is about to be shown.
#ifndef SURVEY_COMMON_UI_LAZY_APPLICATION_H_
#define SURVEY_COMMON_UI_LAZY_APPLICATION_H_

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QCoreApplication;
class QTranslator;

namespace survey {

// Owns a QApplication created on demand, together with the argument vector it keeps
// pointing into (the arguments outlive it).
class LazyApplication {
 public:
  LazyApplication();
  ~LazyApplication();
  LazyApplication(const LazyApplication&) = delete;
  LazyApplication& operator=(const LazyApplication&) = delete;

  // Creates the application object on the platforms MessageBoxPlatform names, with
  // `name` as the program name and no other argument of the program (a file name is
  // never taken for an option of the toolkit); the toolkit's notes while it starts
  // are dropped. Where no display is reachable it starts on "offscreen" when
  // `offscreen_without_display`, and otherwise creates nothing and returns nullptr.
  // Call only while no application object exists. Returns the object created.
  QApplication* Create(std::string name, bool offscreen_without_display);

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> app_;
};

// Makes the toolkit's own texts (standard buttons, the message box's detail button,
// context menus) Japanese in `app`, whatever the system's language: Qt's Japanese
// translation (qtbase_ja.qm from Qt's translations folder, or a "translations" folder
// beside the program) when it is installed, otherwise the fallback translator below.
// The translator belongs to `app`. Returns true when Qt's translation was loaded.
bool InstallJapaneseTexts(QCoreApplication* app);

// The fallback when Qt's translation is missing: the toolkit texts the programs'
// windows show, in Japanese as Qt's translation words them ("詳細を表示..." for the
// message box's "Show Details...").
std::unique_ptr<QTranslator> MakeFallbackJapaneseTranslator();

// True when the running application shows nothing a user could see ("offscreen",
// "minimal", "minimalegl").
bool OnInvisiblePlatform();

}  // namespace survey

#endif  // SURVEY_COMMON_UI_LAZY_APPLICATION_H_
