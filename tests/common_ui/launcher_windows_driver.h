// A converter's launcher, file chooser and preview in one front end, driven as a user
// drives them, by the forms and the controls' names. The scenarios in
// launcher_windows_shared_test.cc run against each front end through its driver
// (MakeLauncherWindowsDriver, defined once for Qt and once for Windows), so that both
// are held to the same behaviour.
#ifndef SURVEY_TESTS_COMMON_UI_LAUNCHER_WINDOWS_DRIVER_H_
#define SURVEY_TESTS_COMMON_UI_LAUNCHER_WINDOWS_DRIVER_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form.h"
#include "common/forms/launcher_config.h"
#include "common/messages.h"
#include "common/window_place.h"

namespace survey::testing {

class LauncherWindowsDriver {
 public:
  virtual ~LauncherWindowsDriver() = default;

  // Makes the front end's run of `config` (messages to `sink`), whose chooser starts in
  // the folder `start_folder` (UTF-8) on the machine's drives. Shows nothing yet.
  virtual void Open(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink,
                    const std::string& start_folder) = 0;
  // Deletes the windows.
  virtual void Reset() = 0;

  virtual void ShowLauncher() = 0;
  virtual void ShowChooser() = 0;
  // Runs the windows until the run ends; its exit code.
  virtual int Run() = 0;
  virtual std::optional<int> ExitCode() const = 0;
  virtual std::string AppDisplayName() const = 0;

  // The open window of `form` (an identity that stays while it is open); null when closed.
  virtual const void* Window(const Form& form) const = 0;
  virtual bool Visible(const Form& form) const = 0;
  virtual std::string Text(const Form& form, std::string_view name) const = 0;
  virtual std::string Tip(const Form& form, std::string_view name) const = 0;
  // A click of a button, as the user makes it.
  virtual void Click(const Form& form, std::string_view name) = 0;
  virtual void CloseBox(const Form& form) = 0;
  // The top-left corner of the window's frame, and moving it there (twips).
  virtual WindowPlace PlaceOf(const Form& form) const = 0;
  virtual void MoveTo(const Form& form, int left, int top) = 0;
  // Local files dropped onto the launcher (UTF-8 paths).
  virtual void DropFiles(const std::vector<std::string>& paths) = 0;

  // The open chooser's lists: the names the file list shows, the folder the folder list
  // has open (UTF-8, the system's separators), and SourcePath.
  virtual std::vector<std::string> Files() const = 0;
  virtual std::string Folder() const = 0;
  virtual std::string SourcePath() const = 0;
  // Clicks the file `name` in the file list; double-clicks it; double-clicks the folder
  // `name` in the folder list. False when the list has no such entry.
  virtual bool ChooseFile(std::string_view name) = 0;
  virtual bool DoubleClickFile(std::string_view name) = 0;
  virtual bool OpenFolder(std::string_view name) = 0;

  // The text lines the open preview paints (empty when it is closed).
  virtual std::vector<std::string> PreviewLines() const = 0;

  // Lets the toolkit handle what is waiting (windows closed from their own handlers).
  virtual void Settle() = 0;
};

std::unique_ptr<LauncherWindowsDriver> MakeLauncherWindowsDriver();

}  // namespace survey::testing

#endif  // SURVEY_TESTS_COMMON_UI_LAUNCHER_WINDOWS_DRIVER_H_
