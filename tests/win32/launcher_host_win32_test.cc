// What only the native launcher windows have: the chooser's drive and folder lists as
// Windows draws them, Enter in the lists, and message boxes that disable every window. The
// launcher's and the chooser's scenarios run for both front ends in
// tests/common_ui/launcher_windows_shared_test.cc.
#include "common/win32/launcher_host_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/forms/launcher_config.h"
#include "common/win32/message_box_win32.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {
namespace {

using testing::ChooseEntry;
using testing::Click;
using testing::ControlById;
using testing::DoubleClickEntry;
using testing::ListTexts;
using testing::RecordingSink;
using testing::ShownMessage;
using testing::TempDir;
using testing::TextOf;
using testing::WriteBytes;

// A launcher of Zobrin's forms over a temporary folder, recording what the program's
// side is asked.
struct Fixture {
  explicit Fixture(LauncherConfig config = ZobrinLauncherConfig()) {
    WriteBytes(temp.path() / "a.Xyz", "1\r\n");
    WriteBytes(temp.path() / "B.XYZ", "2\r\n");
    WriteBytes(temp.path() / "c.csv", "3\r\n");
    WriteBytes(temp.path() / "sub" / "d.xyz", "4\r\n");
    folder = NativeFolder(temp.path().wstring());
    LauncherCallbacks callbacks;
    callbacks.chooser_place = [] { return WindowPlace{1500, 1200}; };
    callbacks.store_chooser_place = [this](WindowPlace place) {
      stored.push_back(place);
      return store_status;
    };
    callbacks.run_conversion = [this](const std::string& source_path) {
      converted.push_back(source_path);
      return 7;
    };
    host = std::make_unique<Win32LauncherHost>(std::move(config), std::move(callbacks), &sink);
    host->set_start_folder(folder);
  }

  // Opens the chooser from the launcher's file button.
  Win32FileChooserBinding& OpenChooser() {
    host->ShowLauncher();
    Click(*host->launcher(), "cmdLoadFile");
    host->DeleteRetired();
    return *host->chooser_binding();
  }

  TempDir temp;
  std::wstring folder;
  RecordingSink sink;
  std::vector<WindowPlace> stored;
  Status store_status;
  std::vector<std::string> converted;
  std::unique_ptr<Win32LauncherHost> host;
};

TEST(LauncherHostWin32Test, ChooserListsTheStartFolderOnItsDrive) {
  Fixture f;
  Win32FileChooserBinding& chooser = f.OpenChooser();
  const FormWindow& window = *f.host->chooser();
  // Zobrin lists *.Xyz whatever the case, sorted without regard to case.
  EXPECT_EQ(ListTexts(ControlById(window, "filFileList")),
            (std::vector<std::string>{"a.Xyz", "B.XYZ"}));
  // The folder list: the drive root, each folder down to the start folder, its subfolders.
  const std::vector<std::string> folders = ListTexts(ControlById(window, "dirFolderList"));
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders.front(), Narrow(DriveRootOf(f.folder, ListDrives())));
  EXPECT_EQ(folders.back().substr(folders.back().find_first_not_of(' ')), "sub");
  EXPECT_EQ(Narrow(chooser.folder_list().folder()), Narrow(f.folder));
  // The drive list holds the machine's drive letters, the start folder's chosen.
  HWND drives = ControlById(window, "drvDriveList");
  const std::vector<std::string> labels = ListTexts(drives, true);
  ASSERT_FALSE(labels.empty());
  for (const std::string& label : labels) {
    EXPECT_TRUE(label.size() >= 2 && label[0] >= 'a' && label[0] <= 'z' && label[1] == ':')
        << label;
  }
  const LRESULT chosen = SendMessageW(drives, CB_GETCURSEL, 0, 0);
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(static_cast<char>(labels[static_cast<size_t>(chosen)][0]),
            static_cast<char>(std::tolower(static_cast<unsigned char>(f.folder[0]))));

  // A double-clicked folder opens; the files follow.
  ASSERT_TRUE(DoubleClickEntry(ControlById(window, "dirFolderList"), "sub"));
  EXPECT_EQ(ListTexts(ControlById(window, "filFileList")), std::vector<std::string>{"d.xyz"});
  EXPECT_EQ(Narrow(chooser.folder_list().folder()), Narrow(f.folder + L"\\sub"));
  // Back up through the entry of the folder above.
  const std::string parent = f.temp.path().filename().string();
  ASSERT_TRUE(DoubleClickEntry(ControlById(window, "dirFolderList"), parent));
  EXPECT_EQ(ListTexts(ControlById(window, "filFileList")).size(), 2u);
}

TEST(FileListsWin32Test, PatternsAndFolders) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
  };
  for (const Case& c : {Case{L"a.Xyz", L"*.Xyz", true}, Case{L"A.XYZ", L"*.xyz", true},
                        Case{L"a.Xyz.bak", L"*.Xyz", false}, Case{L"aXyz", L"*.Xyz", false},
                        Case{L"x.csv", L"", true}, Case{L"ab.c", L"a?.*", true},
                        Case{L"データ.Xyz", L"*.Xyz", true}}) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << Narrow(c.name);
  }
  const std::vector<Drive> drives{{L"C:\\", L"c:"}, {L"Z:\\", L"z:"}};
  EXPECT_EQ(DriveRootOf(L"z:\\tmp\\x", drives), L"Z:\\");
  EXPECT_EQ(DriveRootOf(L"C:\\", drives), L"C:\\");
  EXPECT_EQ(DriveRootOf(L"D:\\data", drives), L"D:\\");
  EXPECT_EQ(JoinFolderAndName(L"C:\\", L"a.Xyz"), L"C:\\a.Xyz");
  EXPECT_EQ(JoinFolderAndName(L"C:\\data", L"a.Xyz"), L"C:\\data\\a.Xyz");
  EXPECT_EQ(NativeFolder(L"C:/data/sub/"), L"C:\\data\\sub");
  EXPECT_EQ(NativeFolder(L"C:/"), L"C:\\");
  bool has_c = false;
  for (const Drive& drive : ListDrives()) has_c = has_c || drive.root == L"C:\\";
  EXPECT_TRUE(has_c);
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

TEST(LauncherHostWin32KeyboardTest, EnterOpensTheHighlightedFolderAndConvertsTheHighlightedFile) {
  Fixture f;
  Win32FileChooserBinding& chooser = f.OpenChooser();
  FormWindow& window = *f.host->chooser();
  window.Raise();
  HWND folders = ControlById(window, "dirFolderList");
  HWND files = ControlById(window, "filFileList");
  const auto press_enter = [](HWND control) {
    SetFocus(control);
    PostMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(control, WM_KEYUP, VK_RETURN, 0xC0000001);
    PumpMessages();
  };
  ASSERT_TRUE(ChooseEntry(folders, "sub"));
  press_enter(folders);
  EXPECT_EQ(Narrow(chooser.folder_list().folder()), Narrow(f.folder + L"\\sub"));
  EXPECT_EQ(ListTexts(files), std::vector<std::string>{"d.xyz"});
  EXPECT_TRUE(f.converted.empty());

  ASSERT_TRUE(ChooseEntry(files, "d.xyz"));
  press_enter(files);
  EXPECT_EQ(f.converted, std::vector<std::string>{Narrow(f.folder + L"\\sub\\d.xyz")});
  EXPECT_EQ(f.host->exit_code(), 7);
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

TEST(LauncherHostWin32Test, ChoosingADriveOpensItsFolderAndComesBackToTheLastOne) {
  Fixture f;
  Win32FileChooserBinding& chooser = f.OpenChooser();
  FormWindow& window = *f.host->chooser();
  HWND drives = ControlById(window, "drvDriveList");
  const std::vector<std::string> labels = ListTexts(drives, true);
  // The start folder's drive, and another one.
  std::string first;
  std::string other;
  for (const std::string& label : labels) {
    const bool start = std::toupper(static_cast<unsigned char>(label[0])) == f.folder[0];
    (start ? first : other) = label;
  }
  ASSERT_FALSE(first.empty());
  if (other.empty()) GTEST_SKIP() << "only one drive";
  ASSERT_TRUE(ChooseEntry(drives, other, true));
  const std::wstring root = chooser.folder_list().root();
  EXPECT_EQ(root.substr(1), L":\\");
  EXPECT_EQ(std::tolower(static_cast<unsigned char>(Narrow(root)[0])), other[0]);
  EXPECT_EQ(chooser.folder_list().folder().rfind(root, 0), 0u);
  EXPECT_EQ(ListTexts(ControlById(window, "dirFolderList")).front(), Narrow(root));

  // Back on the first drive, its folder opens where it was.
  ASSERT_TRUE(ChooseEntry(drives, first, true));
  EXPECT_EQ(Narrow(chooser.folder_list().folder()), Narrow(f.folder));
  EXPECT_EQ(ListTexts(ControlById(window, "filFileList")).size(), 2u);
}

// What a message box found up on the window thread saw, and the box's text.
struct BoxSeen {
  bool found = false;
  std::string caption;
  std::vector<bool> enabled;  // of the watched windows, while the box was up
};

// Waits (at most 20 s) on another thread for a visible dialog-class window of the thread
// `thread_id`, notes whether each of `watched` is enabled, then answers the box with IDOK.
std::thread AnswerTheBox(DWORD thread_id, std::vector<HWND> watched, BoxSeen* seen) {
  return std::thread([thread_id, watched = std::move(watched), seen] {
    for (int i = 0; i < 400 && !seen->found; ++i) {
      HWND box = nullptr;
      EnumThreadWindows(
          thread_id,
          [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      seen->found = true;
      seen->caption = testing::CaptionOf(box);
      for (HWND window : watched) seen->enabled.push_back(IsWindowEnabled(window) != FALSE);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  });
}

// A message box is modal for the whole program: while it is up, every window of the
// program is disabled (the chooser and its preview, and any other window), afterwards
// they are enabled again.
TEST(MessageBoxWin32Test, ABoxDisablesEveryWindowOfTheProgramUntilAnswered) {
  Fixture f;
  f.OpenChooser();
  FormWindow& chooser = *f.host->chooser();
  FormWindow other(ZobrinLauncherForm());
  ASSERT_TRUE(other.status().ok());
  other.Show();
  const std::vector<HWND> watched = {chooser.hwnd(), other.hwnd()};
  for (HWND window : watched) ASSERT_TRUE(IsWindowEnabled(window));

  BoxSeen seen;
  std::thread answer = AnswerTheBox(GetCurrentThreadId(), watched, &seen);
  Win32MessageBoxSink("Kestrano").ShowMessage("変換成功！！", "");
  answer.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, "Kestrano");
  EXPECT_EQ(seen.enabled, (std::vector<bool>{false, false}));
  for (HWND window : watched) EXPECT_TRUE(IsWindowEnabled(window));
}

}  // namespace
}  // namespace survey
