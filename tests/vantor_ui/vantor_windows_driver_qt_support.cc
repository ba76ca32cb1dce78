// The Qt front end's driver of Vantor's windows.
#include <QWidget>
#include <memory>
#include <utility>

#include "common/text_output.h"
#include "common_ui/form_windows_driver_qt.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/ui/vantor_windows.h"
#include "vantor_ui/vantor_windows_driver.h"

namespace survey::testing {
namespace {

// Implements the driver interface for Qt on top of QtFormWindows. It owns one VantorWindows at a
// time and tells the shared scenarios which widget stands for each form.
class QtVantorWindowsDriver : public QtFormWindows<VantorWindowsDriver> {
 public:
  void Open(VantorSettings* settings, const std::string& settings_path, MessageSink* sink,
            ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
            std::function<void(std::string_view text)> write_line) override {
    // The old windows are cleared first, so opening again, as the shared tests do inside loops,
    // never leaves two sets alive.
    Reset();
    windows_ =
        std::make_unique<VantorWindows>(settings, settings_path, sink, std::move(run_conversion),
                                        std::move(run_conversion_to), std::move(write_line));
  }
  void Reset() override {
    windows_.reset();
    DeleteClosedWindows();
  }
  void ShowLauncher() override { windows_->ShowLauncher(); }
  int Run() override { return windows_->Run(); }
  std::optional<int> ExitCode() const override { return windows_->flow().exit_code(); }

  StepsRun RunProgram(VantorSettings* settings, const std::string& settings_path, MessageSink* sink,
                      TextOutput& err, std::vector<WindowStep> steps) override {
    // The program builds its own windows here, so `windows_` is not used; WindowOf then falls back
    // to the open windows.
    return RunWithSteps(std::move(steps), [&] {
      return RunVantorWindows(settings, settings_path, sink, err);
    });
  }

 protected:
  QWidget* WindowOf(const Form& form) const override {
    // While the program runs its own windows, they are found among the open ones.
    if (windows_ == nullptr) return OpenWindowOf(form);
    // The settings dialog is kept by VantorWindows apart from its flow, so it is matched before
    // the flow is asked.
    if (&form == &VantorSettingsForm()) return windows_->settings_dialog();
    return FlowWindowOf(windows_->flow(), form);
  }

 private:
  std::unique_ptr<VantorWindows> windows_;
};

}  // namespace

std::unique_ptr<VantorWindowsDriver> MakeVantorWindowsDriver() {
  // The shared scenarios call this without knowing which front end they run against.
  return std::make_unique<QtVantorWindowsDriver>();
}

}  // namespace survey::testing
