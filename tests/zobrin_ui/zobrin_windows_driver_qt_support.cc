// The Qt front end's driver of Zobrin's windows.
#include <QWidget>
#include <memory>
#include <utility>

#include "common/text_output.h"
#include "common_ui/form_windows_driver_qt.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin/ui/zobrin_windows.h"
#include "zobrin_ui/zobrin_windows_driver.h"

namespace survey::testing {
namespace {

// Drives the Qt front end's Zobrin windows for the shared scenarios: Open builds them over an
// editor, Reset deletes them, and WindowOf maps each form onto its widget.
class QtZobrinWindowsDriver : public QtFormWindows<ZobrinWindowsDriver> {
 public:
  void Open(SettingsEditor* editor, const std::string& settings_path, MessageSink* sink,
            TextOutput& err, const std::string& start_folder) override {
    // Windows from an earlier Open go before new ones are built over the new editor.
    Reset();
    // Built first because ZobrinWindows takes a pointer to these settings windows.
    settings_windows_ = std::make_unique<ZobrinSettingsWindows>(editor, sink);
    windows_ =
        std::make_unique<ZobrinWindows>(editor, settings_windows_.get(), settings_path, sink, err);
    windows_->flow().set_start_folder(QString::fromStdString(start_folder));
  }
  void Reset() override {
    // The launcher windows go before the settings windows they point to.
    windows_.reset();
    settings_windows_.reset();
    DeleteClosedWindows();
  }
  void ShowLauncher() override { windows_->ShowLauncher(); }
  int Run() override { return windows_->Run(); }
  std::optional<int> ExitCode() const override { return windows_->flow().exit_code(); }
  std::string SourcePath() const override {
    QtFileChooserBinding* chooser = windows_->flow().chooser_binding();
    // An empty path when no chooser is open.
    return chooser != nullptr ? chooser->source_path() : std::string();
  }

  StepsRun RunProgram(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                      const std::string& settings_path, MessageSink* sink, TextOutput& err,
                      std::vector<WindowStep> steps) override {
    return RunWithSteps(std::move(steps), [&] {
      return RunZobrinWindows(first_window, settings, settings_path, sink, err);
    });
  }

 protected:
  // After Reset, or in RunProgram, windows_ is null, so forms are looked up among the open
  // windows. Otherwise the three settings forms map to settings_windows_ and the rest to the flow.
  QWidget* WindowOf(const Form& form) const override {
    // While the program runs its own windows, they are found among the open ones.
    if (windows_ == nullptr) return OpenWindowOf(form);
    if (&form == &ZobrinSettingsForm()) return settings_windows_->settings_dialog();
    if (&form == &ZobrinLayerForm()) return settings_windows_->layer_dialog();
    if (&form == &ZobrinFolderForm()) return settings_windows_->folder_chooser();
    return FlowWindowOf(windows_->flow(), form);
  }

 private:
  std::unique_ptr<ZobrinSettingsWindows> settings_windows_;
  // Declared after settings_windows_, so it is destroyed first, in the same order Reset uses.
  std::unique_ptr<ZobrinWindows> windows_;
};

}  // namespace

std::unique_ptr<ZobrinWindowsDriver> MakeZobrinWindowsDriver() {
  return std::make_unique<QtZobrinWindowsDriver>();
}

}  // namespace survey::testing
