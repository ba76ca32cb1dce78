// VantorController: what Vantor's windows do after a start without an input, free of
// any toolkit: the launcher's program side (the file chooser's place, the conversion
// of the chosen file) and the settings dialog (where it opens, what Save and Cancel
// do, which window comes next). It is the one writer of Vantor.ini; a FormHost draws
// the settings dialog and forwards its clicks here.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_CONTROLLER_H_
#define SURVEY_VANTOR_FORMS_VANTOR_CONTROLLER_H_

#include <functional>
#include <string>
#include <string_view>

#include "common/forms/form_host.h"
#include "common/forms/launcher_config.h"
#include "common/forms/launcher_controller.h"
#include "common/messages.h"
#include "common/status.h"
#include "vantor/vantor_settings.h"

namespace survey {

// Runs the conversion of a source path (UTF-8; empty when no file was chosen) and
// returns the process exit code.
using ConversionRunner = std::function<int(const std::string& source_path)>;
// The same, with the run's messages going to `sink`.
using ConversionRunnerTo = std::function<int(const std::string& source_path, MessageSink* sink)>;

class VantorController {
 public:
  // `settings` (loaded from `settings_path`), `host` and `sink` (may be null) must
  // outlive the controller.
  VantorController(VantorSettings* settings, std::string settings_path, FormHost* host,
                   MessageSink* sink);

  // The launcher and file chooser of Vantor: its forms and settings file, and the
  // program's side of their buttons, running `run_conversion` on a chosen or dropped
  // file (`run_conversion_to`, when given, on each of several dropped files, and
  // `write_line` writing the program's lines on standard error); the chooser's preview
  // is VantorPreview with the settings as they stand.
  LauncherConfig MakeLauncherConfig() const;
  LauncherCallbacks MakeLauncherCallbacks(
      ConversionRunner run_conversion, ConversionRunnerTo run_conversion_to = nullptr,
      std::function<void(std::string_view text)> write_line = nullptr);
  // The launcher flow that the settings dialog goes back to; set before the dialog
  // opens.
  void set_launcher(LauncherController* launcher) { launcher_ = launcher; }

  // Opens frmVantor_Initialize anew at SettingsLeft, SettingsTop, remembering the
  // settings as they are for Cancel.
  void ShowSettingsDialog();
  // cmdSave with the dialog's frame at `place`: SettingsLeft, SettingsTop := place and
  // Vantor.ini is written; then the launcher opens and the dialog closes. When the
  // file cannot be written the reason is shown and the dialog stays.
  void SettingsSaveClicked(WindowPlace place);
  // cmdCancel: the settings go back to what they were when the dialog opened (the
  // windows' places excepted, which the windows keep), so that neither a conversion
  // nor the file chooser's next write uses an edit the user cancelled; the launcher
  // opens and the dialog closes.
  void SettingsCancelClicked();
  // The dialog's close box: the dialog closes and the program ends with 0.
  void SettingsClosedByUser();

 private:
  Status WriteSettings() const;

  VantorSettings* settings_;
  std::string settings_path_;
  FormHost* host_;
  MessageSink* sink_;
  LauncherController* launcher_ = nullptr;
  // The settings when the dialog last opened.
  VantorSettings settings_at_open_;
};

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_CONTROLLER_H_
