// Vantor's native Windows windows: the launcher, the file chooser and the settings
// dialog, drawn from the form tables and driven by the same controllers as every
// front end.
#ifndef SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
#define SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form_host.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/launcher_host_win32.h"
#include "vantor/forms/vantor_controller.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_settings_editor.h"
#include "vantor/vantor_settings.h"

namespace survey {

// Vantor's settings dialog frmVantor_Initialize: shows VantorSettings and hands every
// click and keystroke to a VantorSettingsEditor at once. A keystroke that code page 932
// cannot hold is taken back (the box shows the setting as it stands) with a beep.
class VantorSettingsDialogWin32 {
 public:
  // Builds the dialog and loads it from `settings` (which must outlive it): placed at
  // SettingsLeft, SettingsTop, every control showing its value.
  explicit VantorSettingsDialogWin32(VantorSettings* settings);

  FormWindow& window() { return window_; }
  VantorSettingsEditor& editor() { return editor_; }

  // cmdSave (with the frame's place), cmdCancel and the close box.
  void set_save(std::function<void(WindowPlace)> save) { save_ = std::move(save); }
  void set_cancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }
  void set_closed(std::function<void()> closed) { closed_ = std::move(closed); }

 private:
  void Load();
  // Hands a text box's new text to the editor; takes it back when the editor refuses it.
  void Edited(std::string_view name, const Status& status, const std::string& stands);

  FormWindow window_;
  VantorSettingsEditor editor_;
  std::function<void(WindowPlace)> save_;
  std::function<void()> cancel_;
  std::function<void()> closed_;
};

// The Win32 host of Vantor's windows: Win32LauncherHost draws the launcher and the file
// chooser, this class the settings dialog; VantorController decides.
class VantorWin32Windows : private FormHost {
 public:
  // `settings` (loaded), `sink` and the runner must outlive this object.
  // `settings_path` is the Vantor.ini that the chooser and the dialog write.
  // `run_conversion_to` and `write_line` serve files dropped onto the launcher (see
  // LauncherCallbacks); without them each dropped file's run shows its own messages.
  VantorWin32Windows(VantorSettings* settings, std::string settings_path, MessageSink* sink,
                     ConversionRunner run_conversion,
                     ConversionRunnerTo run_conversion_to = nullptr,
                     std::function<void(std::string_view text)> write_line = nullptr);
  ~VantorWin32Windows() override;

  void ShowLauncher() { launcher_host_.ShowLauncher(); }
  // Runs the windows until the program ends; returns the exit code.
  int Run() { return launcher_host_.Run(); }

  Win32LauncherHost& launcher_host() { return launcher_host_; }
  VantorController& controller() { return controller_; }
  // The settings dialog now open; null when closed.
  VantorSettingsDialogWin32* dialog() const { return dialog_.get(); }

 private:
  // FormHost: the settings dialog.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override;
  void RaiseForm(const Form& form) override;
  void CloseForm(const Form& form) override;
  bool IsOpen(const Form& form) const override;
  WindowPlace PlaceOf(const Form& form) const override;
  void EndRun(int exit_code) override;

  VantorSettings* settings_;
  std::unique_ptr<VantorSettingsDialogWin32> dialog_;
  VantorController controller_;
  Win32LauncherHost launcher_host_;
};

// Vantor's windows after a start without an input, as every front end runs them:
// the launcher, converting the chosen file with the settings as they then stand by
// the same run as a file named on the command line. Sets the exit code; fails,
// setting none, when no window can be shown.
Status RunVantorWin32Windows(VantorSettings* settings, std::string_view settings_path,
                             MessageSink* sink, std::ostream& err, int* exit_code);

}  // namespace survey

#endif  // SURVEY_VANTOR_WIN32_VANTOR_WIN32_WINDOWS_H_
