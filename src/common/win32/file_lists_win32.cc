// The drive list, folder list and file list of the Windows choosers.
#include "common/win32/file_lists_win32.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace survey {
namespace {

// Each step down the folder list is drawn this much further in (pixels at 96 dpi).
constexpr int kIndentPixels = 10;

// lstrcmpiW compares by the user's locale without regard to case; Entries uses it to sort names.
bool LessNoCase(const std::wstring& a, const std::wstring& b) {
  return lstrcmpiW(a.c_str(), b.c_str()) < 0;
}

// The size check keeps CompareStringOrdinal within `text`; e.g. "C:\data" starts with "c:\"
// because case is ignored.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& start) {
  return text.size() >= start.size() &&
         CompareStringOrdinal(text.c_str(), static_cast<int>(start.size()), start.c_str(),
                              static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

// The entries of `folder`: its subfolders (`folders`) or its files, hidden ones left out.
std::vector<std::wstring> Entries(const std::wstring& folder, bool folders) {
  std::vector<std::wstring> names;
  // An empty folder lists nothing. Joining it with "*" would otherwise search the process's
  // current folder.
  if (folder.empty()) return names;
  WIN32_FIND_DATAW found{};
  // FindExInfoBasic leaves out the short alternate name, which is not used here.
  HANDLE search = FindFirstFileExW(JoinFolderAndName(folder, L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    // The "." and ".." entries of every folder are skipped.
    if (name == L"." || name == L"..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0) continue;
    const bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (is_folder == folders) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

std::wstring ListText(HWND list, int index) {
  // An index outside the list gives LB_ERR, and so an empty text.
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  // One more character for the null that LB_GETTEXT writes, trimmed off afterwards.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// A folder glyph in `rect` (about 16 x 13 at 96 dpi): open folders show their front
// tilted back.
void DrawFolderGlyph(HDC dc, const RECT& rect, bool open) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // Maps fractions of the rectangle to pixels, truncating; e.g. in a 16 x 13 rect at (10, 20),
  // at(0.5, 0.25) is (18, 23).
  const auto at = [&](double x, double y) {
    return POINT{rect.left + static_cast<LONG>(x * w), rect.top + static_cast<LONG>(y * h)};
  };
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x6b, 0x55, 0x10));
  HBRUSH back = CreateSolidBrush(RGB(0xe8, 0xc0, 0x48));
  HBRUSH front = CreateSolidBrush(RGB(0xfb, 0xe0, 0x80));
  // The old pen and brush are put back before the new ones are deleted, so no GDI object is
  // deleted while selected into the DC.
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, back);
  // The folder's back, with a tab rising at its top-left.
  const POINT body[] = {at(0, 0.08), at(0.4, 0.08), at(0.5, 0.25), at(1, 0.25), at(1, 1), at(0, 1)};
  Polygon(dc, body, 6);
  SelectObject(dc, front);
  if (open) {
    // The open front starts lower and leans, leaving the back visible above it.
    const POINT flap[] = {at(0.18, 0.45), at(1, 0.45), at(0.85, 1), at(0, 1)};
    Polygon(dc, flap, 4);
  } else {
    const POINT flap[] = {at(0, 0.38), at(1, 0.38), at(1, 1), at(0, 1)};
    Polygon(dc, flap, 4);
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(back);
  DeleteObject(front);
}

}  // namespace

void DrawFolderEntry(const DRAWITEMSTRUCT& item, COLORREF back, COLORREF fore) {
  // An itemID of -1 means there is no item, as in an empty list; nothing is drawn.
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH fill = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
  FillRect(dc, &item.rcItem, fill);
  DeleteObject(fill);
  // Sizes are given at 96 dpi and scaled to the DC with MulDiv; e.g. at 144 dpi the glyph is 24 px
  // wide and depth 2 is indented (2 + 20) x 1.5 = 33 px.
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  // The low 16 bits hold the depth, and kFolderEntryOpen sits above them; Fill packs them this
  // way.
  const int depth = static_cast<int>(item.itemData & 0xffff);
  const bool open = (item.itemData & kFolderEntryOpen) != 0;
  const int height = item.rcItem.bottom - item.rcItem.top;
  const int glyph_width = MulDiv(16, dpi, 96);
  // The glyph is kept 2 px shorter than the row, so it fits, and centred vertically.
  const int glyph_height = std::min(MulDiv(13, dpi, 96), height - 2);
  RECT glyph{item.rcItem.left + MulDiv(2 + kIndentPixels * depth, dpi, 96), 0, 0, 0};
  glyph.top = item.rcItem.top + (height - glyph_height) / 2;
  glyph.right = glyph.left + glyph_width;
  glyph.bottom = glyph.top + glyph_height;
  DrawFolderGlyph(dc, glyph, open);

  const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  // The buffer is at least one character, so data() is valid when the length is 0 or LB_ERR.
  std::wstring text(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
  if (length > 0) {
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  }
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  RECT text_rect = item.rcItem;
  // The name starts 4 px (at 96 dpi) right of the glyph.
  text_rect.left = glyph.right + MulDiv(4, dpi, 96);
  // A transparent background lets the fill drawn above show through the text.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fore);
  // DT_NOPREFIX shows '&' as itself. DT_END_ELLIPSIS shortens a name too long for the row.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The focus rectangle is drawn last, over the whole row.
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}

std::vector<Drive> ListDrives() {
  std::vector<Drive> drives;
  wchar_t buffer[512] = {};
  // The buffer gets null-terminated roots ended by an empty string. A result over 511 means the
  // buffer was too small, and then no drive is listed.
  const DWORD length = GetLogicalDriveStringsW(511, buffer);
  if (length == 0 || length > 511) return drives;
  // An empty floppy or card reader must not ask the user to insert a medium.
  DWORD old_mode = 0;
  // The previous mode is put back once every drive is read.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_mode);
  for (const wchar_t* root = buffer; *root != L'\0'; root += wcslen(root) + 1) {
    Drive drive;
    drive.root = root;
    // The label starts with the letter in lower case and a colon; e.g. "C:\" gives "c:".
    drive.label = std::wstring(1, static_cast<wchar_t>(std::towlower(root[0]))) + L":";
    wchar_t volume[MAX_PATH + 1] = {};
    const UINT type = GetDriveTypeW(root);
    // Removable and CD drives are not asked for a volume name. A name is added only when the
    // volume has one.
    if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM &&
        GetVolumeInformationW(root, volume, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
        volume[0] != L'\0') {
      drive.label += std::wstring(L" [") + volume + L"]";
    }
    drives.push_back(std::move(drive));
  }
  SetThreadErrorMode(old_mode, nullptr);
  return drives;
}

namespace {

// The share of a network folder, with its backslash ("\\server\share\" of
// "\\server\share\data"); empty when `folder` is not on a network share.
std::wstring NetworkShareOf(const std::wstring& folder) {
  // The path must start with two backslashes but not "\\?", "\\." or a third backslash; "\\a\b" is
  // the shortest that passes.
  if (folder.size() < 5 || folder[0] != L'\\' || folder[1] != L'\\' || folder[2] == L'?' ||
      folder[2] == L'.' || folder[2] == L'\\') {
    return {};
  }
  // The server runs from index 2 to the next backslash, and a share name must follow it.
  const size_t server_end = folder.find(L'\\', 2);
  if (server_end == std::wstring::npos || server_end + 1 >= folder.size() ||
      folder[server_end + 1] == L'\\') {
    return {};
  }
  const size_t share_end = folder.find(L'\\', server_end + 1);
  // "\\srv\pub" has no backslash after the share, so one is added. "\\srv\pub\data" is cut after
  // index 9, giving "\\srv\pub\".
  if (share_end == std::wstring::npos) return folder + L"\\";
  return folder.substr(0, share_end + 1);
}

}  // namespace

std::vector<Drive> WithNetworkShare(std::vector<Drive> drives, const std::wstring& folder) {
  const std::wstring share = NetworkShareOf(folder);
  if (share.empty()) return drives;
  for (const Drive& drive : drives) {
    // Roots are compared without case, so a share already listed is not added twice.
    if (lstrcmpiW(drive.root.c_str(), share.c_str()) == 0) return drives;
  }
  // The label is the share without its trailing backslash.
  drives.push_back({share, share.substr(0, share.size() - 1)});
  return drives;
}

std::wstring DriveRootOf(const std::wstring& folder, const std::vector<Drive>& drives) {
  // A network share is its own root, whatever `drives` holds.
  if (std::wstring share = NetworkShareOf(folder); !share.empty()) return share;
  const Drive* best = nullptr;
  for (const Drive& drive : drives) {
    // A root matches when it begins the folder, or when the folder is the root without its
    // backslash ("C:" for "C:\"). The longest matching root wins.
    if (StartsWithNoCase(folder, drive.root) ||
        (folder.size() + 1 == drive.root.size() && StartsWithNoCase(drive.root, folder))) {
      if (best == nullptr || drive.root.size() > best->root.size()) best = &drive;
    }
  }
  if (best != nullptr) return best->root;
  // With no matching root, a path with a drive letter gets that letter's root; e.g. "D:data" gives
  // "D:\".
  if (folder.size() >= 2 && folder[1] == L':') return folder.substr(0, 2) + L"\\";
  // Otherwise up to the first three characters are used.
  return folder.substr(0, std::min<size_t>(folder.size(), 3));
}

std::wstring NativeFolder(const std::wstring& folder) {
  // An empty folder stands for the current folder.
  std::wstring source = folder.empty() ? L"." : folder;
  std::replace(source.begin(), source.end(), L'/', L'\\');
  // Called with no buffer, GetFullPathNameW returns the size needed including the null. The second
  // call returns the length without it, and resize drops the null. When the first call gives 0,
  // the path with backslashes is kept.
  const DWORD needed = GetFullPathNameW(source.c_str(), 0, nullptr, nullptr);
  std::wstring full = source;
  if (needed > 0) {
    full.assign(needed, L'\0');
    const DWORD length = GetFullPathNameW(source.c_str(), needed, full.data(), nullptr);
    full.resize(length);
  }
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  // A bare "C:" is written as the root "C:\".
  if (full.size() == 2 && full[1] == L':') full += L'\\';
  return full;
}

std::wstring JoinFolderAndName(const std::wstring& folder, const std::wstring& name) {
  // An empty folder gives the name alone.
  if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') return folder + name;
  return folder + L"\\" + name;
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
  if (pattern.empty()) return true;
  // Greedy matching with one step back to the last star.
  size_t n = 0;
  size_t p = 0;
  // `star` is the pattern index of the last '*' seen. `resume` is the last name index that star's
  // match was tried at.
  size_t star = std::wstring::npos;
  size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == L'?' || std::towlower(pattern[p]) == std::towlower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (star != std::wstring::npos) {
      // The last star takes one more character of the name, and matching retries just after it.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

void DriveList::SetDrives(std::vector<Drive> drives) {
  drives_ = std::move(drives);
  // The box is refilled in drives_ order, so box index i is drives_[i]; ChosenRoot relies on this.
  SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
  for (const Drive& drive : drives_) {
    SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.label.c_str()));
  }
}

void DriveList::ShowDrive(const std::wstring& root) {
  int chosen = -1;
  for (size_t i = 0; i < drives_.size(); ++i) {
    // Compared without case. When no root matches, chosen stays -1, and CB_SETCURSEL with -1
    // clears the choice.
    if (lstrcmpiW(drives_[i].root.c_str(), root.c_str()) == 0) chosen = static_cast<int>(i);
  }
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

std::wstring DriveList::ChosenRoot() const {
  const LRESULT index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  // CB_ERR (-1), when nothing is chosen, gives an empty root.
  if (index < 0 || index >= static_cast<LRESULT>(drives_.size())) return {};
  return drives_[static_cast<size_t>(index)].root;
}

void FolderList::OpenFolder(const std::wstring& root, const std::wstring& folder) {
  folder_ = folder;
  // With no drive list given, a folder off that drive takes the root from its own path.
  root_ = StartsWithNoCase(folder_, root) ? root : DriveRootOf(folder_, {});
  Fill();
}

bool FolderList::OpenHighlighted() {
  const LRESULT index = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  // LB_ERR, when nothing is highlighted, and any index past paths_ are refused.
  if (index < 0 || index >= static_cast<LRESULT>(paths_.size())) return false;
  OpenFolder(root_, paths_[static_cast<size_t>(index)]);
  return true;
}

void FolderList::Fill() {
  // Redrawing is off while the list is refilled, and the list is repainted once at the end.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  paths_.clear();
  const DWORD attributes = GetFileAttributesW(folder_.c_str());
  // A folder that is not an existing directory leaves the list and paths_ empty.
  if (!folder_.empty() && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // Each entry: its text, its depth, and whether it is open (on the way down).
    struct Entry {
      std::wstring text;
      int depth;
      bool open;
    };
    std::vector<Entry> entries{{root_, 0, true}};
    paths_.push_back(root_);
    std::wstring path = root_;
    // The path after the root; e.g. root "C:\" and folder "C:\data\maps" give "data" at depth 1
    // and "maps" at depth 2, with paths "C:\data" and "C:\data\maps".
    const std::wstring rest = folder_.size() > root_.size() ? folder_.substr(root_.size()) : L"";
    size_t start = 0;
    while (start < rest.size()) {
      size_t end = rest.find(L'\\', start);
      if (end == std::wstring::npos) end = rest.size();
      // Empty parts, from doubled backslashes, add no entry.
      if (end > start) {
        const std::wstring part = rest.substr(start, end - start);
        path = JoinFolderAndName(path, part);
        entries.push_back({part, static_cast<int>(entries.size()), true});
        paths_.push_back(path);
      }
      start = end + 1;
    }
    // The open folder is the last entry on the way down, and it is highlighted at the end.
    const size_t current = paths_.size() - 1;
    // Subfolders sit one step below the open folder and are drawn closed.
    const int child_depth = static_cast<int>(entries.size());
    for (const std::wstring& name : Entries(folder_, true)) {
      entries.push_back({name, child_depth, false});
      paths_.push_back(JoinFolderAndName(folder_, name));
    }
    for (const Entry& entry : entries) {
      const LRESULT index =
          SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
      // Depth in the low bits, with the open flag above; e.g. depth 2 on the way down gives
      // 0x10002, which DrawFolderEntry unpacks.
      const LPARAM data = entry.depth | (entry.open ? kFolderEntryOpen : 0);
      SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    SendMessageW(list_, LB_SETCURSEL, current, 0);
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

void FileList::ShowFolder(const std::wstring& folder) {
  // The folder is kept even when it cannot be read, and then the list stays empty.
  folder_ = folder;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const std::wstring& name : Entries(folder_, false)) {
    // Only files whose names match pattern_, ignoring case, are added; an empty pattern keeps
    // every file.
    if (MatchesPattern(name, pattern_)) {
      SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::vector<std::wstring> FileList::Names() const {
  std::vector<std::wstring> names;
  const LRESULT count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
  // The names are read back from the control, so they follow whatever it holds.
  for (int i = 0; i < count; ++i) names.push_back(ListText(list_, i));
  return names;
}

std::wstring FileList::ChosenName() const {
  const LRESULT index = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  // LB_ERR (-1), when nothing is highlighted, gives an empty name.
  return index < 0 ? std::wstring() : ListText(list_, static_cast<int>(index));
}

}  // namespace survey
