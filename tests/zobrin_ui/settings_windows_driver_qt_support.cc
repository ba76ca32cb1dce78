// The Qt front end's driver of Zobrin's settings windows.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <utility>

#include "common/ui/twips.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin_ui/settings_windows_driver.h"

namespace survey::testing {
namespace {

// Builds the QString from the view's explicit length, so the view need not end in a NUL, and reads
// its bytes as UTF-8.
QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Drives one ZobrinSettingsWindows that it owns. Each query maps a Form to one of the three
// windows, then finds a control in it by object name. Click, CloseBox and Reset end with Settle,
// so the shared tests read the state after queued events have run.
class QtSettingsWindowsDriver : public SettingsWindowsDriver {
 public:
  Status Open(SettingsEditor* editor, MessageSink* sink, const std::string& top,
              std::function<void()> after_close, std::function<void()> closed_by_user) override {
    // The new set is built before the assignment destroys any set left from an earlier Open.
    windows_ = std::make_unique<ZobrinSettingsWindows>(editor, sink);
    windows_->set_after_close(std::move(after_close));
    windows_->set_closed_by_user(std::move(closed_by_user));
    const QString folder = QString::fromStdString(top);
    // The fixture's top folder is the only drive the chooser offers, given as both fields of the
    // Drive.
    windows_->set_drives({Drive{folder, folder}});
    return windows_->ShowSettingsDialog();
  }
  void Reset() override {
    // Destroying the windows first and then running queued events leaves nothing pending for the
    // next test.
    windows_.reset();
    Settle();
  }

  // The address serves only as an identity: tests compare it with nullptr and with an earlier
  // result to tell a closed window, the same window and a new one apart.
  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr && window->isVisible();
  }
  // Only line edits and buttons have text here; any other widget, or a name that is not found,
  // reads as an empty string.
  std::string Text(const Form& form, std::string_view name) const override {
    QWidget* control = Control(form, name);
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
    return {};
  }
  bool Checked(const Form& form, std::string_view name) const override {
    auto* button = qobject_cast<QAbstractButton*>(Control(form, name));
    return button != nullptr && button->isChecked();
  }
  void Click(const Form& form, std::string_view name) override {
    // A name that finds no button makes the click do nothing, without failing the test.
    auto* button = qobject_cast<QAbstractButton*>(Control(form, name));
    if (button == nullptr) return;
    // Check boxes and option buttons on their indicator, as a user clicks them.
    const bool indicator = button->isCheckable();
    // A plain button gets QTest's default point, its centre; a checkable one is hit 6 pixels from
    // its left edge at half its height.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      indicator ? QPoint(6, button->height() / 2) : QPoint());
    Settle();
  }
  void Type(const Form& form, std::string_view name, std::string_view utf8) override {
    auto* box = qobject_cast<QLineEdit*>(Control(form, name));
    if (box == nullptr) return;
    // Clearing by keystrokes lets the editor see the box emptied, which is how typing "" stores an
    // empty value.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // A character at a time, as key presses carrying the character (an input method
    // delivers Japanese text the same way).
    for (const QChar ch : Q(utf8)) {
      // ASCII goes as a key code; anything else goes as Key_unknown events carrying just the text,
      // which the line edit inserts.
      if (ch.unicode() < 0x80) {
        QTest::keyClick(box, ch.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }
  void CloseBox(const Form& form) override {
    // close() goes through the window's own close handling, as the title-bar button does; a window
    // that is not open is skipped.
    if (QWidget* window = WindowOf(form)) window->close();
    Settle();
  }
  void MoveTo(const Form& form, WindowPlace place) override {
    if (QWidget* window = WindowOf(form)) {
      // WindowPlace is in twips, the unit the editor stores positions in, while Qt moves windows
      // in pixels.
      window->move(TwipsToPixels(place.left), TwipsToPixels(place.top));
    }
  }
  void Settle() override { QApplication::processEvents(); }

 private:
  QWidget* WindowOf(const Form& form) const {
    if (windows_ == nullptr) return nullptr;
    // Forms are told apart by address, against the objects the form functions return; any other
    // form means the folder chooser.
    if (&form == &ZobrinSettingsForm()) return windows_->settings_dialog();
    if (&form == &ZobrinLayerForm()) return windows_->layer_dialog();
    return windows_->folder_chooser();
  }
  QWidget* Control(const Form& form, std::string_view name) const {
    QWidget* window = WindowOf(form);
    // findChild searches the whole tree, so controls inside frames are found too.
    return window == nullptr ? nullptr : window->findChild<QWidget*>(Q(name));
  }

  std::unique_ptr<ZobrinSettingsWindows> windows_;
};

}  // namespace

std::unique_ptr<SettingsWindowsDriver> MakeSettingsWindowsDriver() {
  return std::make_unique<QtSettingsWindowsDriver>();
}

}  // namespace survey::testing
