// The Qt front end's one generic host: opens, shows, places and closes the window of any
// form its binder table names, each drawn by the form builder and handed to its binding
// through QtFormControls. No window has a class of its own here.
//
//   QtFormHost host(SettingsDialogBinders(&editor, &flow));
//   host.ShowForm(ZobrinSettingsForm(), std::nullopt);
#ifndef SURVEY_COMMON_UI_FORM_HOST_QT_H_
#define SURVEY_COMMON_UI_FORM_HOST_QT_H_

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/form_controls.h"
#include "common/forms/form_host.h"

namespace survey {

// The controls of one window the form builder has drawn, found by their objectName.
// Lives as a child of the window (deleted with it) and keeps the window's binding.
class QtFormControls : public QObject, public FormControls {
 public:
  // `window` has been built from `form` (BuildForm).
  QtFormControls(const Form& form, QWidget* window);
  ~QtFormControls() override;

  QWidget* window() const { return window_; }
  // The control named `name` (a fault of the program when the form has none).
  QWidget* Control(std::string_view name) const;
  void set_binding(std::unique_ptr<FormBinding> binding) { binding_ = std::move(binding); }
  FormBinding* binding() const { return binding_.get(); }

  const Form& form() const override { return form_; }
  std::string Text(std::string_view name) const override;
  void SetText(std::string_view name, std::string_view utf8) override;
  bool Checked(std::string_view name) const override;
  void SetChecked(std::string_view name, bool checked) override;
  bool Enabled(std::string_view name) const override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void Focus(std::string_view name) override;
  void SetTip(std::string_view name, std::string_view utf8) override;
  void RefuseEdit(std::string_view name, std::string_view previous) override;
  void OnClick(std::string_view name, std::function<void()> handler) override;
  void OnTextChange(std::string_view name,
                    std::function<void(const std::string& utf8)> handler) override;
  void OnClose(std::function<void()> handler) override;
  void OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler) override;
  WindowPlace FramePlace() const override;
  void MoveFrameTo(WindowPlace place) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Form& form_;
  QWidget* window_;
  std::map<std::string, QMetaObject::Connection, std::less<>> connections_;
  std::function<void()> on_close_;
  std::function<void(const std::vector<std::string>&)> on_files_dropped_;
  // Each watched text box as it stood before the last key reached it, so that a refused
  // keystroke can be taken back whole.
  struct BoxState {
    QString text;
    int caret = 0;
    int selection_start = -1;
    int selection_length = 0;
  };
  std::map<const QObject*, BoxState> before_key_;
  std::unique_ptr<FormBinding> binding_;
};

// The local files among the addresses of a drop, in their order, with the system's
// separators.
QStringList DroppedLocalFiles(const QList<QUrl>& urls);

// The QtFormControls of a window the host opened; for the bindings of the toolkit's own
// windows (the choosers' lists).
QtFormControls& QtControlsOf(FormControls& controls);

class QtFormHost : public FormHost {
 public:
  explicit QtFormHost(FormBinderTable binders = {});
  ~QtFormHost() override;
  QtFormHost(const QtFormHost&) = delete;
  QtFormHost& operator=(const QtFormHost&) = delete;

  // Adds rows to the binder table.
  void AddBinders(FormBinderTable binders);
  // What EndRun does; nothing by default.
  void set_end_run(std::function<void(int)> end_run) { end_run_ = std::move(end_run); }

  // Builds and binds a window of `form` without showing it; ShowForm then shows it.
  // A window already open stays as it is.
  void LoadForm(const Form& form);

  // FormHost. ShowForm loads the window first when it is not loaded; a window shown
  // without a place is centred on the screen.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override;
  void RaiseForm(const Form& form) override;
  void CloseForm(const Form& form) override;
  bool IsOpen(const Form& form) const override;
  WindowPlace PlaceOf(const Form& form) const override;
  void EndRun(int exit_code) override;
  void RefreshForm(const Form& form) override;

  // Closes every window.
  void CloseAll();
  // The open window of `form` and its binding; null when closed.
  QWidget* WindowOf(const Form& form) const;
  FormBinding* BindingOf(const Form& form) const;

 private:
  QtFormControls* ControlsOf(const Form& form) const;

  FormBinderTable binders_;
  std::function<void(int)> end_run_;
  std::map<const Form*, QPointer<QtFormControls>> open_;
  // Windows closed but not yet deleted by the event loop; deleted with the host.
  std::vector<QPointer<QWidget>> retired_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FORM_HOST_QT_H_
