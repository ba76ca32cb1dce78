// Takes pictures of the settings dialog, the layer dialog and the folder chooser on
// Windows for the documentation: zobrin_win32_screenshots <output folder> writes
// windows-settings-dialog.bmp, windows-layer-dialog.bmp, windows-folder-chooser.bmp,
// windows-settings-question.bmp (the question before typed layer names are replaced)
// and windows-settings-save-failed.bmp (the message of a Save that fails) there. Run it where the
// windows are drawn on a screen (under wine: a prefix with the x11 graphics driver and an X server
// such as Xvfb); each picture holds the window with its frame.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/forms/form.h"
#include "common/messages.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/message_box_win32.h"
#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/win32/settings_windows_win32.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

class SilentSink : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

void Settle() {
  for (int i = 0; i < 20; ++i) {
    PumpMessages();
    Sleep(25);
  }
}

// Writes the screen's pixels under the frame of `window` as a 24-bit BMP file.
bool Save(HWND window, const std::filesystem::path& path) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file holds it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  GdiFlush();
  const DWORD row = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD image_size = row * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + image_size;
  info.bmiHeader.biSizeImage = image_size;
  HANDLE out = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  bool saved = false;
  if (out != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    saved = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
            WriteFile(out, &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr) &&
            WriteFile(out, bits, image_size, &written, nullptr);
    CloseHandle(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::fprintf(stderr, "%s %s (%dx%d)\n", saved ? "wrote" : "could not write",
               Narrow(path.wstring()).c_str(), width, height);
  return saved;
}

// Photographs the next modal box of this thread into `path` once it is up, then answers
// it with its "いいえ" button, or OK when it has none.
class BoxPicture {
 public:
  explicit BoxPicture(std::filesystem::path path) {
    path_ = std::move(path);
    saved_ = false;
    timer_ = SetTimer(nullptr, 0, 50, &BoxPicture::OnTimer);
  }
  ~BoxPicture() { KillTimer(nullptr, timer_); }
  bool saved() const { return saved_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
          wchar_t name[16] = {};
          GetClassNameW(hwnd, name, 16);
          if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
          *reinterpret_cast<HWND*>(out) = hwnd;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return;
    KillTimer(nullptr, timer);
    saved_ = Save(box, path_);
    const int answer = GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
  }

  static inline std::filesystem::path path_;
  static inline bool saved_ = false;
  UINT_PTR timer_ = 0;
};

HWND Item(HWND window, const Form& form, std::string_view name) {
  return GetDlgItem(window, ControlIdOf(form, name));
}

int Main(const std::filesystem::path& out) {
  testing::SettingsFixture fixture;
  std::filesystem::create_directories(out);
  SilentSink sink;
  Win32MessageBoxSink boxes("Kestrano");
  SettingsEditor editor(&boxes, std::string(kKestranoDisplayName), fixture.ini_path());
  ZobrinSettingsWin32Windows windows(&editor, &sink);
  if (!windows.ShowSettingsDialog().ok()) return 1;
  HWND dialog = windows.settings_dialog();
  bool ok = Save(dialog, out / "windows-settings-dialog.bmp");

  SendMessageW(Item(dialog, ZobrinSettingsForm(), "cmdLayerSet"), BM_CLICK, 0, 0);
  if (windows.layer_dialog() == nullptr) return 1;
  ok &= Save(windows.layer_dialog(), out / "windows-layer-dialog.bmp");

  // The question before typed names are replaced: a name typed, then another group.
  SendMessageW(Item(dialog, ZobrinSettingsForm(), "txtLayerName_2"), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"境界杭"));
  {
    BoxPicture picture(out / "windows-settings-question.bmp");
    SendMessageW(Item(dialog, ZobrinSettingsForm(), "txtLayerGroupeNo"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"1"));
    ok &= picture.saved();
  }
  // A Save that fails: a group number that names no group.
  SendMessageW(Item(dialog, ZobrinSettingsForm(), "txtLayerGroupeNo"), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"Z"));
  {
    BoxPicture picture(out / "windows-settings-save-failed.bmp");
    SendMessageW(Item(dialog, ZobrinSettingsForm(), "cmdSave"), BM_CLICK, 0, 0);
    ok &= picture.saved();
  }
  // The folder chooser opens on drive C's root.
  SendMessageW(Item(dialog, ZobrinSettingsForm(), "cmdPathFolderCf_0"), BM_CLICK, 0, 0);
  HWND chooser = windows.folder_chooser();
  if (chooser == nullptr) return 1;
  // One entry highlighted, as a single click leaves it.
  HWND folders = Item(chooser, ZobrinFolderForm(), "dirFolderList");
  if (SendMessageW(folders, LB_GETCOUNT, 0, 0) > 2) SendMessageW(folders, LB_SETCURSEL, 2, 0);
  ok &= Save(chooser, out / "windows-folder-chooser.bmp");
  windows.CloseAll();
  PumpMessages();
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace survey

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zobrin_win32_screenshots <output folder>\n");
    return 2;
  }
  return survey::Main(std::filesystem::path(argv[1]));
}
