// Vantor's native Windows windows.
#include "vantor/win32/vantor_win32_windows.h"

#include <utility>

#include "vantor/vantor_start.h"

namespace survey {

VantorSettingsDialogWin32::VantorSettingsDialogWin32(VantorSettings* settings)
    : window_(VantorSettingsForm()), editor_(settings) {
  if (!window_.status().ok()) return;
  Load();
  // From here on every click and keystroke goes into the settings at once.
  window_.OnClick("chkAutoSw", [this] { editor_.MessageBoxClicked(window_.Checked("chkAutoSw")); });
  window_.OnClick("chkDeleteSw",
                  [this] { editor_.DeleteBoxClicked(window_.Checked("chkDeleteSw")); });
  for (int i = 0; i < kNamingOptionCount; ++i) {
    window_.OnClick(ArrayName("optMenuSw", i), [this, i] { editor_.NamingOptionClicked(i); });
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    const std::string name = ArrayName("txtOrgDataColumn", i);
    window_.OnTextChange(name, [this, name, i](const std::string& text) {
      Edited(name, editor_.ColumnEdited(i, text), editor_.ColumnText(i));
    });
  }
  window_.OnTextChange("txtCsvExtension", [this](const std::string& text) {
    Edited("txtCsvExtension", editor_.CsvExtensionEdited(text), editor_.CsvExtensionText());
  });
  window_.OnClick("cmdSave", [this] {
    if (save_) save_(window_.FramePlace());
  });
  window_.OnClick("cmdCancel", [this] {
    if (cancel_) cancel_();
  });
  window_.OnClose([this] {
    if (closed_) closed_();
  });
}

void VantorSettingsDialogWin32::Load() {
  const VantorSettings& settings = editor_.settings();
  window_.MoveFrameTo(
      WindowPlace{settings.window_positions.settings_left, settings.window_positions.settings_top});
  window_.SetChecked("chkAutoSw", editor_.MessageBoxTicked());
  window_.SetChecked("chkDeleteSw", editor_.DeleteBoxTicked());
  if (const std::optional<int> option = editor_.NamingOption()) {
    window_.SetChecked(ArrayName("optMenuSw", *option), true);
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    window_.SetText(ArrayName("txtOrgDataColumn", i), editor_.ColumnText(i));
  }
  window_.SetText("txtCsvExtension", editor_.CsvExtensionText());
}

void VantorSettingsDialogWin32::Edited(std::string_view name, const Status& status,
                                       const std::string& stands) {
  if (status.ok()) return;
  HWND box = window_.Control(name);
  DWORD caret = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  window_.SetText(name, stands);
  const LPARAM back = caret > 0 ? static_cast<LPARAM>(caret) - 1 : 0;
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(back), back);
  MessageBeep(MB_OK);
}

VantorWin32Windows::VantorWin32Windows(VantorSettings* settings, std::string settings_path,
                                       MessageSink* sink, ConversionRunner run_conversion,
                                       ConversionRunnerTo run_conversion_to,
                                       std::function<void(std::string_view text)> write_line)
    : settings_(settings),
      controller_(settings, std::move(settings_path), this, sink),
      launcher_host_(
          controller_.MakeLauncherConfig(),
          controller_.MakeLauncherCallbacks(std::move(run_conversion), std::move(run_conversion_to),
                                            std::move(write_line)),
          sink) {
  controller_.set_launcher(&launcher_host_.controller());
}

VantorWin32Windows::~VantorWin32Windows() = default;

void VantorWin32Windows::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form != &VantorSettingsForm()) return;
  auto dialog = std::make_unique<VantorSettingsDialogWin32>(settings_);
  if (!dialog->window().status().ok()) return;
  if (place) dialog->window().MoveFrameTo(*place);
  dialog->set_save([this](WindowPlace at) { controller_.SettingsSaveClicked(at); });
  dialog->set_cancel([this] { controller_.SettingsCancelClicked(); });
  dialog->set_closed([this] { controller_.SettingsClosedByUser(); });
  dialog->window().Show();
  dialog->window().Raise();
  dialog_ = std::move(dialog);
}

void VantorWin32Windows::RaiseForm(const Form& form) {
  if (IsOpen(form)) dialog_->window().Raise();
}

void VantorWin32Windows::CloseForm(const Form& form) {
  if (&form != &VantorSettingsForm() || dialog_ == nullptr) return;
  // The dialog may be closing from its own click: it is deleted after the message.
  dialog_->window().Hide();
  launcher_host_.Retire(std::move(dialog_));
}

bool VantorWin32Windows::IsOpen(const Form& form) const {
  return &form == &VantorSettingsForm() && dialog_ != nullptr;
}

WindowPlace VantorWin32Windows::PlaceOf(const Form& form) const {
  return IsOpen(form) ? dialog_->window().FramePlace() : WindowPlace{};
}

void VantorWin32Windows::EndRun(int exit_code) { launcher_host_.Finish(exit_code); }

Status RunVantorWin32Windows(VantorSettings* settings, std::string_view settings_path,
                             MessageSink* sink, std::ostream& err, int* exit_code) {
  VantorWin32Windows windows(
      settings, std::string(settings_path), sink,
      [settings, sink, &err](const std::string& source_path) {
        return RunVantorConversion(*settings, source_path, sink, err);
      },
      [settings, &err](const std::string& source_path, MessageSink* to) {
        return RunVantorConversion(*settings, source_path, to, err);
      },
      [&err](std::string_view text) { WriteProgramLine("Vantor", text, err); });
  windows.ShowLauncher();
  if (!windows.launcher_host().window_status().ok()) {
    return windows.launcher_host().window_status();
  }
  const int code = windows.Run();
  if (!windows.launcher_host().window_status().ok() && !windows.launcher_host().exit_code()) {
    return windows.launcher_host().window_status();
  }
  *exit_code = code;
  return Status::Ok();
}

}  // namespace survey
