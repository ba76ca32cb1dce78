// The launcher's, the file chooser's and the preview's bindings.
#include "common/forms/launcher_bindings.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "common/paths.h"

namespace survey {

std::string TodayLongDate() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // std::localtime returns null when the time cannot be converted; the date line is then left
  // empty.
  if (local == nullptr) return {};
  // The tm fields count years from 1900 and months from 0. For example, tm_year 126 and tm_mon 11
  // give year 2026 and month 12.
  return JapaneseLongDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

std::string SettingsFileTip(std::string_view settings_file) {
  const std::filesystem::path path = ToFsPath(settings_file);
  std::error_code error;
  // The error_code overload does not throw. When absolute() fails, the path is shown as it was
  // given.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  // lexically_normal drops "." and ".." parts without touching the disk, and make_preferred turns
  // every separator into the system's own. On Windows, "a/./b.ini" under "C:\x" becomes
  // "C:\x\a\b.ini".
  return "設定ファイル: " + FromFsPath(absolute.lexically_normal().make_preferred());
}

std::unique_ptr<FormBinding> BindLauncher(FormControls& controls, LauncherController* launcher) {
  // The date is set once, when the window is bound, and is not updated while the window stays
  // open.
  controls.SetText("txtDate", TodayLongDate());
  controls.SetTip("cmdSeting", SettingsFileTip(launcher->config().settings_file));
  controls.OnClick("cmdLoadFile", [launcher] { launcher->FileButtonClicked(); });
  controls.OnClick("cmdSeting", [launcher] { launcher->SettingsButtonClicked(); });
  // cmdEnd and the close box both reach Finish with success, so every way of leaving the launcher
  // ends the run. The handlers capture only the controller pointer, which is why nothing needs to
  // be kept here.
  controls.OnClick("cmdEnd", [launcher] { launcher->Finish(kExitSuccess); });
  controls.OnClose([launcher] { launcher->Finish(kExitSuccess); });
  controls.OnFilesDropped(
      [launcher](const std::vector<std::string>& paths) { launcher->FilesDropped(paths); });
  return nullptr;
}

FileChooserBinding::FileChooserBinding(FormControls& controls, LauncherController* launcher)
    : controls_(controls), launcher_(launcher) {
  // The handlers capture this. The host keeps the binding while the window is open, so the pointer
  // stays valid whenever one of them runs.
  controls_.OnClick("cmdOK", [this] { Confirm(); });
  controls_.OnClick("cmdCancel", [this] {
    // During a conversion, cancelling is refused. ChooserCancelled would store the place and
    // reopen the launcher, because the run has not ended yet at that point.
    if (!confirming_) launcher_->ChooserCancelled();
  });
  // Unlike cmdCancel, the close box does not return to the launcher: it ends the whole run.
  controls_.OnClose([this] { launcher_->Finish(kExitSuccess); });
}

void FileChooserBinding::FileChosen(const std::string& source_path) {
  // The path is kept for a later Confirm, which passes it on as it stands. It is stored before the
  // controller reads the preview.
  source_path_ = source_path;
  launcher_->ChooserFileSelected(source_path_);
}

void FileChooserBinding::Confirm() {
  if (confirming_) return;
  confirming_ = true;
  // The window closes when the conversion has run, but this binding lives on until the
  // handler has returned.
  launcher_->ChooserConfirmed(source_path_);
  // The flag is cleared even when ChooserConfirmed returned early because the place could not be
  // stored. The chooser then stays open and cmdOK works again.
  confirming_ = false;
}

PreviewBinding::PreviewBinding(FormControls& controls, LauncherController* launcher,
                               std::unique_ptr<PreviewPainter> painter)
    : launcher_(launcher), painter_(std::move(painter)) {
  controls.OnClose([launcher] { launcher->PreviewClosedByUser(); });
  // This paints at once whatever the controller holds. ShowChooser has reset that to an empty
  // picture before opening this window.
  Refresh();
}

// The painter gets the address of the controller's member. ChooserFileSelected assigns into that
// same object and then asks for a refresh.
void PreviewBinding::Refresh() { painter_->Paint(&launcher_->preview()); }

FormBinderTable LauncherBinders(LauncherController* launcher, LauncherToolkit toolkit) {
  const LauncherConfig& config = launcher->config();
  // The launcher and chooser rows are always present; the preview row is added only when the
  // config names a preview form.
  FormBinderTable rows = {
      {config.launcher_form,
       [launcher](FormControls& controls) { return BindLauncher(controls, launcher); }},
      {config.chooser_form,
       [launcher, chooser = toolkit.chooser](FormControls& controls) {
         // The derived pointer is converted explicitly so that the lambda returns the FormBinding
         // pointer a FormBinder must return.
         return std::unique_ptr<FormBinding>(chooser(controls, launcher));
       }},
  };
  if (config.preview_form != nullptr) {
    rows.push_back({config.preview_form, [launcher, painter = toolkit.preview_painter](
                                             FormControls& controls) {
                      // The painter is made from the same controls before the binding is built, so
                      // the binding's constructor can paint straight away.
                      return std::make_unique<PreviewBinding>(controls, launcher,
                                                              painter(controls));
                    }});
  }
  return rows;
}

}  // namespace survey
