// The Windows front end's driver of the launcher windows.
#include <windows.h>

#include <memory>
#include <utility>

#include "common/win32/launcher_host_win32.h"
#include "common/win32/wide_text.h"
#include "common_ui/launcher_windows_driver.h"
#include "win32/win32_test_support.h"

namespace survey::testing {
namespace {

// Drives the launcher, chooser and preview windows of one Win32LauncherHost; ShowLauncher, Run,
// Files and the other calls that reach host_ directly need Open to have run first.
class Win32LauncherWindowsDriver : public LauncherWindowsDriver {
 public:
  void Open(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink,
            const std::string& start_folder) override {
    // A second Open builds a new host and destroys the previous one when host_ is reassigned.
    host_ = std::make_unique<Win32LauncherHost>(std::move(config), std::move(callbacks), sink);
    host_->set_start_folder(Widen(start_folder));
  }
  void Reset() override {
    // The host goes first; the pump afterwards drains whatever its windows left in this thread's
    // queue.
    host_.reset();
    PumpMessages();
  }

  void ShowLauncher() override { host_->ShowLauncher(); }
  void ShowChooser() override { host_->ShowChooser(); }
  int Run() override { return host_->Run(); }
  std::optional<int> ExitCode() const override { return host_->exit_code(); }
  std::string AppDisplayName() const override {
    return host_->controller().app_display_name();
  }

  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr && IsWindowVisible(window->hwnd());
  }
  std::string Text(const Form& form, std::string_view name) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr ? TextOf(*window, name) : std::string();
  }
  std::string Tip(const Form& form, std::string_view name) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr ? window->Tooltip(name) : std::string();
  }
  void Click(const Form& form, std::string_view name) override {
    if (FormWindow* window = WindowOf(form)) testing::Click(*window, name);
  }
  void CloseBox(const Form& form) override {
    // WM_CLOSE is handled synchronously. Settle then pumps and deletes retired windows, so later
    // queries see the window gone.
    if (FormWindow* window = WindowOf(form)) SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    Settle();
  }
  WindowPlace PlaceOf(const Form& form) const override {
    FormWindow* window = WindowOf(form);
    return window != nullptr ? window->FramePlace() : WindowPlace{};
  }
  void MoveTo(const Form& form, int left, int top) override {
    FormWindow* window = WindowOf(form);
    if (window == nullptr) return;
    // Positions come in twips and are converted per axis with the system DPI. With 1440 twips to
    // the inch, 1440 twips at 96 DPI lands at 96 pixels. Size and z-order stay as they are, and
    // the window is not activated.
    const ScreenDpi dpi = SystemDpi();
    SetWindowPos(window->hwnd(), nullptr, TwipsToPixels(left, dpi.x), TwipsToPixels(top, dpi.y), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void DropFiles(const std::vector<std::string>& paths) override {
    // Files are always dropped onto the launcher window; the pump lets the drop's handling run
    // before returning.
    testing::DropFiles(host_->launcher()->hwnd(), paths);
    PumpMessages();
  }

  // The file and folder calls go through the chooser's list controls. With no chooser open, List
  // gives null.
  std::vector<std::string> Files() const override { return ListTexts(List("filFileList")); }
  std::string Folder() const override {
    Win32FileChooserBinding* chooser = host_->chooser_binding();
    return chooser != nullptr ? Narrow(chooser->folder_list().folder()) : std::string();
  }
  std::string SourcePath() const override {
    Win32FileChooserBinding* chooser = host_->chooser_binding();
    return chooser != nullptr ? chooser->source_path() : std::string();
  }
  bool ChooseFile(std::string_view name) override {
    return ChooseEntry(List("filFileList"), name);
  }
  bool DoubleClickFile(std::string_view name) override {
    return DoubleClickEntry(List("filFileList"), name);
  }
  bool OpenFolder(std::string_view name) override {
    return DoubleClickEntry(List("dirFolderList"), name);
  }

  std::vector<std::string> PreviewLines() const override {
    // The lines come from the host's preview painter and are empty when there is none.
    PreviewWin32* preview = host_->preview_painter();
    return preview != nullptr ? preview->Layout().text_lines : std::vector<std::string>{};
  }

  void Settle() override {
    // The pump comes first so that windows retired while messages are handled are deleted in the
    // same call.
    PumpMessages();
    host_->DeleteRetired();
  }

 private:
  // Forms are matched by address against the config's launcher and chooser forms. Any other form
  // maps to the preview window, which is null when no preview is open.
  FormWindow* WindowOf(const Form& form) const {
    if (host_ == nullptr) return nullptr;
    if (&form == host_->config().launcher_form) return host_->launcher();
    if (&form == host_->config().chooser_form) return host_->chooser();
    return host_->preview();
  }
  HWND List(std::string_view name) const {
    FormWindow* chooser = host_->chooser();
    return chooser != nullptr ? ControlById(*chooser, name) : nullptr;
  }

  std::unique_ptr<Win32LauncherHost> host_;
};

}  // namespace

std::unique_ptr<LauncherWindowsDriver> MakeLauncherWindowsDriver() {
  // The driver starts with no host; Open must precede the calls that use it.
  return std::make_unique<Win32LauncherWindowsDriver>();
}

}  // namespace survey::testing
