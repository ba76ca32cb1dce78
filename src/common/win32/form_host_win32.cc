// The Windows front end's generic host and its controls.
#include "common/win32/form_host_win32.h"

#include <utility>

namespace survey {
namespace {

// Class name of the message-only helper window that HostGuard makes. The class is registered per
// process, so every guard's helper shares it.
constexpr wchar_t kHelperClass[] = L"SurveyFormHostHelper";
// Posted to the helper window: delete the retired windows.
constexpr UINT kDeleteRetired = WM_APP + 1;

}  // namespace

// Makes a message-only helper window (HWND_MESSAGE: never shown, gets no broadcasts). Its
// procedure deletes the retired windows when its posted message arrives.
HostGuard::HostGuard() {
  WNDCLASSEXW helper_class{};
  helper_class.cbSize = sizeof(helper_class);
  helper_class.lpfnWndProc = &HostGuard::HelperProc;
  helper_class.hInstance = GetModuleHandleW(nullptr);
  helper_class.lpszClassName = kHelperClass;
  // A second registration fails with ERROR_CLASS_ALREADY_EXISTS, which is fine.
  RegisterClassExW(&helper_class);
  helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // If the helper cannot be made, helper_ stays null and Run never posts. Retired windows are then
  // deleted only by a DeleteRetired call at depth zero or by the destructor.
  if (helper_ != nullptr) {
    // Stores the guard in the helper so the static HelperProc can reach it. The guard must keep
    // this address while the helper lives; Win32FormHost holds it through a unique_ptr.
    SetWindowLongPtrW(helper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

HostGuard::~HostGuard() {
  // Windows still retired at this point are deleted whatever the depth.
  retired_.clear();
  if (helper_ != nullptr) DestroyWindow(helper_);
}

void HostGuard::Run(const std::function<void()>& handler) {
  // depth_ counts nested handlers. A handler that pumps messages can run further handlers through
  // this guard, and only the outermost return brings the count back to zero.
  ++depth_;
  handler();
  --depth_;
  // Deleting here would destroy a FormWindow whose Handle and Command frames are still on the
  // stack below this call. The deletion is therefore posted and runs from the message loop once
  // they unwind, and posted_ keeps only one message in flight. Example: a click handler calls
  // CloseForm on its own form; Retire hides and queues the window at depth 1, the handler returns,
  // depth is 0, and one kDeleteRetired is posted.
  if (depth_ == 0 && !retired_.empty() && !posted_ && helper_ != nullptr) {
    posted_ = PostMessageW(helper_, kDeleteRetired, 0, 0) != 0;
  }
}

void HostGuard::Retire(std::unique_ptr<Win32FormControls> window) {
  if (window == nullptr) return;
  // Hidden at once, so the window vanishes even when its deletion has to wait.
  window->window().Hide();
  retired_.push_back(std::move(window));
  // At depth zero no handler of this host is on the stack, so the window is deleted straight away.
  if (depth_ == 0) DeleteRetired();
}

void HostGuard::DeleteRetired() {
  // Inside a handler this does nothing; the next return to depth zero in Run posts again.
  if (depth_ == 0) retired_.clear();
}

LRESULT CALLBACK HostGuard::HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kDeleteRetired) {
    if (auto* guard = reinterpret_cast<HostGuard*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // Cleared before deleting so a later Run can post again. If this message is dispatched by a
      // loop nested inside a handler, depth_ is above zero and nothing is deleted; the outer Run's
      // return then posts a fresh message.
      guard->posted_ = false;
      guard->DeleteRetired();
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The binding goes first: its handlers reach the window.
Win32FormControls::~Win32FormControls() { binding_.reset(); }

void Win32FormControls::SetChecked(std::string_view name, bool checked) {
  window_.SetChecked(name, checked);
}

// Puts `previous` back after an edit was refused, restores the caret or selection, and beeps.
void Win32FormControls::RefuseEdit(std::string_view name, std::string_view previous) {
  HWND box = window_.Control(name);
  if (box == nullptr) return;
  DWORD caret = 0;
  // Only the selection start is read: the caret as the edit left it.
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  // SetText raises the window's setting_text_ count, so the EN_CHANGE from this restore does not
  // reach the text handler again.
  window_.SetText(name, previous);
  std::string before;
  DWORD start = 0;
  DWORD end = 0;
  // The snapshot TextBoxProc took before the edit is used only when its text equals `previous`,
  // that is, when the box is back exactly to that state.
  if (window_.EditBefore(name, &before, &start, &end) && before == previous) {
    // The box as it was before the edit: its caret and the selection the edit replaced.
    SendMessageW(box, EM_SETSEL, start, static_cast<LPARAM>(end));
  } else {
    // Otherwise the caret goes one place left of where the edit left it, clamped at 0. Typing one
    // character at position 5 leaves the caret at 6, and it is put back to 5.
    const LPARAM back = caret > 0 ? static_cast<LPARAM>(caret) - 1 : 0;
    SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(back), back);
  }
  MessageBeep(MB_OK);
}

bool Win32FormControls::Enabled(std::string_view name) const {
  HWND control = window_.Control(name);
  // An unknown name reads as disabled.
  return control != nullptr && IsWindowEnabled(control) != 0;
}

void Win32FormControls::SetEnabled(std::string_view name, bool enabled) {
  if (HWND control = window_.Control(name)) EnableWindow(control, enabled ? TRUE : FALSE);
}

void Win32FormControls::OnClick(std::string_view name, std::function<void()> handler) {
  // Each handler is wrapped so the guard's depth count sees it. Capturing `this` is enough because
  // window_, and with it this lambda, lives inside this object.
  window_.OnClick(name, [this, handler = std::move(handler)] { Guarded(handler); });
}

void Win32FormControls::OnTextChange(std::string_view name,
                                     std::function<void(const std::string& utf8)> handler) {
  window_.OnTextChange(name, [this, handler = std::move(handler)](const std::string& text) {
    // `text` is captured by reference because the handler runs synchronously inside this lambda.
    Guarded([&] { handler(text); });
  });
}

void Win32FormControls::OnClose(std::function<void()> handler) {
  window_.OnClose([this, handler = std::move(handler)] { Guarded(handler); });
}

void Win32FormControls::OnFilesDropped(
    std::function<void(const std::vector<std::string>& paths)> handler) {
  window_.OnFilesDropped(
      [this, handler = std::move(handler)](const std::vector<std::string>& paths) {
        Guarded([&] { handler(paths); });
      });
}

Win32FormControls& Win32ControlsOf(FormControls& controls) {
  // Unchecked cast: valid only for FormControls this host made, which are all Win32FormControls.
  return static_cast<Win32FormControls&>(controls);
}

Win32FormHost::Win32FormHost(FormBinderTable binders)
    : binders_(std::move(binders)), guard_(std::make_unique<HostGuard>()) {}

Win32FormHost::~Win32FormHost() {
  // CloseAll retires every window, deleting each at once when no handler runs. Resetting the guard
  // then deletes any windows it still holds, before the now-empty open_ goes.
  CloseAll();
  guard_.reset();
}

void Win32FormHost::AddBinders(FormBinderTable binders) {
  // Rows are appended after the existing ones.
  for (FormBinderRow& row : binders) binders_.push_back(std::move(row));
}

Win32FormControls* Win32FormHost::ControlsOf(const Form& form) const {
  const auto open = open_.find(&form);
  return open == open_.end() ? nullptr : open->second.get();
}

void Win32FormHost::LoadForm(const Form& form) {
  // A window already open is left as it is and is bound only once.
  if (ControlsOf(form) != nullptr) return;
  const FormBinderRow* row = FindBinder(binders_, form);
  // A form with no binder row is not opened and records no failure.
  if (row == nullptr) return;
  auto controls = std::make_unique<Win32FormControls>(form, guard_.get());
  if (!controls->window().status().ok()) {
    // `controls` is deleted when it goes out of scope here; only its status is kept.
    last_failure_ = controls->window().status();
    return;
  }
  Win32FormControls* made = controls.get();
  // Entered in open_ before binding, so lookups by form during bind already find the window.
  // `made` was taken before the move.
  open_[&form] = std::move(controls);
  made->set_binding(row->bind(*made));
}

void Win32FormHost::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  LoadForm(form);
  Win32FormControls* controls = ControlsOf(form);
  if (controls == nullptr) return;
  FormWindow& window = controls->window();
  if (place) {
    controls->MoveFrameTo(*place);
  } else {
    window.CentreOnScreen();
  }
  // A form shown without focus is not raised, and ShowWithoutActivating keeps it from being
  // activated.
  if (form.shown_without_focus) {
    window.ShowWithoutActivating();
    return;
  }
  window.Show();
  window.Raise();
}

void Win32FormHost::RaiseForm(const Form& form) {
  if (Win32FormControls* controls = ControlsOf(form)) controls->window().Raise();
}

void Win32FormHost::CloseForm(const Form& form) {
  const auto open = open_.find(&form);
  if (open == open_.end()) return;
  // Taken out of open_ before Retire, so IsOpen is false at once even while deletion waits. A
  // handler that re-enters the host sees the form as closed.
  std::unique_ptr<Win32FormControls> window = std::move(open->second);
  open_.erase(open);
  guard_->Retire(std::move(window));
}

bool Win32FormHost::IsOpen(const Form& form) const { return ControlsOf(form) != nullptr; }

WindowPlace Win32FormHost::PlaceOf(const Form& form) const {
  const Win32FormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->FramePlace() : WindowPlace{};
}

void Win32FormHost::EndRun(int exit_code) {
  if (end_run_) end_run_(exit_code);
}

void Win32FormHost::RefreshForm(const Form& form) {
  if (FormBinding* binding = BindingOf(form)) binding->Refresh();
}

void Win32FormHost::CloseAll() {
  std::vector<const Form*> forms;
  // The keys are copied first because CloseForm erases from open_, which would invalidate an
  // iteration over it.
  for (const auto& [form, controls] : open_) forms.push_back(form);
  for (const Form* form : forms) CloseForm(*form);
}

HWND Win32FormHost::WindowOf(const Form& form) const {
  const Win32FormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->window().hwnd() : nullptr;
}

FormWindow* Win32FormHost::FormWindowOf(const Form& form) const {
  Win32FormControls* controls = ControlsOf(form);
  return controls != nullptr ? &controls->window() : nullptr;
}

FormBinding* Win32FormHost::BindingOf(const Form& form) const {
  const Win32FormControls* controls = ControlsOf(form);
  return controls != nullptr ? controls->binding() : nullptr;
}

}  // namespace survey
