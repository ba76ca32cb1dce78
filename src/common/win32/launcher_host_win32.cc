// Win32LauncherHost: the native run of the launcher window and the file chooser.
#include "common/win32/launcher_host_win32.h"

#include <utility>

#include "common/win32/wide_text.h"

namespace survey {
namespace {

// Asks for the needed length first, which includes the terminating null, then fills the buffer;
// the second call returns the length without the null, so the resize drops it.
std::wstring WorkingFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  folder.resize(length);
  return folder;
}

}  // namespace

// Registers every list's handler first, then fills the drive list and opens the start folder; the
// drive list must hold its drives before OpenFolder so that DriveRootOf and ShowDrive can find the
// folder's root among them.
Win32FileChooserBinding::Win32FileChooserBinding(FormControls& controls,
                                                 LauncherController* launcher,
                                                 const std::wstring& pattern,
                                                 const std::wstring& start_folder,
                                                 std::vector<Drive> drives)
    : FileChooserBinding(controls, launcher),
      controls_(Win32ControlsOf(controls)),
      pattern_(pattern),
      drive_list_(controls_.window().Control("drvDriveList")),
      folder_list_(controls_.window().Control("dirFolderList")),
      file_list_(controls_.window().Control("filFileList")) {
  FormWindow& window = controls_.window();
  window.OnNotify("drvDriveList", [this](int code) {
    if (code != CBN_SELCHANGE) return;
    controls_.Guarded([&] {
      const std::wstring root = drive_list_.ChosenRoot();
      if (root.empty()) return;
      // The folder last open on that drive here, or else the drive's current folder.
      const auto found = drive_folders_.find(root);
      // With no folder remembered for that root, the first two characters of the root name the
      // drive: "C:\" gives "C:".
      OpenFolder(root,
                 found != drive_folders_.end() ? found->second : NativeFolder(root.substr(0, 2)));
    });
  });
  window.OnNotify("dirFolderList", [this](int code) {
    if (code != LBN_DBLCLK) return;
    controls_.Guarded([&] {
      if (folder_list_.OpenHighlighted()) FolderChanged();
    });
  });
  window.OnNotify("filFileList", [this](int code) {
    // A selection only records the highlighted file; a double-click also confirms it.
    if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
    controls_.Guarded([&] {
      ChooseHighlighted();
      if (code == LBN_DBLCLK) Confirm();
    });
  });
  // Enter opens the folder highlighted in the folder list, or converts the file
  // highlighted in the file list, as a double-click does.
  window.OnEnter([this] {
    controls_.Guarded([&] {
      // OnEnter gives no control, so the focused one decides: only the folder list or the file
      // list reacts, and the file list only when a name is highlighted.
      HWND focus = GetFocus();
      if (focus == controls_.window().Control("dirFolderList")) {
        if (folder_list_.OpenHighlighted()) FolderChanged();
      } else if (focus == controls_.window().Control("filFileList") &&
                 !file_list_.ChosenName().empty()) {
        ChooseHighlighted();
        Confirm();
      }
    });
  });

  // Load: open the start folder on its drive.
  const std::wstring folder = NativeFolder(start_folder);
  // The drives are set before OpenFolder because DriveRootOf looks the folder's root up in
  // drive_list_.drives().
  drive_list_.SetDrives(WithNetworkShare(std::move(drives), folder));
  OpenFolder(DriveRootOf(folder, drive_list_.drives()), folder);
  controls_.Focus("dirFolderList");
}

void Win32FileChooserBinding::OpenFolder(const std::wstring& root, const std::wstring& folder) {
  folder_list_.OpenFolder(root, folder);
  FolderChanged();
}

void Win32FileChooserBinding::FolderChanged() {
  // Records the open folder under its root, so choosing that drive again in the drive list reopens
  // it instead of the drive's current folder.
  drive_folders_[folder_list_.root()] = folder_list_.folder();
  drive_list_.ShowDrive(folder_list_.root());
  // The pattern is set before ShowFolder so the listing is filtered by it.
  file_list_.SetPattern(pattern_);
  file_list_.ShowFolder(folder_list_.folder());
}

void Win32FileChooserBinding::ChooseHighlighted() {
  const std::wstring name = file_list_.ChosenName();
  // An empty name means nothing is highlighted, and FileChosen is not called.
  if (!name.empty()) FileChosen(Narrow(JoinFolderAndName(file_list_.folder(), name)));
}

Win32LauncherHost::Win32LauncherHost(LauncherConfig config, LauncherCallbacks callbacks,
                                     MessageSink* sink)
    : sink_(sink), controller_(std::move(config), std::move(callbacks), &host_, sink) {
  // The message loop sees the controller's exit code after the message that ended it.
  host_.set_end_run([](int /*exit_code*/) { PostMessageW(nullptr, WM_NULL, 0, 0); });
  LauncherToolkit toolkit;
  // The start folder falls back to the process's working folder, and the drives to ListDrives
  // unless drives_ holds a list.
  toolkit.chooser = [this](FormControls& controls, LauncherController* launcher) {
    return std::make_unique<Win32FileChooserBinding>(
        controls, launcher, Widen(this->config().file_pattern),
        start_folder_.empty() ? WorkingFolder() : start_folder_,
        drives_ ? *drives_ : ListDrives());
  };
  toolkit.preview_painter = [](FormControls& controls) {
    return std::make_unique<PreviewWin32>(Win32ControlsOf(controls).window());
  };
  host_.AddBinders(LauncherBinders(&controller_, std::move(toolkit)));
}

Win32LauncherHost::~Win32LauncherHost() { host_.CloseAll(); }

Status Win32LauncherHost::window_status() const {
  // Ok while either the launcher or the chooser form is open; once neither is, the host's last
  // failure.
  if (host_.IsOpen(*config().launcher_form) || host_.IsOpen(*config().chooser_form)) {
    return Status::Ok();
  }
  return host_.last_failure();
}

int Win32LauncherHost::Run() {
  // The loop stops when the controller has an exit code or no launcher or chooser window is open.
  RunMessageLoop([this] { return controller_.exit_code().has_value() || !window_status().ok(); },
                 [this] { DeleteRetired(); });
  // Deletes the windows retired by the message that ended the loop.
  DeleteRetired();
  // 0 when the loop ended without an exit code, such as on WM_QUIT or a window failure.
  return controller_.exit_code().value_or(0);
}

FormWindow* Win32LauncherHost::preview() const {
  return config().preview_form != nullptr ? host_.FormWindowOf(*config().preview_form) : nullptr;
}

Win32FileChooserBinding* Win32LauncherHost::chooser_binding() const {
  return static_cast<Win32FileChooserBinding*>(host_.BindingOf(*config().chooser_form));
}

PreviewWin32* Win32LauncherHost::preview_painter() const {
  if (config().preview_form == nullptr) return nullptr;
  auto* binding = static_cast<PreviewBinding*>(host_.BindingOf(*config().preview_form));
  // Null when the preview form has no binding open.
  return binding != nullptr ? static_cast<PreviewWin32*>(&binding->painter()) : nullptr;
}

}  // namespace survey
