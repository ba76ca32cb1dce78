// The Qt front end's FormWindowsDriver: the controls found by their object names in the
// windows a program's driver finds (QtFormWindows::WindowOf), keys and clicks sent as
// QTest sends them, and the steps of a user taken by WindowSteps.
#ifndef SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_QT_H_
#define SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_QT_H_

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui/file_lists.h"
#include "common/ui/launcher_flow.h"
#include "common/ui/preview_area.h"
#include "common/ui/twips.h"
#include "common_ui/form_windows_driver.h"
#include "common_ui/ui_test_support.h"
#include "common_ui/window_steps.h"

namespace survey::testing {

inline QString QUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The visible top-level window drawn from `form`; null when none is open.
inline QWidget* OpenWindowOf(const Form& form) { return TopLevelNamed(QUtf8(form.name)); }

// Steps for WindowSteps: each waits for the window of its form.
inline std::vector<WindowSteps::Step> QtSteps(std::vector<WindowStep> steps) {
  std::vector<WindowSteps::Step> qt_steps;
  for (WindowStep& step : steps) {
    qt_steps.push_back(
        {QUtf8(step.form->name), [action = std::move(step.action)](QWidget*) { action(); }});
  }
  return qt_steps;
}

// Implements FormWindowsDriver (or an interface derived from it) over the windows that
// WindowOf finds.
template <typename Driver>
class QtFormWindows : public Driver {
 public:
  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr && window->isVisible();
  }
  std::string Caption(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr ? window->windowTitle().toStdString() : std::string();
  }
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
    auto* button = qobject_cast<QAbstractButton*>(Control(form, name));
    if (button == nullptr) return;
    // Check boxes and option buttons on their indicator, as a user clicks them.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      button->isCheckable() ? QPoint(6, button->height() / 2) : QPoint());
  }
  void Type(const Form& form, std::string_view name, std::string_view utf8) override {
    QLineEdit* box = Box(form, name);
    if (box == nullptr) return;
    box->setFocus();
    box->selectAll();
    if (utf8.empty()) {
      QTest::keyClick(box, Qt::Key_Backspace);
    } else {
      TypeText(box, QUtf8(utf8));
    }
  }
  void TypeAtEnd(const Form& form, std::string_view name, std::string_view utf8) override {
    QLineEdit* box = Box(form, name);
    if (box == nullptr) return;
    box->setFocus();
    box->end(false);
    TypeText(box, QUtf8(utf8));
  }
  void Backspace(const Form& form, std::string_view name) override {
    if (QLineEdit* box = Box(form, name)) QTest::keyClick(box, Qt::Key_Backspace);
  }
  void Paste(const Form& form, std::string_view name, std::string_view utf8) override {
    QLineEdit* box = Box(form, name);
    if (box == nullptr) return;
    box->setFocus();
    box->selectAll();
    // What a paste does: the selection replaced, the change raised as the user's edit.
    box->insert(QUtf8(utf8));
  }
  void CloseBox(const Form& form) override {
    if (QWidget* window = WindowOf(form)) window->close();
  }
  WindowPlace PlaceOf(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr ? FrameTopLeftTwips(window) : WindowPlace{};
  }
  void MoveTo(const Form& form, int left, int top) override {
    if (QWidget* window = WindowOf(form)) window->move(TwipsToPixels(left), TwipsToPixels(top));
  }
  bool DropFiles(const Form& form, const std::vector<std::string>& paths) override {
    QWidget* window = WindowOf(form);
    if (window == nullptr) return false;
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QUtf8(path)));
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
  }

  std::vector<std::string> Files(const Form& chooser) const override {
    std::vector<std::string> names;
    if (FileList* list = FileListOf(chooser)) {
      for (const QString& name : list->Names()) names.push_back(name.toStdString());
    }
    return names;
  }
  bool ChooseFile(const Form& chooser, std::string_view name) override {
    FileList* list = FileListOf(chooser);
    if (list == nullptr || list->findItems(QUtf8(name), Qt::MatchExactly).size() != 1) return false;
    ClickItem(list, QUtf8(name));
    return true;
  }
  bool DoubleClickFile(const Form& chooser, std::string_view name) override {
    FileList* list = FileListOf(chooser);
    if (list == nullptr || list->findItems(QUtf8(name), Qt::MatchExactly).size() != 1) return false;
    DoubleClickItem(list, QUtf8(name));
    return true;
  }
  std::string ChooserPath(const std::filesystem::path& folder,
                          std::string_view name) const override {
    return JoinFolderAndName(NativeFolder(QString::fromStdString(folder.string())), QUtf8(name))
        .toStdString();
  }
  PreviewLayout Preview(const Form& preview) const override {
    QWidget* window = WindowOf(preview);
    auto* area =
        window != nullptr ? window->findChild<PreviewArea*>(QStringLiteral("picPreview")) : nullptr;
    return area != nullptr ? area->Layout() : PreviewLayout{};
  }

  void Settle() override {
    QApplication::processEvents();
    DeleteClosedWindows();
  }

 protected:
  // The open window of `form`; null when closed.
  virtual QWidget* WindowOf(const Form& form) const = 0;

  // The window of `flow` (a launcher, its chooser and preview) drawn from `form`; null when
  // it is none of them or closed.
  static QWidget* FlowWindowOf(LauncherFlow& flow, const Form& form) {
    if (&form == flow.config().launcher_form) return flow.launcher();
    if (&form == flow.config().chooser_form) return flow.chooser();
    if (&form == flow.config().preview_form) return flow.preview();
    return nullptr;
  }

  // `run`, a program's own run of its windows (its exit code), while the user takes `steps`.
  template <typename Run>
  StepsRun RunWithSteps(std::vector<WindowStep> steps, Run run) {
    this->Reset();
    WindowSteps user(QtSteps(std::move(steps)));
    StepsRun result;
    result.exit_code = run();
    DeleteClosedWindows();
    result.waiting_for = user.waiting_for().toStdString();
    return result;
  }

 private:
  QWidget* Control(const Form& form, std::string_view name) const {
    QWidget* window = WindowOf(form);
    QWidget* control = window == nullptr ? nullptr : window->findChild<QWidget*>(QUtf8(name));
    EXPECT_NE(control, nullptr) << form.name << " has no open control " << name;
    return control;
  }
  QLineEdit* Box(const Form& form, std::string_view name) const {
    return qobject_cast<QLineEdit*>(Control(form, name));
  }
  FileList* FileListOf(const Form& chooser) const {
    QWidget* window = WindowOf(chooser);
    return window != nullptr ? window->findChild<FileList*>(QStringLiteral("filFileList"))
                             : nullptr;
  }
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_QT_H_
