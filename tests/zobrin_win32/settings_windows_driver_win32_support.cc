// The Windows front end's driver of Zobrin's settings windows.
#include <windows.h>

#include <memory>
#include <utility>

#include "common/win32/form_window_win32.h"
#include "common/win32/wide_text.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/win32/settings_windows_win32.h"
#include "zobrin_ui/settings_windows_driver.h"

namespace survey::testing {
namespace {

// Runs the shared settings scenarios on the native windows. Open builds them, a Form maps to its
// window by identity, and a control name maps to its HWND within that window. Clicks and closes
// pump messages afterwards.
class Win32SettingsWindowsDriver : public SettingsWindowsDriver {
 public:
  Status Open(SettingsEditor* editor, MessageSink* sink, const std::string& top,
              std::function<void()> after_close, std::function<void()> closed_by_user) override {
    // A second Open replaces the windows built by the first.
    windows_ = std::make_unique<ZobrinSettingsWin32Windows>(editor, sink);
    windows_->set_after_close(std::move(after_close));
    windows_->set_closed_by_user(std::move(closed_by_user));
    // The fixture's top folder is the chooser's single drive, used as both its folder and its
    // label.
    const std::wstring root = NativeFolder(Widen(top));
    windows_->set_drives({Drive{root, root}});
    return windows_->ShowSettingsDialog();
  }
  void Reset() override {
    // Pumping after the reset lets messages queued while the windows were destroyed run before the
    // next scenario.
    windows_.reset();
    Settle();
  }

  // Returns the HWND as an opaque pointer, which is null once the windows are reset or that window
  // is closed.
  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    HWND window = WindowOf(form);
    return window != nullptr && IsWindowVisible(window);
  }
  std::string Text(const Form& form, std::string_view name) const override {
    return WindowText(Control(form, name));
  }
  bool Checked(const Form& form, std::string_view name) const override {
    return SendMessageW(Control(form, name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void Click(const Form& form, std::string_view name) override {
    SendMessageW(Control(form, name), BM_CLICK, 0, 0);
    Settle();
  }
  // The text at once: the box raises its change once.
  void Type(const Form& form, std::string_view name, std::string_view utf8) override {
    // Widen's temporary lives until the end of the full expression, so its buffer stays valid for
    // the synchronous SendMessageW.
    SendMessageW(Control(form, name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(utf8).c_str()));
  }
  void CloseBox(const Form& form) override {
    if (HWND window = WindowOf(form)) SendMessageW(window, WM_CLOSE, 0, 0);
    Settle();
  }
  void MoveTo(const Form& form, WindowPlace place) override {
    const ScreenDpi dpi = SystemDpi();
    // Twips are converted to pixels with the system DPI on each axis. Only the position changes;
    // the size, z-order and activation stay as they are.
    SetWindowPos(WindowOf(form), nullptr, TwipsToPixels(place.left, dpi.x),
                 TwipsToPixels(place.top, dpi.y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Settle() override { PumpMessages(); }

 private:
  // Any form other than the settings form and the layer form, the folder form included, maps to
  // the folder chooser.
  HWND WindowOf(const Form& form) const {
    if (windows_ == nullptr) return nullptr;
    if (&form == &ZobrinSettingsForm()) return windows_->settings_dialog();
    if (&form == &ZobrinLayerForm()) return windows_->layer_dialog();
    return windows_->folder_chooser();
  }
  HWND Control(const Form& form, std::string_view name) const {
    return ControlOf(WindowOf(form), form, name);
  }

  std::unique_ptr<ZobrinSettingsWin32Windows> windows_;
};

}  // namespace

std::unique_ptr<SettingsWindowsDriver> MakeSettingsWindowsDriver() {
  return std::make_unique<Win32SettingsWindowsDriver>();
}

}  // namespace survey::testing
