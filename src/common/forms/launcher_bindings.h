// What the launcher window, the file chooser and the preview beside it do, written once
// for both front ends and both converters: which control calls which operation of the
// LauncherController and what the windows show. Each front end adds only its own
// widgets: the chooser's drive, folder and file lists (a FileChooserBinding of its own
// that feeds FileChosen and Confirm) and the preview's painting (a PreviewPainter).
//
//   host.AddBinders(LauncherBinders(&controller, {.chooser = ..., .preview_painter = ...}));
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_BINDINGS_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_BINDINGS_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/forms/form_controls.h"
#include "common/forms/launcher_controller.h"
#include "common/preview/preview.h"

namespace survey {

// The launcher's date line: today (the local date) as JapaneseLongDate gives it.
std::string TodayLongDate();
// The settings button's tip: "設定ファイル: " and the absolute path of `settings_file`,
// with the system's separators.
std::string SettingsFileTip(std::string_view settings_file);

// The launcher frmZobrin_Credit / frmVantor_Credit: txtDate shows today, cmdSeting's tip
// names the settings file; its buttons, its close box and the files dropped onto it go
// to `launcher`. Keeps nothing beyond its handlers (returns null).
std::unique_ptr<FormBinding> BindLauncher(FormControls& controls, LauncherController* launcher);

// The file chooser frmZobrin_FileSelect / frmVantor_FileSelect: cmdOK, cmdCancel and the
// close box go to `launcher`. Each front end derives its own binding from this one: it
// fills the drive, folder and file lists (the file list filtered by the program's
// pattern), follows the user through them, and calls FileChosen for a file highlighted
// and Confirm for a file double-clicked (or Enter on it).
class FileChooserBinding : public FormBinding {
 public:
  FileChooserBinding(FormControls& controls, LauncherController* launcher);

  // A file was highlighted in the file list: `source_path` (UTF-8) is SourcePath now, and
  // the preview reads it.
  void FileChosen(const std::string& source_path);
  // cmdOK, or a file double-clicked: the conversion of SourcePath runs. Runs once at a
  // time: a click while the conversion runs (its message box may leave the chooser
  // usable) is not taken, nor is cmdCancel then.
  void Confirm();
  // SourcePath: the file chosen so far (UTF-8; empty before the first choice).
  const std::string& source_path() const { return source_path_; }

 protected:
  FormControls& controls() { return controls_; }

 private:
  FormControls& controls_;
  LauncherController* launcher_;
  std::string source_path_;
  bool confirming_ = false;
};

// What paints the preview's drawing area picPreview: the front end's own.
class PreviewPainter {
 public:
  virtual ~PreviewPainter() = default;
  // Paints `picture` from now on, at once; null: nothing. The picture outlives its use.
  virtual void Paint(const PreviewPicture* picture) = 0;
};

// The preview frmZobrin_Preview / frmVantor_Preview: paints the picture `launcher` holds
// (again at every Refresh); its close box closes it.
class PreviewBinding : public FormBinding {
 public:
  PreviewBinding(FormControls& controls, LauncherController* launcher,
                 std::unique_ptr<PreviewPainter> painter);
  void Refresh() override;
  PreviewPainter& painter() { return *painter_; }

 private:
  LauncherController* launcher_;
  std::unique_ptr<PreviewPainter> painter_;
};

// The front end's own parts of the launcher's windows.
struct LauncherToolkit {
  // Makes the front end's FileChooserBinding of a chooser just built.
  std::function<std::unique_ptr<FileChooserBinding>(FormControls&, LauncherController*)> chooser;
  // Makes the painter of a preview just built.
  std::function<std::unique_ptr<PreviewPainter>(FormControls&)> preview_painter;
};

// The rows of a host's binder table for the launcher, the chooser and (when the program
// has one) the preview of `launcher`'s config.
FormBinderTable LauncherBinders(LauncherController* launcher, LauncherToolkit toolkit);

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_BINDINGS_H_
