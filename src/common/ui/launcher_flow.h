// LauncherFlow: the Qt front end's run of a converter's launcher window, file chooser
// and preview. A LauncherController decides what each click does and which window comes
// next; the windows are bound once for both front ends (common/forms/launcher_bindings.h)
// and drawn by the generic host; this class adds Qt's own lists and painting and runs
// the event loop until the controller ends the run with the process exit code.
//
// Use (a QApplication must exist):
//   LauncherFlow flow(ZobrinLauncherConfig(), callbacks, &message_sink);
//   flow.ShowLauncher();
//   return flow.Run();
#ifndef SURVEY_COMMON_UI_LAUNCHER_FLOW_H_
#define SURVEY_COMMON_UI_LAUNCHER_FLOW_H_

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/launcher_config.h"
#include "common/forms/launcher_controller.h"
#include "common/messages.h"
#include "common/ui/file_chooser_qt.h"
#include "common/ui/file_lists.h"
#include "common/ui/form_host_qt.h"
#include "common/ui/preview_area.h"

class QEventLoop;

namespace survey {

class LauncherFlow {
 public:
  // `sink` shows the messages of the windows (a settings file that cannot be
  // written); it must outlive the flow.
  LauncherFlow(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink);
  ~LauncherFlow();
  LauncherFlow(const LauncherFlow&) = delete;
  LauncherFlow& operator=(const LauncherFlow&) = delete;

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
  QWidget* launcher() const { return host_.WindowOf(*config().launcher_form); }
  QWidget* chooser() const { return host_.WindowOf(*config().chooser_form); }
  QWidget* preview() const;
  // The open chooser's binding (its lists and SourcePath); the open preview's drawing
  // area. Null when closed.
  QtFileChooserBinding* chooser_binding() const;
  PreviewArea* preview_area() const;

  // The folder the chooser starts in; default: the working directory.
  void set_start_folder(const QString& folder) { start_folder_ = folder; }
  // The drives the chooser lists; default: ListDrives. For tests.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  const LauncherConfig& config() const { return controller_.config(); }
  // The flow's decisions, for the program's windows that lead back to the launcher.
  LauncherController& controller() { return controller_; }
  MessageSink* message_sink() const { return sink_; }

 private:
  MessageSink* sink_;
  QString start_folder_;
  std::optional<std::vector<Drive>> drives_;
  QEventLoop* loop_ = nullptr;
  QtFormHost host_;
  // Last: its calls reach the windows above.
  LauncherController controller_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_LAUNCHER_FLOW_H_
