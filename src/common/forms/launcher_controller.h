// LauncherController: what the launcher window and the file chooser of a converter
// do, free of any toolkit. It decides which window opens or closes, where the
// chooser's place is stored, which message shows, and the exit code the windows
// end with; a FormHost draws the windows and forwards the clicks here.
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_

#include <optional>
#include <string>
#include <vector>

#include "common/forms/form_host.h"
#include "common/forms/launcher_config.h"
#include "common/messages.h"
#include "common/preview/preview.h"

namespace survey {

class LauncherController {
 public:
  // `host` and `sink` (the messages, may be null) must outlive the controller.
  LauncherController(LauncherConfig config, LauncherCallbacks callbacks, FormHost* host,
                     MessageSink* sink);

  // Opens the launcher anew, centred, and closes the file chooser. Nothing once ended.
  void ShowLauncher();
  // Opens the file chooser anew at the program's ChooserLeft/ChooserTop and closes the
  // launcher; the preview (when the program has one) opens first, just right of the
  // chooser, showing that no file is chosen yet. Nothing once ended.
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
  // A file was chosen in the file chooser's list (`source_path`, UTF-8; empty: none):
  // the preview reads it and its window is painted again. Reads only.
  void ChooserFileSelected(const std::string& source_path);
  // The preview's close box: the preview closes, the chooser stays.
  void PreviewClosedByUser();
  // What the preview window paints.
  const PreviewPicture& preview() const { return preview_; }

  // Files were dropped onto the launcher (`paths`, UTF-8). The program must take a file
  // from the launcher now (the file button's rule: Zobrin's link mode refuses, with its
  // message). One file of a type the program converts runs exactly as when chosen or
  // named on the command line. Otherwise every file is taken in turn: one of another
  // type is not converted, with the reason on standard error; the others run one after
  // the other (their messages gathered, when the program can gather them); then one
  // summary names each file's result (DropSummaryText), shown when a run had a message
  // to show or a file was not converted. The run then ends as after one conversion,
  // with the worst exit code (a file not converted counts as a failed run).
  void FilesDropped(const std::vector<std::string>& paths);

  // The exit code once the run has ended.
  std::optional<int> exit_code() const { return exit_code_; }
  // AppDisplayName: empty until the launcher has loaded, then the program's name.
  const std::string& app_display_name() const { return app_display_name_; }
  const LauncherConfig& config() const { return config_; }

 private:
  // Stores the chooser's place through the callbacks; on failure shows why and
  // returns false.
  bool StoreChooserPlace();
  // True when the file at `path` has one of the config's drop extensions.
  bool TakesDroppedFile(const std::string& path) const;
  void ClosePreview();

  LauncherConfig config_;
  LauncherCallbacks callbacks_;
  FormHost* host_;
  MessageSink* sink_;
  std::optional<int> exit_code_;
  std::string app_display_name_;
  PreviewPicture preview_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_CONTROLLER_H_
