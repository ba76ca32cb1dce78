// Win32LauncherHost: the native Windows front end's run of a converter's launcher window,
// file chooser and preview. A LauncherController decides what each click does and which
// window comes next; the windows are bound once for both front ends
// (common/forms/launcher_bindings.h) and drawn by the generic host; this class adds
// Windows' own lists and painting and runs the message loop until the controller ends
// the run with the process exit code.
//
// Use:
//   Win32LauncherHost host(VantorLauncherConfig(), callbacks, &message_sink);
//   host.ShowLauncher();
//   return host.Run();
#ifndef SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_
#define SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/launcher_bindings.h"
#include "common/forms/launcher_config.h"
#include "common/forms/launcher_controller.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/win32/file_lists_win32.h"
#include "common/win32/form_host_win32.h"
#include "common/win32/preview_win32.h"

namespace survey {

// The file chooser's lists on Windows: the drive list, the folder list and the file list
// (of the files matching the program's pattern), Windows' own.
class Win32FileChooserBinding : public FileChooserBinding {
 public:
  // Loads the chooser drawn in `controls` (a window of Win32FormHost), open in
  // `start_folder` on its drive among `drives`, the file list filtered by `pattern`; the
  // folder list has the focus.
  Win32FileChooserBinding(FormControls& controls, LauncherController* launcher,
                          const std::wstring& pattern, const std::wstring& start_folder,
                          std::vector<Drive> drives);

  const FolderList& folder_list() const { return folder_list_; }
  const FileList& file_list() const { return file_list_; }

 private:
  void OpenFolder(const std::wstring& root, const std::wstring& folder);
  void FolderChanged();
  // The file highlighted in the file list becomes SourcePath.
  void ChooseHighlighted();

  Win32FormControls& controls_;
  std::wstring pattern_;
  DriveList drive_list_;
  FolderList folder_list_;
  FileList file_list_;
  std::map<std::wstring, std::wstring> drive_folders_;  // the last folder open on each drive
};

class Win32LauncherHost {
 public:
  // `sink` shows the windows' messages; it must outlive the host.
  Win32LauncherHost(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink);
  ~Win32LauncherHost();
  Win32LauncherHost(const Win32LauncherHost&) = delete;
  Win32LauncherHost& operator=(const Win32LauncherHost&) = delete;

  // Opens the launcher anew and closes the file chooser.
  void ShowLauncher() { controller_.ShowLauncher(); }
  // Opens the file chooser anew at the program's ChooserLeft/ChooserTop and closes the
  // launcher.
  void ShowChooser() { controller_.ShowChooser(); }
  // Closes every window and ends the run with `exit_code`.
  void Finish(int exit_code) { controller_.Finish(exit_code); }

  // Runs the windows until the run ends; returns its exit code (0 when WM_QUIT ended it).
  int Run();

  std::optional<int> exit_code() const { return controller_.exit_code(); }
  // Why a window could not be made when neither the launcher nor the chooser is open (Run
  // then returns at once); ok otherwise. The chooser works without its preview.
  Status window_status() const;

  // The windows now open (null when closed).
  FormWindow* launcher() const { return host_.FormWindowOf(*config().launcher_form); }
  FormWindow* chooser() const { return host_.FormWindowOf(*config().chooser_form); }
  FormWindow* preview() const;
  // The open chooser's binding (its lists and SourcePath), the open preview's painter;
  // null when closed.
  Win32FileChooserBinding* chooser_binding() const;
  PreviewWin32* preview_painter() const;

  // The folder the chooser starts in; default: the working directory.
  void set_start_folder(std::wstring folder) { start_folder_ = std::move(folder); }
  // The drives the chooser lists; default: ListDrives. For tests.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  // Deletes the windows closed so far (Run does it after every message).
  void DeleteRetired() { host_.DeleteRetired(); }

  const LauncherConfig& config() const { return controller_.config(); }
  LauncherController& controller() { return controller_; }
  MessageSink* message_sink() const { return sink_; }

 private:
  MessageSink* sink_;
  std::wstring start_folder_;
  std::optional<std::vector<Drive>> drives_;
  Win32FormHost host_;
  // Last: its calls reach the windows above.
  LauncherController controller_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_
