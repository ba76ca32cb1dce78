// The Windows front end's one generic host: opens, shows, places and closes the window
// of any form its binder table names, each a FormWindow handed to its binding through
// Win32FormControls. Every handler of its windows runs through one HostGuard, so that
// a window closed from inside a handler (its own, as a rule) is hidden at once and
// deleted only once no handler runs and control is back in a message loop.
#ifndef SURVEY_COMMON_WIN32_FORM_HOST_WIN32_H_
#define SURVEY_COMMON_WIN32_FORM_HOST_WIN32_H_

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/form_controls.h"
#include "common/forms/form_host.h"
#include "common/status.h"
#include "common/win32/form_window_win32.h"

namespace survey {

class Win32FormControls;

class HostGuard {
 public:
  HostGuard();
  ~HostGuard();
  HostGuard(const HostGuard&) = delete;
  HostGuard& operator=(const HostGuard&) = delete;

  // Runs `handler` as one handler of a window of this host.
  void Run(const std::function<void()>& handler);

  // Hides `window` and deletes it: at once when no handler runs, else once the
  // outermost handler has returned to a message loop.
  void Retire(std::unique_ptr<Win32FormControls> window);

  // Deletes the retired windows when no handler runs.
  void DeleteRetired();

 private:
  static LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  int depth_ = 0;
  bool posted_ = false;
  std::vector<std::unique_ptr<Win32FormControls>> retired_;
  HWND helper_ = nullptr;  // a message-only window that deletes the retired ones
};

// One open window of the host: its FormWindow, its controls by name and its binding.
class Win32FormControls : public FormControls {
 public:
  Win32FormControls(const Form& form, HostGuard* guard) : window_(form), guard_(guard) {}
  ~Win32FormControls() override;

  FormWindow& window() { return window_; }
  const FormWindow& window() const { return window_; }
  // Runs `handler` through the host's guard: for the handlers a binding of the
  // toolkit's own windows sets on window() itself.
  void Guarded(const std::function<void()>& handler) { guard_->Run(handler); }
  void set_binding(std::unique_ptr<FormBinding> binding) { binding_ = std::move(binding); }
  FormBinding* binding() const { return binding_.get(); }

  const Form& form() const override { return window_.form(); }
  std::string Text(std::string_view name) const override { return window_.Text(name); }
  void SetText(std::string_view name, std::string_view utf8) override {
    window_.SetText(name, utf8);
  }
  bool Checked(std::string_view name) const override { return window_.Checked(name); }
  void SetChecked(std::string_view name, bool checked) override;
  bool Enabled(std::string_view name) const override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void Focus(std::string_view name) override { window_.Focus(name); }
  void SetTip(std::string_view name, std::string_view utf8) override {
    window_.SetTooltip(name, utf8);
  }
  void RefuseEdit(std::string_view name, std::string_view previous) override;
  void OnClick(std::string_view name, std::function<void()> handler) override;
  void OnTextChange(std::string_view name,
                    std::function<void(const std::string& utf8)> handler) override;
  void OnClose(std::function<void()> handler) override;
  void OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler) override;
  WindowPlace FramePlace() const override { return window_.FramePlace(); }
  void MoveFrameTo(WindowPlace place) override { window_.MoveFrameTo(place); }

 private:
  FormWindow window_;
  HostGuard* guard_;
  std::unique_ptr<FormBinding> binding_;
};

// The Win32FormControls of a window the host opened; for the bindings of the toolkit's
// own windows (the choosers' lists).
Win32FormControls& Win32ControlsOf(FormControls& controls);

class Win32FormHost : public FormHost {
 public:
  explicit Win32FormHost(FormBinderTable binders = {});
  ~Win32FormHost() override;
  Win32FormHost(const Win32FormHost&) = delete;
  Win32FormHost& operator=(const Win32FormHost&) = delete;

  // Adds rows to the binder table.
  void AddBinders(FormBinderTable binders);
  // What EndRun does; nothing by default.
  void set_end_run(std::function<void(int)> end_run) { end_run_ = std::move(end_run); }

  // Makes and binds a window of `form` without showing it; ShowForm then shows it. A
  // window already open stays as it is. A window that cannot be made is dropped, and
  // last_failure() says why.
  void LoadForm(const Form& form);

  // FormHost. ShowForm loads the window first when it is not loaded, then shows it and
  // brings it to the front (a form shown without focus: beside the active window); a
  // window shown without a place is centred on the screen.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override;
  void RaiseForm(const Form& form) override;
  void CloseForm(const Form& form) override;
  bool IsOpen(const Form& form) const override;
  WindowPlace PlaceOf(const Form& form) const override;
  void EndRun(int exit_code) override;
  void RefreshForm(const Form& form) override;

  // Closes every window.
  void CloseAll();
  // Deletes the windows closed so far, when no handler runs.
  void DeleteRetired() { guard_->DeleteRetired(); }
  // The open window of `form` and its binding; null when closed.
  HWND WindowOf(const Form& form) const;
  FormWindow* FormWindowOf(const Form& form) const;
  FormBinding* BindingOf(const Form& form) const;
  // Why the last window that could not be made failed; Ok after a clear_failure().
  const Status& last_failure() const { return last_failure_; }
  void clear_failure() { last_failure_ = Status::Ok(); }

 private:
  Win32FormControls* ControlsOf(const Form& form) const;

  FormBinderTable binders_;
  std::function<void(int)> end_run_;
  Status last_failure_;
  // First: deleted after the windows below, which it may still hold retired.
  std::unique_ptr<HostGuard> guard_;
  std::map<const Form*, std::unique_ptr<Win32FormControls>> open_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_FORM_HOST_WIN32_H_
