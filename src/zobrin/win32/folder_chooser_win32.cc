// The folder chooser frmZobrin_FolderSelect on Windows.
#include "zobrin/win32/folder_chooser_win32.h"

#include <windows.h>

#include <utility>

#include "common/win32/file_lists_win32.h"
#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {
namespace {

// True for the root of a drive letter: "C:\" (or "C:").
bool IsLetterRoot(const std::wstring& root) {
  return (root.size() == 2 || (root.size() == 3 && (root[2] == L'\\' || root[2] == L'/'))) &&
         root[1] == L':' &&
         ((root[0] >= L'A' && root[0] <= L'Z') || (root[0] >= L'a' && root[0] <= L'z'));
}

}  // namespace

std::wstring StartFolderOf(const std::vector<Drive>& drives) {
  for (const Drive& drive : drives) {
    if (IsLetterRoot(drive.root) && (drive.root[0] == L'C' || drive.root[0] == L'c')) {
      return drive.root;
    }
  }
  if (!drives.empty()) return drives.front().root;
  return L"C:\\";
}

std::wstring DriveCurrentFolder(const std::wstring& root) {
  if (!IsLetterRoot(root)) return root;
  // "X:" alone names the current folder of drive X.
  return NativeFolder(root.substr(0, 2));
}

namespace settings_win32_internal {

FolderChooserWindow::FolderChooserWindow(SettingsEditor* editor, Hooks hooks,
                                         std::vector<Drive> drives, HostGuard* guard)
    : HostedWindow(ZobrinFolderForm(), guard), editor_(editor), hooks_(std::move(hooks)) {
  if (!window_.status().ok()) return;
  drive_list_ = std::make_unique<DriveList>(window_.Control("drvDriveList"));
  folder_list_ = std::make_unique<FolderList>(window_.Control("dirFolderList"));
  window_.OnNotify("drvDriveList", [this](int code) {
    if (code != CBN_SELCHANGE) return;
    Guarded([&] {
      const std::wstring root = drive_list_->ChosenRoot();
      if (!root.empty()) OnDriveChosen(root);
    });
  });
  window_.OnNotify("dirFolderList", [this](int code) {
    if (code != LBN_DBLCLK) return;
    Guarded([&] { OpenHighlighted(); });
  });
  // Enter in the folder list opens the highlighted folder, as a double-click does.
  window_.OnEnter([this] {
    if (GetFocus() != window_.Control("dirFolderList")) return;
    Guarded([&] { OpenHighlighted(); });
  });
  window_.OnClick("cmdOK", [this] {
    Guarded([&] {
      const WindowPlace place = window_.FramePlace();
      editor_->FolderChooserOk(place.left, place.top, Narrow(Folder()));
      hooks_.finished();
    });
  });
  window_.OnClick("cmdCancel", [this] {
    Guarded([&] {
      const WindowPlace place = window_.FramePlace();
      editor_->FolderChooserCancel(place.left, place.top);
      hooks_.finished();
    });
  });
  window_.OnClose([this] {
    Guarded([&] {
      editor_->FolderChooserClosed();
      hooks_.finished();
    });
  });

  // Load: the list starts on the working folder and is then set to the folder that
  // stands for "c:\".
  const std::wstring current = NativeFolder(L".");
  drive_list_->SetDrives(WithNetworkShare(std::move(drives), current));
  drive_folders_[DriveRootOf(current, drive_list_->drives())] = current;
  const std::wstring start = StartFolderOf(drive_list_->drives());
  folder_list_->OpenFolder(DriveRootOf(start, drive_list_->drives()), start);
  OnFolderChanged(folder_list_->folder());
  if (lstrcmpiW(folder_list_->folder().c_str(), current.c_str()) != 0) {
    load_move_ = folder_list_->folder();
  }
  window_.Focus("dirFolderList");
  loaded_ = true;
}

FolderChooserWindow::~FolderChooserWindow() = default;

void FolderChooserWindow::OpenHighlighted() {
  if (folder_list_->OpenHighlighted()) OnFolderChanged(folder_list_->folder());
}

std::wstring FolderChooserWindow::Folder() const {
  return folder_list_ ? folder_list_->folder() : std::wstring();
}

void FolderChooserWindow::OnDriveChosen(const std::wstring& root) {
  const auto known = drive_folders_.find(root);
  const std::wstring folder =
      known != drive_folders_.end() ? known->second : DriveCurrentFolder(root);
  folder_list_->OpenFolder(root, folder);
  OnFolderChanged(folder_list_->folder());
}

void FolderChooserWindow::OnFolderChanged(const std::wstring& folder) {
  drive_folders_[folder_list_->root()] = folder;
  drive_list_->ShowDrive(folder_list_->root());
  // The load's own move reaches the editor through FolderChooserOpened.
  if (loaded_) editor_->FolderChanged(Narrow(folder));
}

}  // namespace settings_win32_internal
}  // namespace survey
