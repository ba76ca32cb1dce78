// The settings windows' life on Windows.
#include "zobrin/win32/hosted_window_win32.h"

#include <utility>

namespace survey::settings_win32_internal {
namespace {

constexpr wchar_t kHelperClass[] = L"SurveySettingsWindowsHelper";
// Posted to the helper window: delete the retired windows.
constexpr UINT kDeleteRetired = WM_APP + 1;

}  // namespace

HostGuard::HostGuard() {
  WNDCLASSEXW helper_class{};
  helper_class.cbSize = sizeof(helper_class);
  // Every HostGuard registers and shares the same class. The helper window carries a pointer to
  // its guard so that HelperProc can find it.
  helper_class.lpfnWndProc = &HostGuard::HelperProc;
  helper_class.hInstance = GetModuleHandleW(nullptr);
  helper_class.lpszClassName = kHelperClass;
  // A second registration fails with ERROR_CLASS_ALREADY_EXISTS, which is fine.
  RegisterClassExW(&helper_class);
  helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (helper_ != nullptr) {
    SetWindowLongPtrW(helper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

HostGuard::~HostGuard() {
  // Retired windows are deleted here even when a posted delete message has not yet arrived.
  retired_.clear();
  if (helper_ != nullptr) DestroyWindow(helper_);
}

void HostGuard::Run(const std::function<void()>& handler) {
  // depth_ counts nested handlers. Deletion waits until the outermost one has returned.
  ++depth_;
  handler();
  --depth_;
  // At most one delete message is outstanding (posted_). If posting fails, posted_ stays false and
  // the next outermost handler to return tries again.
  if (depth_ == 0 && !retired_.empty() && !posted_ && helper_ != nullptr) {
    posted_ = PostMessageW(helper_, kDeleteRetired, 0, 0) != 0;
  }
}

void HostGuard::Retire(std::unique_ptr<HostedWindow> window) {
  if (window == nullptr) return;
  // Hidden first, so the window disappears at once even while its own handler is still running.
  window->window().Hide();
  retired_.push_back(std::move(window));
  if (depth_ == 0) DeleteRetired();
}

void HostGuard::DeleteRetired() {
  if (depth_ == 0) retired_.clear();
}

LRESULT CALLBACK HostGuard::HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kDeleteRetired) {
    if (auto* guard = reinterpret_cast<HostGuard*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // Cleared before deleting, so that a window retired inside a later handler gets a new
      // message posted.
      guard->posted_ = false;
      guard->DeleteRetired();
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace survey::settings_win32_internal
