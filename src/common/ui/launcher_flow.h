// LauncherFlow: runs the launcher window and the file chooser of one converter. It
// opens one window at a time, hands every decision to the program's
// LauncherCallbacks, and ends with the process exit code.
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

#include "common/messages.h"
#include "common/ui/credit_window.h"
#include "common/ui/file_lists.h"
#include "common/ui/file_select_window.h"
#include "common/ui/launcher_config.h"

class QEventLoop;

namespace survey {

class LauncherFlow : public QObject {
  Q_OBJECT

 public:
  // `sink` shows the messages of the windows (a settings file that cannot be
  // written); it must outlive the flow.
  LauncherFlow(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink);
  ~LauncherFlow() override;

  // Opens the launcher window anew (its load fills it) and closes the file chooser.
  void ShowLauncher();
  // Opens the file chooser anew at the program's ChooserLeft/ChooserTop, in the
  // start folder (the working directory unless set), and closes the launcher.
  void ShowChooser();
  // Closes every window of the flow and ends it with `exit_code`.
  void Finish(int exit_code);

  // Runs the windows until the flow ends; returns its exit code (0 when the event
  // loop was left another way, for example by QCoreApplication::quit).
  int Run();

  // The exit code once the flow has ended.
  std::optional<int> exit_code() const { return exit_code_; }
  // AppDisplayName: empty until the launcher has loaded, then the program's name.
  const std::string& app_display_name() const { return app_display_name_; }

  // The windows now open (null when closed).
  CreditWindow* launcher() const { return launcher_; }
  FileSelectWindow* chooser() const { return chooser_; }

  // The folder the chooser starts in; default: the working directory.
  void set_start_folder(const QString& folder) { start_folder_ = folder; }
  // The drives the chooser lists; default: ListDrives. For tests.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  const LauncherConfig& config() const { return config_; }
  MessageSink* message_sink() const { return sink_; }

 private:
  void OnFileButton();
  void OnSettingsButton();
  void OnConfirm(const QString& source_path);
  void OnCancel();
  // Stores the chooser's place through the callbacks; on failure shows why and
  // returns false.
  bool StoreChooserPlace();
  void CloseLauncher();
  void CloseChooser();

  LauncherConfig config_;
  LauncherCallbacks callbacks_;
  MessageSink* sink_;
  QPointer<CreditWindow> launcher_;
  QPointer<FileSelectWindow> chooser_;
  // Windows closed but not yet deleted by the event loop; deleted with the flow.
  std::vector<QPointer<QWidget>> closed_windows_;
  std::optional<int> exit_code_;
  std::string app_display_name_;
  QString start_folder_;
  std::optional<std::vector<Drive>> drives_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_LAUNCHER_FLOW_H_
