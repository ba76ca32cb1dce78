// LauncherFlow: the Qt host of a converter's launcher window and file chooser. A
// LauncherController decides what each click does and which window comes next; this
// class draws the windows it asks for, forwards their clicks to it and runs the
// event loop until the controller ends the run with the process exit code.
//
// Use (a QApplication must exist):
//   LauncherFlow flow(ZobrinLauncherConfig(), callbacks, &message_sink);
//   flow.ShowLauncher();
//   return flow.Run();
#ifndef SURVEY_COMMON_UI_LAUNCHER_FLOW_H_
#define SURVEY_COMMON_UI_LAUNCHER_FLOW_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/form_host.h"
#include "common/forms/launcher_config.h"
#include "common/forms/launcher_controller.h"
#include "common/messages.h"
#include "common/ui/credit_window.h"
#include "common/ui/file_lists.h"
#include "common/ui/file_select_window.h"
#include "common/ui/preview_window.h"

class QEventLoop;

namespace survey {

class LauncherFlow : public QObject, private FormHost {
  Q_OBJECT

 public:
  // `sink` shows the messages of the windows (a settings file that cannot be
  // written); it must outlive the flow.
  LauncherFlow(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink);
  ~LauncherFlow() override;

  // Opens the launcher window anew (its load fills it) and closes the file chooser.
  void ShowLauncher() { controller_.ShowLauncher(); }
  // Opens the file chooser anew at the program's ChooserLeft/ChooserTop, in the
  // start folder (the working directory unless set), and closes the launcher.
  void ShowChooser() { controller_.ShowChooser(); }
  // Closes every window of the flow and ends it with `exit_code`.
  void Finish(int exit_code) { controller_.Finish(exit_code); }

  // Runs the windows until the flow ends; returns its exit code (0 when the event
  // loop was left another way, for example by QCoreApplication::quit).
  int Run();

  // The exit code once the flow has ended.
  std::optional<int> exit_code() const { return controller_.exit_code(); }
  // AppDisplayName: empty until the launcher has loaded, then the program's name.
  const std::string& app_display_name() const { return controller_.app_display_name(); }

  // The windows now open (null when closed).
  CreditWindow* launcher() const { return launcher_; }
  FileSelectWindow* chooser() const { return chooser_; }
  PreviewWindow* preview() const { return preview_; }

  // The folder the chooser starts in; default: the working directory.
  void set_start_folder(const QString& folder) { start_folder_ = folder; }
  // The drives the chooser lists; default: ListDrives. For tests.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  const LauncherConfig& config() const { return controller_.config(); }
  // The flow's decisions, for the program's windows that lead back to the launcher.
  LauncherController& controller() { return controller_; }
  MessageSink* message_sink() const { return sink_; }

 private:
  // FormHost: the launcher and the file chooser.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override;
  void RaiseForm(const Form& form) override;
  void CloseForm(const Form& form) override;
  bool IsOpen(const Form& form) const override;
  WindowPlace PlaceOf(const Form& form) const override;
  void EndRun(int exit_code) override;
  void RefreshForm(const Form& form) override;

  void OpenLauncher();
  void OpenPreview(WindowPlace place);
  void ClosePreview();
  void OpenChooser(WindowPlace place);
  void CloseLauncher();
  void CloseChooser();
  // The open window of `form`, or null.
  QWidget* WindowOf(const Form& form) const;

  MessageSink* sink_;
  QPointer<CreditWindow> launcher_;
  QPointer<FileSelectWindow> chooser_;
  QPointer<PreviewWindow> preview_;
  // Windows closed but not yet deleted by the event loop; deleted with the flow.
  std::vector<QPointer<QWidget>> closed_windows_;
  QString start_folder_;
  std::optional<std::vector<Drive>> drives_;
  QEventLoop* loop_ = nullptr;
  // Last: its calls reach the windows above.
  LauncherController controller_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_LAUNCHER_FLOW_H_
