// The Qt front end's generic host and its controls.
#include "common/ui/form_host_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <utility>

#include "common/ui/form_builder.h"
#include "common/ui/twips.h"

namespace survey {
namespace {

// The length is passed explicitly because a string_view need not end in a null.
QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

// With the window as its QObject parent, the controls object is deleted with the window. The
// filter on the window is what catches drops and the close box.
QtFormControls::QtFormControls(const Form& form, QWidget* window)
    : QObject(window), form_(form), window_(window) {
  window_->installEventFilter(this);
}

// The binding goes first: its handlers reach the controls.
QtFormControls::~QtFormControls() { binding_.reset(); }

// FormControlOf stops with a fatal error on an unknown name, so every accessor below can assume
// the control exists.
QWidget* QtFormControls::Control(std::string_view name) const {
  return FormControlOf<QWidget>(window_, name);
}

// Line edits, labels and buttons are tried in that order; any other kind gives an empty string.
// toStdString yields UTF-8.
std::string QtFormControls::Text(std::string_view name) const {
  QWidget* control = Control(name);
  if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
  return {};
}

void QtFormControls::SetText(std::string_view name, std::string_view utf8) {
  QWidget* control = Control(name);
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(Q(utf8));
    // A box not being typed in shows its text from the beginning, as a native one does.
    if (!box->hasFocus()) box->setCursorPosition(0);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(Q(utf8));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(Q(utf8));
  }
}

bool QtFormControls::Checked(std::string_view name) const {
  auto* button = qobject_cast<QAbstractButton*>(Control(name));
  return button != nullptr && button->isChecked();
}

void QtFormControls::SetChecked(std::string_view name, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(Control(name));
  // Returning early when the state already matches avoids firing the button's toggled signals for
  // nothing.
  if (button == nullptr || button->isChecked() == checked) return;
  if (auto* option = qobject_cast<QRadioButton*>(button)) {
    // With none chosen, the exclusive group must let go of the one that was.
    option->setAutoExclusive(checked);
    option->setChecked(checked);
    option->setAutoExclusive(true);
    return;
  }
  button->setChecked(checked);
}

bool QtFormControls::Enabled(std::string_view name) const { return Control(name)->isEnabled(); }

void QtFormControls::SetEnabled(std::string_view name, bool enabled) {
  Control(name)->setEnabled(enabled);
}

void QtFormControls::Focus(std::string_view name) { Control(name)->setFocus(); }

void QtFormControls::SetTip(std::string_view name, std::string_view utf8) {
  Control(name)->setToolTip(Q(utf8));
}

// Puts back `previous` and then restores the caret. If the snapshot taken before the keystroke
// matches the restored text, its selection or caret comes back exactly. Otherwise the caret goes
// one place left of where it was: caret 5 becomes 4, and caret 0 stays 0.
void QtFormControls::RefuseEdit(std::string_view name, std::string_view previous) {
  auto* box = qobject_cast<QLineEdit*>(Control(name));
  if (box == nullptr) return;
  const int caret = box->cursorPosition();
  box->setText(Q(previous));
  const auto before = before_key_.find(box);
  if (before != before_key_.end() && before->second.text == box->text()) {
    // The box as it was before the keystroke: its caret and the selection it replaced.
    if (before->second.selection_length > 0) {
      box->setSelection(before->second.selection_start, before->second.selection_length);
    } else {
      box->setCursorPosition(before->second.caret);
    }
  } else {
    box->setCursorPosition(caret > 0 ? caret - 1 : 0);
  }
  QApplication::beep();
}

void QtFormControls::OnClick(std::string_view name, std::function<void()> handler) {
  auto* button = qobject_cast<QAbstractButton*>(Control(name));
  if (button == nullptr) return;
  const std::string key = "click:" + std::string(name);
  // Each control has one key per event kind, so a second OnClick replaces the earlier handler
  // instead of adding to it.
  if (auto old = connections_.find(key); old != connections_.end()) disconnect(old->second);
  connections_[key] = connect(button, &QAbstractButton::clicked, this,
                              [handler = std::move(handler)] { handler(); });
}

void QtFormControls::OnTextChange(std::string_view name,
                                  std::function<void(const std::string& utf8)> handler) {
  auto* box = qobject_cast<QLineEdit*>(Control(name));
  if (box == nullptr) return;
  const std::string key = "text:" + std::string(name);
  if (auto old = connections_.find(key); old != connections_.end()) disconnect(old->second);
  // The filter on the box records its state before each keystroke, which RefuseEdit uses.
  // textEdited fires only for user edits and not for setText, so SetText does not call the handler
  // back.
  box->installEventFilter(this);
  connections_[key] =
      connect(box, &QLineEdit::textEdited, this,
              [handler = std::move(handler)](const QString& text) { handler(text.toStdString()); });
}

void QtFormControls::OnClose(std::function<void()> handler) { on_close_ = std::move(handler); }

void QtFormControls::OnFilesDropped(
    std::function<void(const std::vector<std::string>& paths)> handler) {
  on_files_dropped_ = std::move(handler);
  // The window takes drops only once a handler exists, and the filter below checks
  // on_files_dropped_ as well.
  window_->setAcceptDrops(true);
}

// Only local files are kept, with native separators; other URLs are dropped silently.
QStringList DroppedLocalFiles(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) paths.push_back(QDir::toNativeSeparators(url.toLocalFile()));
  }
  return paths;
}

WindowPlace QtFormControls::FramePlace() const { return FrameTopLeftTwips(window_); }

void QtFormControls::MoveFrameTo(WindowPlace place) { MoveFrameToTwips(window_, place); }

bool QtFormControls::eventFilter(QObject* watched, QEvent* event) {
  // The snapshot is taken before the key reaches the box, because the filter runs first.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      before_key_[box] = BoxState{box->text(), box->cursorPosition(), box->selectionStart(),
                                  box->selectionLength()};
    }
  }
  if (watched == window_ && on_files_dropped_ &&
      (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    // The drag is accepted only when it carries a local file. The event is consumed either way, so
    // the window's own handling never sees it.
    if (!DroppedLocalFiles(drag->mimeData()->urls()).isEmpty()) drag->acceptProposedAction();
    return true;
  }
  if (watched == window_ && on_files_dropped_ && event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = DroppedLocalFiles(drop->mimeData()->urls());
    if (paths.isEmpty()) return true;
    drop->acceptProposedAction();
    std::vector<std::string> dropped;
    for (const QString& path : paths) dropped.push_back(path.toStdString());
    // The conversion may show message boxes: not inside the drop.
    QMetaObject::invokeMethod(
        this,
        [this, dropped] {
          // The handler is copied first, so it may call OnFilesDropped and replace itself while it
          // runs.
          const auto handler = on_files_dropped_;
          if (handler) handler(dropped);
        },
        Qt::QueuedConnection);
    return true;
  }
  if (watched == window_ && event->type() == QEvent::Close && on_close_) {
    // The handler decides: the host hides the window when the flow closes it.
    event->ignore();
    const std::function<void()> handler = on_close_;
    handler();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// This cast requires `controls` to be a QtFormControls, which holds for every controls object this
// host creates.
QtFormControls& QtControlsOf(FormControls& controls) {
  return static_cast<QtFormControls&>(controls);
}

QtFormHost::QtFormHost(FormBinderTable binders) : binders_(std::move(binders)) {}

// retired_ holds QPointers, which become null once deleteLater has run, so only windows not yet
// deleted are deleted here; deleting null does nothing.
QtFormHost::~QtFormHost() {
  CloseAll();
  for (const QPointer<QWidget>& window : retired_) delete window.data();
}

void QtFormHost::AddBinders(FormBinderTable binders) {
  for (FormBinderRow& row : binders) binders_.push_back(std::move(row));
}

QtFormControls* QtFormHost::ControlsOf(const Form& form) const {
  const auto open = open_.find(&form);
  return open == open_.end() ? nullptr : open->second.data();
}

void QtFormHost::LoadForm(const Form& form) {
  // Loading is done once per form. A form with no binder is never loaded, and ShowForm then does
  // nothing.
  if (ControlsOf(form) != nullptr) return;
  const FormBinderRow* row = FindBinder(binders_, form);
  if (row == nullptr) return;
  auto* window = new QWidget(nullptr, FixedDialogFlags());
  BuildForm(form, window);
  if (form.shown_without_focus) window->setAttribute(Qt::WA_ShowWithoutActivating);
  // The controls are made after BuildForm so their lookups find the widgets. The form is
  // registered in open_ before bind runs.
  auto* controls = new QtFormControls(form, window);
  open_[&form] = controls;
  controls->set_binding(row->bind(*controls));
}

void QtFormHost::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  LoadForm(form);
  QtFormControls* controls = ControlsOf(form);
  if (controls == nullptr) return;
  QWidget* window = controls->window();
  if (place) {
    controls->MoveFrameTo(*place);
    window->show();
    return;
  }
  // Centred once before showing and once the frame is known.
  CentreOnScreen(window);
  window->show();
  CentreOnScreen(window);
}

void QtFormHost::RaiseForm(const Form& form) {
  if (QWidget* window = WindowOf(form)) {
    window->raise();
    window->activateWindow();
  }
}

void QtFormHost::CloseForm(const Form& form) {
  QWidget* window = WindowOf(form);
  // The form counts as closed at once, even while its window is still waiting for deletion.
  open_.erase(&form);
  if (window == nullptr) return;
  // Hidden now, deleted once control is back in the event loop: the handler that
  // closes a window may be one of its own.
  window->hide();
  window->deleteLater();
  retired_.emplace_back(window);
}

bool QtFormHost::IsOpen(const Form& form) const { return ControlsOf(form) != nullptr; }

WindowPlace QtFormHost::PlaceOf(const Form& form) const {
  const QtFormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->FramePlace() : WindowPlace{};
}

void QtFormHost::EndRun(int exit_code) {
  if (end_run_) end_run_(exit_code);
}

void QtFormHost::RefreshForm(const Form& form) {
  if (FormBinding* binding = BindingOf(form)) binding->Refresh();
}

void QtFormHost::CloseAll() {
  // The forms are collected first because CloseForm erases from open_, which would break a loop
  // over it.
  std::vector<const Form*> forms;
  for (const auto& [form, controls] : open_) forms.push_back(form);
  for (const Form* form : forms) CloseForm(*form);
}

QWidget* QtFormHost::WindowOf(const Form& form) const {
  QtFormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->window() : nullptr;
}

FormBinding* QtFormHost::BindingOf(const Form& form) const {
  QtFormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->binding() : nullptr;
}

}  // namespace survey
