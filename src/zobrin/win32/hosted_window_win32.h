// The settings windows' life on Windows: each window is a FormWindow owned by its host,
// its handlers run one at a time through the host's HostGuard, and a window closed from
// inside a handler (its own, as a rule) is hidden at once and deleted only once no
// handler runs and control is back in a message loop.
#ifndef SURVEY_ZOBRIN_WIN32_HOSTED_WINDOW_WIN32_H_
#define SURVEY_ZOBRIN_WIN32_HOSTED_WINDOW_WIN32_H_

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/forms/form.h"
#include "common/win32/form_window_win32.h"

namespace survey::settings_win32_internal {

class HostedWindow;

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
  void Retire(std::unique_ptr<HostedWindow> window);

  // Deletes the retired windows when no handler runs.
  void DeleteRetired();

 private:
  static LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  int depth_ = 0;
  bool posted_ = false;
  std::vector<std::unique_ptr<HostedWindow>> retired_;
  HWND helper_ = nullptr;  // a message-only window that deletes the retired ones
};

// A window of a form, owned by its host.
class HostedWindow {
 public:
  HostedWindow(const Form& form, HostGuard* guard) : window_(form), guard_(guard) {}
  virtual ~HostedWindow() = default;
  HostedWindow(const HostedWindow&) = delete;
  HostedWindow& operator=(const HostedWindow&) = delete;

  FormWindow& window() { return window_; }
  const FormWindow& window() const { return window_; }

 protected:
  void Guarded(const std::function<void()>& handler) { guard_->Run(handler); }

  FormWindow window_;

 private:
  HostGuard* guard_;
};

}  // namespace survey::settings_win32_internal

#endif  // SURVEY_ZOBRIN_WIN32_HOSTED_WINDOW_WIN32_H_
