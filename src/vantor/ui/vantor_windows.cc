// Vantor's windows after a start without an input.
#include "vantor/ui/vantor_windows.h"

#include <utility>

#include "common/ui/twips.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/vantor_start.h"

namespace survey {

VantorWindows::VantorWindows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                             ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
                             std::function<void(std::string_view text)> write_line)
    : settings_(settings),
      controller_(settings, std::move(settings_path), this, sink),
      flow_(controller_.MakeLauncherConfig(),
            controller_.MakeLauncherCallbacks(std::move(run_conversion),
                                              std::move(run_conversion_to), std::move(write_line)),
            sink) {
  controller_.set_launcher(&flow_.controller());
}

VantorWindows::~VantorWindows() {
  delete dialog_.data();
  for (const QPointer<frmVantor_Initialize>& dialog : closed_dialogs_) delete dialog.data();
}

void VantorWindows::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form != &VantorSettingsForm()) return;
  dialog_ = new frmVantor_Initialize(settings_);
  if (place) MoveFrameToTwips(dialog_, *place);
  connect(dialog_, &frmVantor_Initialize::SaveClicked, this,
          [this](WindowPlace at) { controller_.SettingsSaveClicked(at); });
  connect(dialog_, &frmVantor_Initialize::CancelClicked, this,
          [this] { controller_.SettingsCancelClicked(); });
  connect(dialog_, &frmVantor_Initialize::ClosedByUser, this,
          [this] { controller_.SettingsClosedByUser(); });
  dialog_->show();
}

void VantorWindows::RaiseForm(const Form& form) {
  if (!IsOpen(form)) return;
  dialog_->raise();
  dialog_->activateWindow();
}

void VantorWindows::CloseForm(const Form& form) {
  if (&form != &VantorSettingsForm() || dialog_ == nullptr) return;
  frmVantor_Initialize* dialog = dialog_;
  dialog_ = nullptr;
  dialog->disconnect(this);
  dialog->hide();
  dialog->deleteLater();
  closed_dialogs_.emplace_back(dialog);
}

bool VantorWindows::IsOpen(const Form& form) const {
  return &form == &VantorSettingsForm() && dialog_ != nullptr;
}

WindowPlace VantorWindows::PlaceOf(const Form& form) const {
  return IsOpen(form) ? FrameTopLeftTwips(dialog_) : WindowPlace{};
}

void VantorWindows::EndRun(int exit_code) { flow_.Finish(exit_code); }

int RunVantorLauncher(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                      ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to,
                      std::function<void(std::string_view text)> write_line) {
  VantorWindows windows(settings, std::string(settings_path), sink, std::move(run_conversion),
                        std::move(run_conversion_to), std::move(write_line));
  windows.ShowLauncher();
  return windows.Run();
}

int RunVantorWindows(VantorSettings* settings, std::string_view settings_path, MessageSink* sink,
                     std::ostream& err) {
  return RunVantorLauncher(
      settings, settings_path, sink,
      [settings, sink, &err](const std::string& source_path) {
        return RunVantorConversion(*settings, source_path, sink, err);
      },
      [settings, &err](const std::string& source_path, MessageSink* run_sink) {
        return RunVantorConversion(*settings, source_path, run_sink, err);
      },
      [&err](std::string_view text) { WriteProgramLine("Vantor", text, err); });
}

}  // namespace survey
