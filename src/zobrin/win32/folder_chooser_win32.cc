// The folder chooser frmZobrin_FolderSelect on Windows.
#include "zobrin/win32/folder_chooser_win32.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\" or "C:".
bool IsDriveRoot(const std::wstring& path) {
  return (path.size() == 2 || (path.size() == 3 && IsSeparator(path[2]))) && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// `folder` made absolute with backslashes; a drive root keeps its separator, other
// folders end without one.
std::wstring NativeFolder(const std::wstring& folder) {
  std::wstring path = folder;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size != 0) {
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (written != 0 && written < size) {
      full.resize(written);
      path = std::move(full);
    }
  }
  while (path.size() > 1 && IsSeparator(path.back()) && !IsDriveRoot(path) &&
         !(path.size() == 2 && IsSeparator(path[0]))) {
    path.pop_back();
  }
  if (path.size() == 2 && path[1] == L':') path += L'\\';
  return path;
}

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && IsSeparator(folder.back())) return folder + name;
  return folder + L'\\' + name;
}

// True when `folder` is `root` or lies under it.
bool Contains(const std::wstring& root, const std::wstring& folder) {
  if (root.empty() || folder.size() < root.size()) return false;
  if (!SameText(folder.substr(0, root.size()), root)) return false;
  return folder.size() == root.size() || IsSeparator(root.back()) ||
         IsSeparator(folder[root.size()]);
}

// The root of `drive_roots` holding `folder` (the longest); the top of its path when
// none does.
std::wstring DriveRootOf(const std::wstring& folder, const std::vector<std::wstring>& drive_roots) {
  std::wstring best;
  for (const std::wstring& root : drive_roots) {
    const std::wstring native = NativeFolder(root);
    if (Contains(native, folder) && native.size() > best.size()) best = native;
  }
  if (!best.empty()) return best;
  if (folder.size() >= 2 && folder[1] == L':') return folder.substr(0, 2) + L'\\';
  return folder;
}

// The subfolders of `folder`, hidden ones left out, sorted without regard to case;
// none when it cannot be read.
std::vector<std::wstring> Subfolders(const std::wstring& folder) {
  std::vector<std::wstring> names;
  // A drive without a medium is passed over quietly, without the system's box.
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileExW(JoinFolder(folder, L"*").c_str(), FindExInfoBasic, &found,
                                 FindExSearchLimitToDirectories, nullptr, 0);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) continue;
      if (name == L"." || name == L"..") continue;
      names.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  SetThreadErrorMode(old_mode, nullptr);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
  });
  return names;
}

bool FolderExists(const std::wstring& folder) {
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  SetThreadErrorMode(old_mode, nullptr);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// What the drive list shows for a root: "c: [LABEL]" for a drive, the root itself for
// any other folder.
std::wstring DriveLabel(const std::wstring& root) {
  if (!IsDriveRoot(root)) return root;
  std::wstring label;
  label += static_cast<wchar_t>(towlower(root[0]));
  label += L':';
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
  wchar_t volume[MAX_PATH + 1] = {};
  const std::wstring with_separator = root.substr(0, 2) + L'\\';
  if (GetVolumeInformationW(with_separator.c_str(), volume, MAX_PATH + 1, nullptr, nullptr, nullptr,
                            nullptr, 0) &&
      volume[0] != L'\0') {
    label += L" [";
    label += volume;
    label += L']';
  }
  SetThreadErrorMode(old_mode, nullptr);
  return label;
}

}  // namespace

std::vector<std::wstring> ListDriveRoots() {
  std::vector<std::wstring> roots;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (drives & (1u << i))
      roots.push_back(std::wstring{static_cast<wchar_t>(L'A' + i), L':', L'\\'});
  }
  return roots;
}

std::wstring StartFolderOf(const std::vector<std::wstring>& drive_roots) {
  for (const std::wstring& root : drive_roots) {
    if (root.size() >= 2 && (root[0] == L'C' || root[0] == L'c') && root[1] == L':') return root;
  }
  if (!drive_roots.empty()) return drive_roots.front();
  return L"C:\\";
}

std::wstring DriveCurrentFolder(const std::wstring& root) {
  if (!IsDriveRoot(root)) return root;
  // "X:" alone names the current folder of drive X.
  return NativeFolder(root.substr(0, 2));
}

namespace settings_win32_internal {

// The drive list (a drop-down list of drive roots) and the folder list (the folders
// from the drive root down to the open folder, then its subfolders, each level
// indented).
class FolderChooserWindow::Lists {
 public:
  Lists(HWND drive_list, HWND folder_list) : drive_list_(drive_list), folder_list_(folder_list) {}

  void SetDrives(std::vector<std::wstring> roots) {
    roots_ = std::move(roots);
    SendMessageW(drive_list_, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& root : roots_) {
      SendMessageW(drive_list_, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(DriveLabel(root).c_str()));
    }
  }
  const std::vector<std::wstring>& roots() const { return roots_; }

  // Shows the entry of `root` as chosen, without raising a change.
  void ShowDrive(const std::wstring& root) {
    for (size_t i = 0; i < roots_.size(); ++i) {
      if (SameText(NativeFolder(roots_[i]), root)) {
        SendMessageW(drive_list_, CB_SETCURSEL, i, 0);
        return;
      }
    }
  }
  // The root of the chosen drive; empty when none is chosen.
  std::wstring ChosenRoot() const {
    const LRESULT index = SendMessageW(drive_list_, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= roots_.size()) return {};
    return NativeFolder(roots_[index]);
  }

  // Opens `folder` on the drive rooted at `root`.
  void OpenFolder(const std::wstring& root, const std::wstring& folder) {
    root_ = root;
    folder_ = folder;
    paths_.clear();
    SendMessageW(folder_list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(folder_list_, LB_RESETCONTENT, 0, 0);
    if (FolderExists(folder_)) {
      // The way down: the root, then each folder below it to the open one.
      std::vector<std::wstring> way = {root_};
      if (Contains(root_, folder_) && folder_.size() > root_.size()) {
        size_t start = root_.size();
        while (start < folder_.size() && IsSeparator(folder_[start])) ++start;
        while (start < folder_.size()) {
          size_t end = start;
          while (end < folder_.size() && !IsSeparator(folder_[end])) ++end;
          way.push_back(folder_.substr(0, end));
          start = end + 1;
        }
      } else if (!SameText(root_, folder_)) {
        way = {folder_};
      }
      int level = 0;
      for (const std::wstring& path : way)
        Add(path, level++, path == way.front() ? path : Leaf(path));
      current_ = static_cast<int>(paths_.size()) - 1;
      for (const std::wstring& name : Subfolders(folder_)) {
        Add(JoinFolder(folder_, name), level, name);
      }
      SendMessageW(folder_list_, LB_SETCURSEL, current_, 0);
    } else {
      current_ = -1;
    }
    SendMessageW(folder_list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(folder_list_, nullptr, TRUE);
  }

  // The path of the entry highlighted in the folder list; empty when none is.
  std::wstring Highlighted() const {
    const LRESULT index = SendMessageW(folder_list_, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= paths_.size()) return {};
    return paths_[index];
  }

  const std::wstring& folder() const { return folder_; }
  const std::wstring& root() const { return root_; }

 private:
  static std::wstring Leaf(const std::wstring& path) {
    size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    size_t start = end;
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    return path.substr(start, end - start);
  }

  void Add(const std::wstring& path, int level, const std::wstring& text) {
    const std::wstring shown = std::wstring(static_cast<size_t>(level) * 2, L' ') + text;
    SendMessageW(folder_list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    paths_.push_back(path);
  }

  HWND drive_list_;
  HWND folder_list_;
  std::vector<std::wstring> roots_;
  std::wstring root_;
  std::wstring folder_;
  std::vector<std::wstring> paths_;  // by entry of the folder list
  int current_ = -1;
};

FolderChooserWindow::FolderChooserWindow(SettingsEditor* editor, Hooks hooks,
                                         std::vector<std::wstring> drive_roots, HostGuard* guard)
    : HostedWindow(ZobrinFolderForm(), guard), editor_(editor), hooks_(std::move(hooks)) {
  if (!window_.status().ok()) return;
  lists_ =
      std::make_unique<Lists>(window_.Control("drvDriveList"), window_.Control("dirFolderList"));
  window_.OnNotify("drvDriveList", [this](int code) {
    if (code != CBN_SELCHANGE) return;
    Guarded([&] {
      const std::wstring root = lists_->ChosenRoot();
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
  lists_->SetDrives(std::move(drive_roots));
  wchar_t working[MAX_PATH + 1] = {};
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, working);
  const std::wstring current = NativeFolder(length > 0 && length <= MAX_PATH ? working : L".");
  drive_folders_[DriveRootOf(current, lists_->roots())] = current;
  const std::wstring start = NativeFolder(StartFolderOf(lists_->roots()));
  const std::wstring start_root = DriveRootOf(start, lists_->roots());
  lists_->OpenFolder(start_root, start);
  OnFolderChanged(start);
  if (!SameText(start, current)) load_move_ = start;
  window_.Focus("dirFolderList");
  loaded_ = true;
}

FolderChooserWindow::~FolderChooserWindow() = default;

void FolderChooserWindow::OpenHighlighted() {
  const std::wstring path = lists_->Highlighted();
  if (path.empty()) return;
  lists_->OpenFolder(lists_->root(), path);
  OnFolderChanged(path);
}

std::wstring FolderChooserWindow::Folder() const { return lists_ ? lists_->folder() : L""; }

void FolderChooserWindow::OnDriveChosen(const std::wstring& root) {
  const auto known = drive_folders_.find(root);
  const std::wstring folder =
      known != drive_folders_.end() ? known->second : DriveCurrentFolder(root);
  lists_->OpenFolder(root, folder);
  OnFolderChanged(folder);
}

void FolderChooserWindow::OnFolderChanged(const std::wstring& folder) {
  drive_folders_[lists_->root()] = folder;
  lists_->ShowDrive(lists_->root());
  // The load's own move reaches the editor through FolderChooserOpened.
  if (loaded_) editor_->FolderChanged(Narrow(folder));
}

}  // namespace settings_win32_internal
}  // namespace survey
