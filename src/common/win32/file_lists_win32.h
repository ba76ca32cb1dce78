// The drive list, folder list and file list of the Windows choosers, over the controls
// a FormWindow made for them (a drop-down COMBOBOX and two LISTBOXes).
//
// Folder texts are absolute paths with backslashes ("C:\data"); a drive root ends with
// its backslash ("C:\"). A drive or folder that cannot be read shows nothing; no
// operation here fails.
//
// Use, in a window whose FormWindow is `window`:
//   DriveList drives(window.Control("drvDriveList"));
//   FolderList folders(window.Control("dirFolderList"));
//   drives.SetDrives(ListDrives());
//   folders.OpenFolder(DriveRootOf(start, drives.drives()), start);
//   window.OnNotify("drvDriveList", [&](int code) { if (code == CBN_SELCHANGE) ... });
//   window.OnNotify("dirFolderList", [&](int code) {
//     if (code == LBN_DBLCLK) folders.OpenHighlighted();
//   });
#ifndef SURVEY_COMMON_WIN32_FILE_LISTS_WIN32_H_
#define SURVEY_COMMON_WIN32_FILE_LISTS_WIN32_H_

#include <windows.h>

#include <string>
#include <vector>

namespace survey {

// The folder list is owner-drawn: each entry's item data holds its depth below the drive
// root, and kFolderEntryOpen for the folders on the way down to the open folder.
inline constexpr LPARAM kFolderEntryOpen = 0x10000;

// Draws one entry of the folder list (WM_DRAWITEM): a folder glyph, open or closed,
// indented by its depth, then its name; highlighted when selected.
void DrawFolderEntry(const DRAWITEMSTRUCT& item, COLORREF back, COLORREF fore);

// One entry of the drive list.
struct Drive {
  std::wstring root;   // "C:\"
  std::wstring label;  // the text shown: "c: [SYSTEM]"
};

// The drive letters of this machine, in order, each labelled with its volume name when
// it has a medium ("c: [SYSTEM]", "a:").
std::vector<Drive> ListDrives();

// The root of the drive that holds `folder`: for a network folder its share
// ("\\server\share\" of "\\server\share\data"); else the drive root of `drives` that
// begins it, or the first three characters of its path ("C:\") when none does.
std::wstring DriveRootOf(const std::wstring& folder, const std::vector<Drive>& drives);

// `drives` with the share of the network folder `folder` added as an entry of its own
// (labelled "\\server\share") when `folder` is one; otherwise `drives` as they are.
std::vector<Drive> WithNetworkShare(std::vector<Drive> drives, const std::wstring& folder);

// `folder` made absolute and clean, with backslashes, without a trailing backslash
// unless it is a drive root.
std::wstring NativeFolder(const std::wstring& folder);

// `folder`, a backslash unless the folder already ends in one, and `name`.
std::wstring JoinFolderAndName(const std::wstring& folder, const std::wstring& name);

// True when `name` matches the wildcard `pattern` ("*.Xyz", with * and ?) without regard
// to case; an empty pattern matches every name.
bool MatchesPattern(const std::wstring& name, const std::wstring& pattern);

// The drive list: one drive chosen at a time (CBN_SELCHANGE when the user chooses).
class DriveList {
 public:
  explicit DriveList(HWND combo) : combo_(combo) {}

  // Replaces the entries; none is chosen until ShowDrive.
  void SetDrives(std::vector<Drive> drives);
  const std::vector<Drive>& drives() const { return drives_; }
  // Chooses the entry whose root is `root` (none when there is no such entry).
  void ShowDrive(const std::wstring& root);
  // The root of the chosen drive; empty when none is chosen.
  std::wstring ChosenRoot() const;

 private:
  HWND combo_;
  std::vector<Drive> drives_;
};

// The folder list: the folders from a drive root down to the open folder, each one
// step further in, then the open folder's subfolders, sorted without regard to case;
// each entry's text is the folder's name (the root's: its path).
// The open folder is highlighted. A double-click (LBN_DBLCLK) or Enter opens the
// highlighted folder: the owner calls OpenHighlighted.
class FolderList {
 public:
  explicit FolderList(HWND list) : list_(list) {}

  // Opens `folder` on the drive rooted at `root` (the folder's own root when it does not
  // lie on that drive).
  void OpenFolder(const std::wstring& root, const std::wstring& folder);
  // Opens the highlighted entry; false when none is highlighted.
  bool OpenHighlighted();

  const std::wstring& folder() const { return folder_; }
  const std::wstring& root() const { return root_; }
  // The folder each entry stands for, in list order.
  const std::vector<std::wstring>& paths() const { return paths_; }

 private:
  void Fill();

  HWND list_;
  std::wstring root_;
  std::wstring folder_;
  std::vector<std::wstring> paths_;
};

// The file list: the files of one folder that match a pattern, sorted by name without
// regard to case. LBN_SELCHANGE: a file was chosen; LBN_DBLCLK: double-clicked.
class FileList {
 public:
  explicit FileList(HWND list) : list_(list) {}

  // The wildcard pattern ("" lists every file); takes effect at the next ShowFolder.
  void SetPattern(std::wstring pattern) { pattern_ = std::move(pattern); }
  // Lists the files of `folder`.
  void ShowFolder(const std::wstring& folder);
  const std::wstring& folder() const { return folder_; }
  // The names listed, in order.
  std::vector<std::wstring> Names() const;
  // The highlighted name; empty when none is.
  std::wstring ChosenName() const;

 private:
  HWND list_;
  std::wstring pattern_;
  std::wstring folder_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_FILE_LISTS_WIN32_H_
