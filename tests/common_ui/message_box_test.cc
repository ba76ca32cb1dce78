// Tests of the message boxes: which display they start on, and what a box shows.
#include "common/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/text_output.h"
#include "common/ui/lazy_application.h"
#include "common/window_module.h"

namespace survey {
namespace {

// MessageBoxPlatform reads variables through the given getter, so each case supplies its own
// environment without touching the real one.
TEST(MessageBoxPlatformTest, StartsOnlyWhereADisplayCanBeReached) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> expected;
  };
  // A result of nullopt means no box is started. Otherwise the result is the platform list, with
  // offscreen appended. An empty DISPLAY counts as no display. An explicit QT_QPA_PLATFORM keeps
  // its case and options, but offscreen, minimal, or xcb without DISPLAY give nullopt.
  const Case cases[] = {
#if defined(_WIN32) || defined(__APPLE__)
    {{}, std::string()},
#else
    {{}, std::nullopt},
    {{{"DISPLAY", ":0"}}, std::string("xcb;offscreen")},
    {{{"WAYLAND_DISPLAY", "wayland-0"}}, std::string("wayland;offscreen")},
    {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}}, std::string("wayland;xcb;offscreen")},
    {{{"DISPLAY", ""}}, std::nullopt},
#endif
    {{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, std::nullopt},
    {{{"QT_QPA_PLATFORM", "minimal"}}, std::nullopt},
    {{{"QT_QPA_PLATFORM", "xcb"}}, std::nullopt},
    {{{"QT_QPA_PLATFORM", "XCB"}, {"DISPLAY", ":1"}}, std::string("XCB;offscreen")},
    {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, std::string("xcb;offscreen")},
    {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, std::string("vnc:size=800x600;offscreen")},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> platform =
        MessageBoxPlatform([&c](const char* name) -> const char* {
          const auto it = c.env.find(name);
          return it == c.env.end() ? nullptr : it->second.c_str();
        });
    // The first variable's value is printed to identify which case failed.
    EXPECT_EQ(platform, c.expected) << (c.env.empty() ? "" : c.env.begin()->second);
  }
}

struct Shown {
  QString title;
  QString text;
  QString detail;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;  // the texts of its buttons
  // Stays false if no box ever appeared, so tests can assert that one was shown.
  bool answered = false;
};

// Answers the next modal message box with OK, noting what it showed.
void AnswerNextBox(Shown* shown) {
  // A zero-delay timer fires once the event loop runs, which is inside the box's modal loop. If no
  // message box is active yet, the timer reschedules itself.
  QTimer::singleShot(0, [shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      AnswerNextBox(shown);
      return;
    }
    shown->title = box->windowTitle();
    shown->text = box->text();
    shown->detail = box->detailedText();
    shown->icon = box->icon();
    // Collects every button's text, including the details toggle, not only the standard buttons.
    for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
      shown->buttons.append(button->text());
    }
    shown->answered = true;
    // Clicking OK ends the modal loop, so the blocked ShowMessage returns.
    box->button(QMessageBox::Ok)->click();
  });
}

TEST(MessageBoxSinkTest, ShowsTextDetailAndTitleWithAnOkButton) {
  MessageBoxSink sink("Kestrano");
  // Forces the box to be shown under the offscreen platform the tests run on; without this,
  // ShowMessage skips it.
  sink.set_show_without_display(true);
  Shown shown;
  // Armed before ShowMessage, because ShowMessage blocks until the box is answered.
  AnswerNextBox(&shown);
  sink.ShowMessage("変換できません！！", "a.Xyz: 3 行目: X が数値ではありません（\"abc\"）");
  ASSERT_TRUE(shown.answered);
  EXPECT_EQ(shown.title, QString::fromUtf8("Kestrano"));
  EXPECT_EQ(shown.text, QString::fromUtf8("変換できません！！"));
  EXPECT_EQ(shown.detail, QString::fromUtf8("a.Xyz: 3 行目: X が数値ではありません（\"abc\"）"));
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  // The toolkit's own button texts are Japanese too.
  EXPECT_TRUE(shown.buttons.contains(QString::fromUtf8("詳細を表示...")))
      << shown.buttons.join(u'|').toStdString();
  EXPECT_TRUE(shown.buttons.contains(QStringLiteral("OK")))
      << shown.buttons.join(u'|').toStdString();

  Shown success;
  AnswerNextBox(&success);
  MessageBoxSink meridol("Meridol");
  meridol.set_show_without_display(true);
  meridol.ShowMessage("変換成功！！", "");
  ASSERT_TRUE(success.answered);
  EXPECT_EQ(success.title, QString::fromUtf8("Meridol"));
  EXPECT_EQ(success.detail, QString());
  // This box has an empty detail and is expected to show the Information icon, where the first box
  // expects Warning.
  EXPECT_EQ(success.icon, QMessageBox::Information);
}

// A box whose lines are long runs of Japanese text is wide enough for its widest line:
// nothing is cut off at its right edge.
TEST(MessageBoxSinkTest, LongJapaneseLinesFitTheBox) {
  MessageBoxSink sink("Kestrano");
  sink.set_show_without_display(true);
  const QString lines[] = {
      QString::fromUtf8("PfOX連携モードでは、P_UtilW の入力ファイル"),
      QString::fromUtf8("「単独使用・結線なし」か「単独使用・結線あり」を選んで")};
  int label_width = 0;
  int widest = 0;
  // Runs inside the open box. It measures each line in the label's font and compares the result
  // with the label's content width.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // qt_msgbox_label is the object name Qt gives a message box's text label.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    for (const QString& line : lines) {
      widest = std::max(widest, QFontMetrics(label->font()).horizontalAdvance(line));
    }
    label_width = label->contentsRect().width();
    box->button(QMessageBox::Ok)->click();
  });
  // Both lines go in one message, joined by a newline.
  sink.ShowMessage((lines[0] + u'\n' + lines[1]).toStdString(), "");
  // A widest width above zero shows the callback actually ran and measured something.
  EXPECT_GT(widest, 0);
  EXPECT_GE(label_width, widest);
}

// Without Qt's own Japanese translation the windows' toolkit texts come from a table
// worded as that translation words them.
TEST(JapaneseTextsTest, TheFallbackWordsTheToolkitTextsAsQtsTranslationDoes) {
  const std::unique_ptr<QTranslator> fallback = MakeFallbackJapaneseTranslator();
  // Each row is a translation context, Qt's source text, and the expected Japanese text.
  const char* const keys[][3] = {
      {"QMessageBox", "Show Details...", "詳細を表示..."},
      {"QMessageBox", "Hide Details...", "詳細を隠す..."},
      {"QPlatformTheme", "Cancel", "キャンセル"},
      {"QLineEdit", "&Paste", "貼り付け(&P)"},
      {"QWidgetTextControl", "Select All", "すべてを選択"},
  };
  QTranslator installed;
  // Qt's own translation is compared only where it can be loaded from the Qt translations
  // directory.
  const bool have_qt_translation =
      installed.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  for (const auto& key : keys) {
    SCOPED_TRACE(key[1]);
    EXPECT_EQ(fallback->translate(key[0], key[1]), QString::fromUtf8(key[2]));
    if (have_qt_translation) {
      EXPECT_EQ(installed.translate(key[0], key[1]), QString::fromUtf8(key[2]));
    }
  }
  // A text the fallback does not know yields an empty QString, which QTranslator treats as no
  // translation.
  EXPECT_EQ(fallback->translate("QMessageBox", "Something else"), QString());
}

TEST(MessageBoxSinkTest, ShowsNothingWhereNoOneCanSeeIt) {
  // The tests run on the "offscreen" platform: the box is skipped, not waited for.
  MessageBoxSink sink("Kestrano");
  // Without set_show_without_display, ShowMessage returns at once and leaves no modal widget
  // behind.
  sink.ShowMessage("変換成功！！", "");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MessageBoxSinkTest, ZobrinsWindowModuleShowsTheBox) {
  // SURVEY_BIN_DIR comes from the build. The test is skipped when the window module file is
  // absent.
  if (!std::filesystem::exists(std::string(SURVEY_BIN_DIR) +
                               "/../lib/survey-tools/zobrin_windows.so")) {
    GTEST_SKIP() << "the window module is not built";
  }
  StringOutput err;
  Shown shown;
  {
    // The sink lives in its own block, so it is destroyed before err and the shown box are
    // checked.
    DeferredMessageSink sink("zobrin_windows", "Kestrano", "Zobrin", err, kShowWithoutDisplay);
    AnswerNextBox(&shown);
    sink.ShowMessage("変換成功！！", "");
  }
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(shown.answered);
  EXPECT_EQ(shown.title, QString::fromUtf8("Kestrano"));
  EXPECT_EQ(shown.text, QString::fromUtf8("変換成功！！"));
  EXPECT_EQ(shown.icon, QMessageBox::Information);
}

}  // namespace
}  // namespace survey
