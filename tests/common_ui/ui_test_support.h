// Helpers for the window tests: finding controls by name, clicking list entries,
// recording messages and checking places given in twips.
#ifndef SURVEY_TESTS_COMMON_UI_UI_TEST_SUPPORT_H_
#define SURVEY_TESTS_COMMON_UI_UI_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QRect>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/ui/twips.h"

namespace survey::testing {

// A message as the program would have shown it.
struct ShownMessage {
  std::string text;
  std::string detail;
};

class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    messages.push_back({std::string(text), std::string(detail)});
  }
  std::vector<ShownMessage> messages;
};

// The child of `window` named `name`, of type T; fails the test when there is none.
template <typename T = QWidget>
T* Child(const QWidget* window, const QString& name) {
  T* child = window == nullptr ? nullptr : window->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << "no control named " << name.toStdString();
  return child;
}

// Clicks a button as the user does.
inline void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

inline QListWidgetItem* FindItem(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  EXPECT_EQ(found.size(), 1) << "no single entry " << text.toStdString();
  return found.isEmpty() ? nullptr : found.front();
}

inline void ClickItem(QListWidget* list, const QString& text) {
  QListWidgetItem* item = FindItem(list, text);
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void DoubleClickItem(QListWidget* list, const QString& text) {
  QListWidgetItem* item = FindItem(list, text);
  ASSERT_NE(item, nullptr);
  const QPoint at = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found =
      tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  EXPECT_EQ(found.size(), 1) << "no single entry " << text.toStdString();
  return found.isEmpty() ? nullptr : found.front();
}

inline void DoubleClickTreeItem(QTreeWidget* tree, const QString& text) {
  QTreeWidgetItem* item = FindTreeItem(tree, text);
  ASSERT_NE(item, nullptr);
  tree->scrollToItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Types `text` into `widget` key by key, as a keyboard or an input method would;
// characters beyond ASCII arrive as key events carrying their text.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(widget, &press);
      QCoreApplication::sendEvent(widget, &release);
    }
  }
}

// The rectangle (left, top, width, height) in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

// Deletes the windows that were closed and left for the event loop to delete.
inline void DeleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Moves `window` so that its frame's top-left lies at (left, top) twips.
inline void MoveToTwips(QWidget* window, int left, int top) {
  window->move(TwipsToPixels(left), TwipsToPixels(top));
}

// Drops the local files `paths` onto the middle of `window` as a file manager does (drag
// enter, then drop) and lets the event loop take what the drop queued. Returns whether
// the window accepted the drag.
inline bool DropFiles(QWidget* window, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
  data.setUrls(urls);
  const QPoint at = window->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

// The visible top-level window named `name`, or null.
inline QWidget* TopLevelNamed(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace survey::testing

#endif  // SURVEY_TESTS_COMMON_UI_UI_TEST_SUPPORT_H_
