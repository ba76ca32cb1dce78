// The Windows front end's driver of Zobrin's windows.
#include <windows.h>

#include <memory>
#include <utility>

#include "common/text_output.h"
#include "win32/form_windows_driver_win32.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/win32/settings_windows_win32.h"
#include "zobrin/win32/zobrin_win32_windows.h"
#include "zobrin_ui/zobrin_windows_driver.h"

namespace survey::testing {
namespace {

// Gives the Zobrin windows to shared tests in one of two ways: Open builds its own settings
// windows and launcher, wired to each other, while RunProgram leaves both null and lets
// RunZobrinWin32Windows create the windows. WindowOf tells the two cases apart by whether
// launcher_ is set.
class Win32ZobrinWindowsDriver : public Win32FormWindows<ZobrinWindowsDriver> {
 public:
  ~Win32ZobrinWindowsDriver() override { Reset(); }

  // Wired as RunZobrinWin32Windows wires them.
  void Open(SettingsEditor* editor, const std::string& settings_path, MessageSink* sink,
            TextOutput& err, const std::string& start_folder) override {
    Reset();
    settings_windows_ = std::make_unique<ZobrinSettingsWin32Windows>(editor, sink);
    launcher_ = std::make_unique<ZobrinLauncherWin32>(editor, settings_path, sink, err, [this] {
      return settings_windows_->ShowSettingsDialog().ok();
    });
    // Closing the settings windows returns to the launcher, and a close by the user is reported to
    // it; both callbacks call into launcher_.
    settings_windows_->set_after_close([this] { launcher_->ShowLauncher(); });
    settings_windows_->set_closed_by_user([this] { launcher_->SettingsClosedByUser(); });
    launcher_->host().set_start_folder(Widen(start_folder));
  }
  void Reset() override {
    // The callbacks are cleared before anything is destroyed, so a window that closes during
    // teardown cannot call into a launcher that is already reset.
    if (settings_windows_ != nullptr) {
      settings_windows_->set_after_close(nullptr);
      settings_windows_->set_closed_by_user(nullptr);
    }
    // The launcher goes first because its callback reaches into settings_windows_; pending
    // messages are pumped once both are gone.
    launcher_.reset();
    settings_windows_.reset();
    PumpMessages();
  }
  void ShowLauncher() override { launcher_->ShowLauncher(); }
  int Run() override { return launcher_->Run(); }
  // Stays empty until the host has recorded an exit code.
  std::optional<int> ExitCode() const override { return launcher_->host().exit_code(); }
  std::string SourcePath() const override {
    Win32FileChooserBinding* chooser = launcher_->host().chooser_binding();
    // Returns an empty path while no file chooser binding exists.
    return chooser != nullptr ? chooser->source_path() : std::string();
  }

  StepsRun RunProgram(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                      const std::string& settings_path, MessageSink* sink, TextOutput& err,
                      std::vector<WindowStep> steps) override {
    // After Reset, launcher_ is null, so WindowOf finds the program's windows among the open ones.
    // The steps run while RunZobrinWin32Windows runs, and waiting_for is empty once every step has
    // run.
    Reset();
    Win32WindowSteps user(std::move(steps));
    StepsRun run;
    const Status status =
        RunZobrinWin32Windows(first_window, settings, settings_path, sink, err, &run.exit_code);
    EXPECT_TRUE(status.ok()) << status.reason();
    run.waiting_for = user.waiting_for();
    return run;
  }

  void Settle() override {
    PumpMessages();
    // Retired windows are deleted only after pumping, and only when a launcher exists.
    if (launcher_ != nullptr) launcher_->host().DeleteRetired();
  }

 protected:
  FormWindow* WindowOf(const Form& form) const override {
    // While the program runs its own windows, they are found among the open ones.
    if (launcher_ == nullptr) return OpenWindowOf(form);
    // Forms are matched by address, not by name.
    if (&form == &ZobrinSettingsForm()) return FormWindowOf(settings_windows_->settings_dialog());
    if (&form == &ZobrinLayerForm()) return FormWindowOf(settings_windows_->layer_dialog());
    if (&form == &ZobrinFolderForm()) return FormWindowOf(settings_windows_->folder_chooser());
    Win32LauncherHost& host = launcher_->host();
    if (&form == host.config().launcher_form) return host.launcher();
    if (&form == host.config().chooser_form) return host.chooser();
    if (&form == host.config().preview_form) return host.preview();
    return nullptr;
  }
  // Every form gets the same preview painter.
  const PreviewWin32* PainterOf(const Form&) const override {
    return launcher_ != nullptr ? launcher_->host().preview_painter() : nullptr;
  }

 private:
  std::unique_ptr<ZobrinSettingsWin32Windows> settings_windows_;
  std::unique_ptr<ZobrinLauncherWin32> launcher_;
};

}  // namespace

std::unique_ptr<ZobrinWindowsDriver> MakeZobrinWindowsDriver() {
  return std::make_unique<Win32ZobrinWindowsDriver>();
}

}  // namespace survey::testing
