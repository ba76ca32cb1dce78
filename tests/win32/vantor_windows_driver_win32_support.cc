// The Windows front end's driver of Vantor's windows.
#include <windows.h>

#include <memory>
#include <utility>

#include "common/text_output.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/win32/vantor_win32_windows.h"
#include "vantor_ui/vantor_windows_driver.h"
#include "win32/form_windows_driver_win32.h"

namespace survey::testing {
namespace {

// The tests' driver over VantorWin32Windows. windows_ is null until Open and after Reset, and
// while RunProgram runs the program's own windows, WindowOf looks among the open windows instead.
class Win32VantorWindowsDriver : public Win32FormWindows<VantorWindowsDriver> {
 public:
  void Open(VantorSettings* settings, const std::string& settings_path, MessageSink* sink,
            ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
            std::function<void(std::string_view text)> write_line) override {
    // The earlier windows go before the new ones are made.
    Reset();
    windows_ = std::make_unique<VantorWin32Windows>(
        settings, settings_path, sink, std::move(run_conversion), std::move(run_conversion_to),
        std::move(write_line));
  }
  void Reset() override {
    windows_.reset();
    // Messages queued for the destroyed windows are handled before the next windows open.
    PumpMessages();
  }
  // ShowLauncher, Run and ExitCode need an Open before them, as windows_ is used without a check.
  void ShowLauncher() override { windows_->ShowLauncher(); }
  int Run() override { return windows_->Run(); }
  std::optional<int> ExitCode() const override { return windows_->launcher_host().exit_code(); }

  StepsRun RunProgram(VantorSettings* settings, const std::string& settings_path, MessageSink* sink,
                      TextOutput& err, std::vector<WindowStep> steps) override {
    Reset();
    // `user` holds the steps taken on the program's windows while RunVantorWin32Windows runs them;
    // what it reports as waiting_for is returned after the program ends.
    Win32WindowSteps user(std::move(steps));
    StepsRun run;
    const Status status = RunVantorWin32Windows(settings, settings_path, sink, err, &run.exit_code);
    EXPECT_TRUE(status.ok()) << status.reason();
    run.waiting_for = user.waiting_for();
    return run;
  }

  // Pending messages are handled and retired windows destroyed, so the checks that follow see the
  // windows now open.
  void Settle() override {
    PumpMessages();
    if (windows_ != nullptr) windows_->launcher_host().DeleteRetired();
  }

 protected:
  FormWindow* WindowOf(const Form& form) const override {
    // While the program runs its own windows, they are found among the open ones.
    if (windows_ == nullptr) return OpenWindowOf(form);
    // Forms are matched by address, the same object each accessor returns.
    if (&form == &VantorSettingsForm()) return windows_->dialog();
    Win32LauncherHost& host = windows_->launcher_host();
    if (&form == host.config().launcher_form) return host.launcher();
    if (&form == host.config().chooser_form) return host.chooser();
    if (&form == host.config().preview_form) return host.preview();
    return nullptr;
  }
  // Every form's painter is the launcher host's preview painter, or null without windows.
  const PreviewWin32* PainterOf(const Form&) const override {
    return windows_ != nullptr ? windows_->launcher_host().preview_painter() : nullptr;
  }

 private:
  std::unique_ptr<VantorWin32Windows> windows_;
};

}  // namespace

std::unique_ptr<VantorWindowsDriver> MakeVantorWindowsDriver() {
  return std::make_unique<Win32VantorWindowsDriver>();
}

}  // namespace survey::testing
