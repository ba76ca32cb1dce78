// The Windows front end's FormWindowsDriver: the controls found by their ids in the
// windows a program's driver finds (Win32FormWindows::WindowOf), keys and clicks sent as
// the system sends them (WM_CHAR, BM_CLICK), and the steps of a user taken by
// Win32WindowSteps.
#ifndef SURVEY_TESTS_WIN32_FORM_WINDOWS_DRIVER_WIN32_H_
#define SURVEY_TESTS_WIN32_FORM_WINDOWS_DRIVER_WIN32_H_

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/win32/file_lists_win32.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/preview_win32.h"
#include "common/win32/wide_text.h"
#include "common_ui/form_windows_driver.h"
#include "win32/win32_test_support.h"

namespace survey::testing {

// The FormWindow of a form window's handle; null for any other window. (A form window
// keeps its FormWindow in GWLP_USERDATA.)
inline FormWindow* FormWindowOf(HWND hwnd) {
  wchar_t class_name[64] = {};
  if (hwnd == nullptr || GetClassNameW(hwnd, class_name, 64) == 0 ||
      std::wstring_view(class_name) != kFormWindowClass) {
    return nullptr;
  }
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The visible window of this thread drawn from `form`; null when none is open.
inline FormWindow* OpenWindowOf(const Form& form) {
  struct Search {
    const Form* form;
    FormWindow* found;
  } search{&form, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        FormWindow* window = FormWindowOf(hwnd);
        if (window == nullptr || &window->form() != s->form || !IsWindowVisible(hwnd)) {
          return TRUE;
        }
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Takes the steps of a user from a thread timer, so that they run inside the message loop
// of the call under test; each step once a window of its form is open. A step that waits
// for more than about ten seconds gives up: every open form window gets its close box, so
// that the call under test returns. One at a time.
class Win32WindowSteps {
 public:
  explicit Win32WindowSteps(std::vector<WindowStep> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 10, &Win32WindowSteps::Tick);
  }
  ~Win32WindowSteps() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  Win32WindowSteps(const Win32WindowSteps&) = delete;
  Win32WindowSteps& operator=(const Win32WindowSteps&) = delete;

  // The form the next step waits for; empty once every step was taken.
  std::string waiting_for() const {
    return next_ < steps_.size() ? steps_[next_].form->name : std::string();
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ != nullptr) current_->Next();
  }
  void Next() {
    if (gave_up_ || next_ >= steps_.size()) return;
    if (OpenWindowOf(*steps_[next_].form) != nullptr) {
      waited_ = 0;
      // The action may start another message loop; the next step runs from there.
      const WindowStep& step = steps_[next_++];
      step.action();
      return;
    }
    if (++waited_ < 1000) return;
    gave_up_ = true;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
          if (FormWindowOf(hwnd) != nullptr && IsWindowVisible(hwnd)) {
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
          }
          return TRUE;
        },
        0);
  }

  static inline Win32WindowSteps* current_ = nullptr;
  std::vector<WindowStep> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  bool gave_up_ = false;
  UINT_PTR timer_ = 0;
};

// Implements FormWindowsDriver (or an interface derived from it) over the windows that
// WindowOf finds.
template <typename Driver>
class Win32FormWindows : public Driver {
 public:
  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr && IsWindowVisible(window->hwnd());
  }
  std::string Caption(const Form& form) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr ? WindowText(window->hwnd()) : std::string();
  }
  std::string Text(const Form& form, std::string_view name) const override {
    return WindowText(Control(form, name));
  }
  bool Checked(const Form& form, std::string_view name) const override {
    return SendMessageW(Control(form, name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Click(const Form& form, std::string_view name) override {
    SendMessageW(Control(form, name), BM_CLICK, 0, 0);
  }
  void Type(const Form& form, std::string_view name, std::string_view utf8) override {
    HWND box = Control(form, name);
    SendMessageW(box, EM_SETSEL, 0, -1);
    if (utf8.empty()) {
      SendMessageW(box, WM_CHAR, VK_BACK, 1);
    } else {
      Keys(box, utf8);
    }
  }
  void TypeAtEnd(const Form& form, std::string_view name, std::string_view utf8) override {
    HWND box = Control(form, name);
    const WPARAM end = static_cast<WPARAM>(GetWindowTextLengthW(box));
    SendMessageW(box, EM_SETSEL, end, static_cast<LPARAM>(end));
    Keys(box, utf8);
  }
  void Backspace(const Form& form, std::string_view name) override {
    SendMessageW(Control(form, name), WM_CHAR, VK_BACK, 1);
  }
  void Paste(const Form& form, std::string_view name, std::string_view utf8) override {
    HWND box = Control(form, name);
    const std::wstring text = Widen(utf8);
    SendMessageW(box, EM_SETSEL, 0, -1);
    // What a paste does: the selection replaced, the change raised as the user's edit.
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  void CloseBox(const Form& form) override {
    if (FormWindow* window = WindowOf(form)) SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  }
  WindowPlace PlaceOf(const Form& form) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr ? window->FramePlace() : WindowPlace{};
  }
  void MoveTo(const Form& form, int left, int top) override {
    FormWindow* window = WindowOf(form);
    if (window == nullptr) return;
    const ScreenDpi dpi = SystemDpi();
    SetWindowPos(window->hwnd(), nullptr, TwipsToPixels(left, dpi.x), TwipsToPixels(top, dpi.y), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  bool DropFiles(const Form& form, const std::vector<std::string>& paths) override {
    FormWindow* window = WindowOf(form);
    // Explorer drops only onto a window that takes files.
    if (window == nullptr ||
        (GetWindowLongPtrW(window->hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
      return false;
    }
    testing::DropFiles(window->hwnd(), paths);
    return true;
  }

  std::vector<std::string> Files(const Form& chooser) const override {
    return ListTexts(FileListOf(chooser));
  }
  bool ChooseFile(const Form& chooser, std::string_view name) override {
    return ChooseEntry(FileListOf(chooser), name);
  }
  bool DoubleClickFile(const Form& chooser, std::string_view name) override {
    return DoubleClickEntry(FileListOf(chooser), name);
  }
  std::string ChooserPath(const std::filesystem::path& folder,
                          std::string_view name) const override {
    return Narrow(JoinFolderAndName(NativeFolder(folder.wstring()), Widen(name)));
  }
  PreviewLayout Preview(const Form& preview) const override {
    if (WindowOf(preview) == nullptr) return {};
    const PreviewWin32* painter = PainterOf(preview);
    if (painter == nullptr) {
      ADD_FAILURE() << "the painter of " << preview.name << " is out of the driver's reach";
      return {};
    }
    return painter->Layout();
  }

  void Settle() override { PumpMessages(); }

 protected:
  // The open window of `form`; null when closed.
  virtual FormWindow* WindowOf(const Form& form) const = 0;
  // The painter of the open preview drawn from `form`, where the driver reaches it.
  virtual const PreviewWin32* PainterOf(const Form& form) const = 0;

 private:
  HWND Control(const Form& form, std::string_view name) const {
    FormWindow* window = WindowOf(form);
    HWND control = window == nullptr ? nullptr : ControlById(*window, name);
    EXPECT_NE(control, nullptr) << form.name << " has no open control " << name;
    return control;
  }
  HWND FileListOf(const Form& chooser) const {
    FormWindow* window = WindowOf(chooser);
    return window != nullptr ? ControlById(*window, "filFileList") : nullptr;
  }
  // Each character of `utf8` as the key that types it.
  static void Keys(HWND box, std::string_view utf8) {
    for (const wchar_t unit : Widen(utf8)) SendMessageW(box, WM_CHAR, unit, 1);
  }
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_WIN32_FORM_WINDOWS_DRIVER_WIN32_H_
