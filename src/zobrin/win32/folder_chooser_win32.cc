// The folder chooser frmZobrin_FolderSelect on Windows.
#include "zobrin/win32/folder_chooser_win32.h"

#include <windows.h>

#include <utility>

#include "common/win32/file_lists_win32.h"
#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/settings_flow.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {
namespace {

// True for the root of a drive letter: "C:\" (or "C:").
bool IsLetterRoot(const std::wstring& root) {
  // True for a drive letter, a colon and at most one slash or backslash: "d:/" and "C:" pass,
  // while "1:\", "C:\x" and share roots such as "\\host\share" fail, so those take the other
  // branches of StartFolderOf and DriveCurrentFolder.
  return (root.size() == 2 || (root.size() == 3 && (root[2] == L'\\' || root[2] == L'/'))) &&
         root[1] == L':' &&
         ((root[0] >= L'A' && root[0] <= L'Z') || (root[0] >= L'a' && root[0] <= L'z'));
}

}  // namespace

std::wstring StartFolderOf(const std::vector<Drive>& drives) {
  for (const Drive& drive : drives) {
    // The letter is compared case-insensitively, so "c:\" is chosen over an earlier "A:\". Without
    // any drive C the first root is used, e.g. {"A:\", "D:\"} gives "A:\".
    if (IsLetterRoot(drive.root) && (drive.root[0] == L'C' || drive.root[0] == L'c')) {
      return drive.root;
    }
  }
  if (!drives.empty()) return drives.front().root;
  return L"C:\\";
}

std::wstring DriveCurrentFolder(const std::wstring& root) {
  // A root that is not a drive letter has no current folder kept per drive, so the root itself is
  // opened.
  if (!IsLetterRoot(root)) return root;
  // "X:" alone names the current folder of drive X.
  return NativeFolder(root.substr(0, 2));
}

FolderChooserBinding::FolderChooserBinding(FormControls& controls, SettingsEditor* editor,
                                           ZobrinSettingsFlow* flow, std::vector<Drive> drives)
    : controls_(Win32ControlsOf(controls)), editor_(editor) {
  FormWindow& window = controls_.window();
  drive_list_ = std::make_unique<DriveList>(window.Control("drvDriveList"));
  folder_list_ = std::make_unique<FolderList>(window.Control("dirFolderList"));
  window.OnNotify("drvDriveList", [this](int code) {
    // Only a selection change moves the list. An empty root (no row chosen) is ignored.
    if (code != CBN_SELCHANGE) return;
    controls_.Guarded([&] {
      const std::wstring root = drive_list_->ChosenRoot();
      if (!root.empty()) OnDriveChosen(root);
    });
  });
  window.OnNotify("dirFolderList", [this](int code) {
    if (code != LBN_DBLCLK) return;
    controls_.Guarded([&] { OpenHighlighted(); });
  });
  // Enter in the folder list opens the highlighted folder, as a double-click does.
  window.OnEnter([this] {
    if (GetFocus() != controls_.window().Control("dirFolderList")) return;
    controls_.Guarded([&] { OpenHighlighted(); });
  });
  // OK passes the frame's place and the open folder to the editor. Cancel passes the place only,
  // and the close box neither. All three then tell the flow that the chooser closed.
  controls_.OnClick("cmdOK", [this, flow] {
    const WindowPlace place = controls_.FramePlace();
    editor_->FolderChooserOk(place.left, place.top, Narrow(Folder()));
    flow->FolderChooserClosed();
  });
  controls_.OnClick("cmdCancel", [this, flow] {
    const WindowPlace place = controls_.FramePlace();
    editor_->FolderChooserCancel(place.left, place.top);
    flow->FolderChooserClosed();
  });
  controls_.OnClose([this, flow] {
    editor_->FolderChooserClosed();
    flow->FolderChooserClosed();
  });

  // Load: the list starts on the working folder and is then set to the folder that
  // stands for "c:\".
  const std::wstring current = NativeFolder(L".");
  drive_list_->SetDrives(WithNetworkShare(std::move(drives), current));
  // The working folder is recorded as the folder last open on its drive, so choosing that drive
  // later returns to it instead of the system's current folder.
  drive_folders_[DriveRootOf(current, drive_list_->drives())] = current;
  const std::wstring start = StartFolderOf(drive_list_->drives());
  folder_list_->OpenFolder(DriveRootOf(start, drive_list_->drives()), start);
  // loaded_ is still false here, so this records the folder and shows its drive but forwards
  // nothing to the editor.
  OnFolderChanged(folder_list_->folder());
  // The paths are compared case-insensitively: "C:\Work" against "c:\work" counts as no move,
  // while "C:\Work" against "C:\" sets load_move_.
  if (lstrcmpiW(folder_list_->folder().c_str(), current.c_str()) != 0) {
    load_move_ = folder_list_->folder();
  }
  controls_.Focus("dirFolderList");
  // Set last: from here on every folder the list opens reaches the editor.
  loaded_ = true;
}

FolderChooserBinding::~FolderChooserBinding() = default;

void FolderChooserBinding::OpenHighlighted() {
  // Nothing is recorded or forwarded when the list did not move, e.g. with no row highlighted.
  if (folder_list_->OpenHighlighted()) OnFolderChanged(folder_list_->folder());
}

std::wstring FolderChooserBinding::Folder() const {
  return folder_list_ ? folder_list_->folder() : std::wstring();
}

void FolderChooserBinding::OnDriveChosen(const std::wstring& root) {
  // A folder already opened on that drive wins over the system's current folder for it.
  const auto known = drive_folders_.find(root);
  const std::wstring folder =
      known != drive_folders_.end() ? known->second : DriveCurrentFolder(root);
  folder_list_->OpenFolder(root, folder);
  OnFolderChanged(folder_list_->folder());
}

void FolderChooserBinding::OnFolderChanged(const std::wstring& folder) {
  // Keyed by the folder list's own root, so the map and the drive list follow wherever OpenFolder
  // actually landed.
  drive_folders_[folder_list_->root()] = folder;
  drive_list_->ShowDrive(folder_list_->root());
  // The load's own move reaches the editor through FolderChooserOpened.
  if (loaded_) editor_->FolderChanged(Narrow(folder));
}

}  // namespace survey
