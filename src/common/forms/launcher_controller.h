// LauncherController: what the launcher window and the file chooser of a converter
// do, free of any toolkit. It decides which window opens or closes, where the
// chooser's place is stored, which message shows, and the exit code the windows
// end with; a FormHost draws the windows and forwards the clicks here.
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_

#include <optional>
#include <string>

#include "common/forms/form_host.h"
#include "common/forms/launcher_config.h"
#include "common/messages.h"

namespace survey {

class LauncherController {
 public:
  // `host` and `sink` (the messages, may be null) must outlive the controller.
  LauncherController(LauncherConfig config, LauncherCallbacks callbacks, FormHost* host,
                     MessageSink* sink);

  // Opens the launcher anew, centred, and closes the file chooser. Nothing once ended.
  void ShowLauncher();
  // Opens the file chooser anew at the program's ChooserLeft/ChooserTop and closes the
  // launcher. Nothing once ended.
  void ShowChooser();
  // Closes both windows and ends the run with `exit_code`; later calls change nothing.
  void Finish(int exit_code);

  // The launcher's buttons.
  void FileButtonClicked();
  void SettingsButtonClicked();
  // The file chooser's buttons: cmdOK or a double-clicked file (`source_path`, UTF-8,
  // empty when no file was chosen), and cmdCancel. Both store the chooser's place
  // first; when that fails the chooser stays open and the reason is shown.
  void ChooserConfirmed(const std::string& source_path);
  void ChooserCancelled();

  // The exit code once the run has ended.
  std::optional<int> exit_code() const { return exit_code_; }
  // AppDisplayName: empty until the launcher has loaded, then the program's name.
  const std::string& app_display_name() const { return app_display_name_; }
  const LauncherConfig& config() const { return config_; }

 private:
  // Stores the chooser's place through the callbacks; on failure shows why and
  // returns false.
  bool StoreChooserPlace();

  LauncherConfig config_;
  LauncherCallbacks callbacks_;
  FormHost* host_;
  MessageSink* sink_;
  std::optional<int> exit_code_;
  std::string app_display_name_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_
