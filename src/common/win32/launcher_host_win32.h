// Win32LauncherHost: the Win32 host of a converter's launcher window and file chooser. A
// LauncherController decides what each click does and which window comes next; this
// class draws the windows it asks for (FormWindow), forwards their clicks to it and runs
// the message loop until the controller ends the run with the process exit code.
//
// Use:
//   Win32LauncherHost host(VantorLauncherConfig(), callbacks, &message_sink);
//   host.ShowLauncher();
//   return host.Run();
//
// Windows closed while one of their own handlers runs are hidden at once and deleted
// once control is back in the message loop (or with the host); other windows of the
// same run hand theirs to Retire for the same reason.
#ifndef SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_
#define SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/form_host.h"
#include "common/forms/launcher_config.h"
#include "common/forms/launcher_controller.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/win32/file_lists_win32.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/preview_win32.h"

namespace survey {

// The launcher's date line for the day `date`: the Japanese long date, "2026年12月13日",
// whatever the user's locale (JapaneseLongDate).
std::string LauncherDateText(const SYSTEMTIME& date);
// The settings button's tip: "設定ファイル: " and the settings file's absolute path.
std::string SettingsFileTip(const std::string& settings_file);

// The file chooser frmZobrin_FileSelect / frmVantor_FileSelect: the drive list, the folder
// list and the file list (of the files matching the program's pattern), cmdOK, cmdCancel.
class FileChooserWin32 {
 public:
  // Builds the chooser of `config` at `place`, open in `start_folder` on its drive.
  FileChooserWin32(const LauncherConfig& config, WindowPlace place,
                   const std::wstring& start_folder, std::vector<Drive> drives);

  FormWindow& window() { return window_; }
  // The file chosen so far (UTF-8; empty before the first choice).
  const std::string& source_path() const { return source_path_; }
  const FolderList& folder_list() const { return folder_list_; }
  const FileList& file_list() const { return file_list_; }

  // cmdOK, or a double-clicked file: the chosen file's path (UTF-8, empty when none).
  void set_confirmed(std::function<void(const std::string&)> confirmed) {
    confirmed_ = std::move(confirmed);
  }
  void set_cancelled(std::function<void()> cancelled) { cancelled_ = std::move(cancelled); }
  // A file highlighted in the file list (its path, UTF-8), before any confirmation.
  void set_selected(std::function<void(const std::string&)> selected) {
    selected_ = std::move(selected);
  }

 private:
  void OpenFolder(const std::wstring& root, const std::wstring& folder);
  void FolderChanged();
  void FileChosen();
  // Runs `confirmed_` once at a time: a click while the conversion runs (its message box
  // may leave the chooser usable) is not taken.
  void Confirm();

  FormWindow window_;
  std::wstring pattern_;
  DriveList drive_list_;
  FolderList folder_list_;
  FileList file_list_;
  std::map<std::wstring, std::wstring> drive_folders_;  // the last folder open on each drive
  std::string source_path_;
  std::function<void(const std::string&)> confirmed_;
  std::function<void()> cancelled_;
  std::function<void(const std::string&)> selected_;
  bool confirming_ = false;
};

class Win32LauncherHost : private FormHost {
 public:
  // `sink` shows the windows' messages; it must outlive the host.
  Win32LauncherHost(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink);
  ~Win32LauncherHost() override;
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
  // Why a window could not be made (Run then returns at once); ok while every window
  // could be made.
  const Status& window_status() const { return window_status_; }

  // The windows now open (null when closed).
  FormWindow* launcher() const { return launcher_.get(); }
  FileChooserWin32* chooser() const { return chooser_.get(); }
  PreviewWin32* preview() const { return preview_.get(); }

  // The folder the chooser starts in; default: the working directory.
  void set_start_folder(std::wstring folder) { start_folder_ = std::move(folder); }
  // The drives the chooser lists; default: ListDrives. For tests.
  void set_drives(std::vector<Drive> drives) { drives_ = std::move(drives); }

  // Keeps `window` (a closed, hidden window of this run: a FormWindow or an object
  // holding one) until control is back in the message loop, then deletes it.
  template <typename T>
  void Retire(std::unique_ptr<T> window) {
    if (window != nullptr) retired_.push_back(std::shared_ptr<T>(std::move(window)));
  }
  // Deletes the retired windows (Run does it after every message).
  void DeleteRetired();

  const LauncherConfig& config() const { return controller_.config(); }
  LauncherController& controller() { return controller_; }
  MessageSink* message_sink() const { return sink_; }

 private:
  // FormHost: the launcher, the file chooser and the preview beside it.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override;
  void RaiseForm(const Form& form) override;
  void CloseForm(const Form& form) override;
  bool IsOpen(const Form& form) const override;
  WindowPlace PlaceOf(const Form& form) const override;
  void EndRun(int exit_code) override;
  void RefreshForm(const Form& form) override;

  void OpenLauncher();
  void OpenChooser(WindowPlace place);
  void OpenPreview(WindowPlace place);
  FormWindow* WindowOf(const Form& form) const;

  MessageSink* sink_;
  std::unique_ptr<FormWindow> launcher_;
  std::unique_ptr<FileChooserWin32> chooser_;
  std::unique_ptr<PreviewWin32> preview_;
  std::vector<std::shared_ptr<void>> retired_;
  std::wstring start_folder_;
  std::optional<std::vector<Drive>> drives_;
  Status window_status_;
  // Last: its calls reach the windows above.
  LauncherController controller_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_LAUNCHER_HOST_WIN32_H_
