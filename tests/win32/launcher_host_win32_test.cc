// The launcher and the file chooser on Windows, driven by control id against the real
// launcher controller: which window opens, what the lists show, what OK, Cancel, a
// double-click and the close boxes do.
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
  FileChooserWin32& OpenChooser() {
    host->ShowLauncher();
    Click(*host->launcher(), "cmdLoadFile");
    host->DeleteRetired();
    return *host->chooser();
  }

  TempDir temp;
  std::wstring folder;
  RecordingSink sink;
  std::vector<WindowPlace> stored;
  Status store_status;
  std::vector<std::string> converted;
  std::unique_ptr<Win32LauncherHost> host;
};

TEST(LauncherHostWin32Test, LauncherShowsTheDayAndItsButtonsLeadOn) {
  Fixture f;
  f.host->ShowLauncher();
  ASSERT_NE(f.host->launcher(), nullptr);
  const FormWindow& launcher = *f.host->launcher();
  EXPECT_TRUE(IsWindowVisible(launcher.hwnd()));
  SYSTEMTIME today{};
  GetLocalTime(&today);
  EXPECT_EQ(TextOf(launcher, "txtDate"), LauncherDateText(today));
  EXPECT_EQ(TextOf(launcher, "txtProgramName"), "Kestrano");
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 1;
  day.wDay = 5;
  // The Japanese long date whatever the user's locale, without a weekday.
  EXPECT_EQ(LauncherDateText(day), "2026年1月5日");
  day.wMonth = 12;
  day.wDay = 13;
  day.wDayOfWeek = 0;
  EXPECT_EQ(LauncherDateText(day), "2026年12月13日");
  // The settings button names the settings file the program uses.
  EXPECT_EQ(launcher.Tooltip("cmdSeting"),
            "設定ファイル: " + Narrow(NativeFolder(Widen("Zobrin.ini"))));
  EXPECT_EQ(launcher.Tooltip("cmdLoadFile"), "");

  Click(launcher, "cmdLoadFile");
  EXPECT_EQ(f.host->launcher(), nullptr);
  ASSERT_NE(f.host->chooser(), nullptr);
  EXPECT_FALSE(f.host->exit_code());

  // Cancel stores the chooser's place and goes back to the launcher.
  Click(f.host->chooser()->window(), "cmdCancel");
  f.host->DeleteRetired();
  EXPECT_EQ(f.host->chooser(), nullptr);
  ASSERT_NE(f.host->launcher(), nullptr);
  ASSERT_EQ(f.stored.size(), 1u);
  EXPECT_TRUE(f.converted.empty());

  Click(*f.host->launcher(), "cmdEnd");
  EXPECT_EQ(f.host->exit_code(), 0);
  EXPECT_EQ(f.host->launcher(), nullptr);
  EXPECT_EQ(f.host->Run(), 0);
}

TEST(LauncherHostWin32Test, CloseBoxesEndTheRunWithZero) {
  {
    Fixture f;
    f.host->ShowLauncher();
    SendMessageW(f.host->launcher()->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.host->exit_code(), 0);
  }
  {
    Fixture f;
    FileChooserWin32& chooser = f.OpenChooser();
    SendMessageW(chooser.window().hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.host->exit_code(), 0);
    EXPECT_TRUE(f.stored.empty());
    EXPECT_TRUE(f.converted.empty());
  }
}

TEST(LauncherHostWin32Test, ChooserListsTheStartFolderOnItsDrive) {
  Fixture f;
  FileChooserWin32& chooser = f.OpenChooser();
  const FormWindow& window = chooser.window();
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

TEST(LauncherHostWin32Test, VantorListsEveryFile) {
  Fixture f(VantorLauncherConfig());
  FileChooserWin32& chooser = f.OpenChooser();
  EXPECT_EQ(ListTexts(ControlById(chooser.window(), "filFileList")),
            (std::vector<std::string>{"a.Xyz", "B.XYZ", "c.csv"}));
}

TEST(LauncherHostWin32Test, OkOrDoubleClickConvertsTheChosenFileAndEndsWithItsCode) {
  struct Case {
    const char* name;
    bool double_click;
  };
  for (const Case& c : {Case{"ok", false}, Case{"double-click", true}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    FileChooserWin32& chooser = f.OpenChooser();
    const WindowPlace place = chooser.window().FramePlace();
    HWND files = ControlById(chooser.window(), "filFileList");
    if (c.double_click) {
      ASSERT_TRUE(DoubleClickEntry(files, "B.XYZ"));
    } else {
      ASSERT_TRUE(ChooseEntry(files, "B.XYZ"));
      Click(chooser.window(), "cmdOK");
    }
    EXPECT_EQ(f.converted, std::vector<std::string>{Narrow(f.folder + L"\\B.XYZ")});
    EXPECT_EQ(f.stored, std::vector<WindowPlace>{place});
    EXPECT_EQ(f.host->exit_code(), 7);
    EXPECT_EQ(f.host->chooser(), nullptr);
    EXPECT_EQ(f.host->launcher(), nullptr);
    EXPECT_EQ(f.host->Run(), 7);
  }
}

TEST(LauncherHostWin32Test, OkWithoutAFileRunsWithAnEmptyPath) {
  Fixture f;
  FileChooserWin32& chooser = f.OpenChooser();
  Click(chooser.window(), "cmdOK");
  EXPECT_EQ(f.converted, std::vector<std::string>{""});
  EXPECT_EQ(f.host->exit_code(), 7);
}

TEST(LauncherHostWin32Test, ChooserOpensAtTheStoredPlace) {
  Fixture f;
  FileChooserWin32& chooser = f.OpenChooser();
  const WindowPlace place = chooser.window().FramePlace();
  const ScreenDpi dpi = SystemDpi();
  EXPECT_NEAR(place.left, 1500, 1440.0 / dpi.x);
  EXPECT_NEAR(place.top, 1200, 1440.0 / dpi.y);
}

TEST(LauncherHostWin32Test, ChooserStaysWhenItsPlaceCannotBeStored) {
  Fixture f;
  f.store_status = Status::Error("書き込めません");
  FileChooserWin32& chooser = f.OpenChooser();
  ASSERT_TRUE(ChooseEntry(ControlById(chooser.window(), "filFileList"), "a.Xyz"));
  Click(chooser.window(), "cmdOK");
  EXPECT_TRUE(f.converted.empty());
  EXPECT_FALSE(f.host->exit_code());
  EXPECT_EQ(f.host->chooser(), &chooser);
  const std::vector<ShownMessage> shown{{"Zobrin.ini を保存できません。", "書き込めません"}};
  EXPECT_EQ(f.sink.shown, shown);
  Click(chooser.window(), "cmdCancel");
  EXPECT_EQ(f.host->chooser(), &chooser);
  EXPECT_EQ(f.sink.shown.size(), 2u);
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

TEST(FileListsWin32Test, JapaneseNamesAreListedAndChosen) {
  Fixture f(VantorLauncherConfig());
  // A Japanese name is made through the wide calls, as a user's file would be.
  const std::wstring name = L"測量データ.csv";
  HANDLE file = CreateFileW(JoinFolderAndName(f.folder, name).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  FileChooserWin32& chooser = f.OpenChooser();
  ASSERT_TRUE(DoubleClickEntry(ControlById(chooser.window(), "filFileList"), Narrow(name)));
  EXPECT_EQ(f.converted, std::vector<std::string>{Narrow(JoinFolderAndName(f.folder, name))});
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

TEST(LauncherHostWin32KeyboardTest, EnterOpensTheHighlightedFolderAndConvertsTheHighlightedFile) {
  Fixture f;
  FileChooserWin32& chooser = f.OpenChooser();
  chooser.window().Raise();
  HWND folders = ControlById(chooser.window(), "dirFolderList");
  HWND files = ControlById(chooser.window(), "filFileList");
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

TEST(LauncherHostWin32Test, ClicksWhileTheConversionRunsAreNotTaken) {
  TempDir temp;
  WriteBytes(temp.path() / "a.Xyz", "1\r\n");
  RecordingSink sink;
  int conversions = 0;
  Win32LauncherHost* running = nullptr;
  LauncherCallbacks callbacks;
  callbacks.run_conversion = [&](const std::string&) {
    ++conversions;
    // The conversion's message box leaves the chooser usable when it has no owner.
    Click(running->chooser()->window(), "cmdOK");
    Click(running->chooser()->window(), "cmdCancel");
    return 0;
  };
  Win32LauncherHost host(VantorLauncherConfig(), std::move(callbacks), &sink);
  running = &host;
  host.set_start_folder(temp.path().wstring());
  host.ShowChooser();
  ASSERT_TRUE(ChooseEntry(ControlById(host.chooser()->window(), "filFileList"), "a.Xyz"));
  Click(host.chooser()->window(), "cmdOK");
  EXPECT_EQ(conversions, 1);
  EXPECT_EQ(host.exit_code(), 0);
  EXPECT_EQ(host.launcher(), nullptr);
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

TEST(LauncherHostWin32Test, ChoosingADriveOpensItsFolderAndComesBackToTheLastOne) {
  Fixture f;
  FileChooserWin32& chooser = f.OpenChooser();
  HWND drives = ControlById(chooser.window(), "drvDriveList");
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
  EXPECT_EQ(ListTexts(ControlById(chooser.window(), "dirFolderList")).front(), Narrow(root));

  // Back on the first drive, its folder opens where it was.
  ASSERT_TRUE(ChooseEntry(drives, first, true));
  EXPECT_EQ(Narrow(chooser.folder_list().folder()), Narrow(f.folder));
  EXPECT_EQ(ListTexts(ControlById(chooser.window(), "filFileList")).size(), 2u);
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
  FileChooserWin32& chooser = f.OpenChooser();
  FormWindow other(ZobrinLauncherForm());
  ASSERT_TRUE(other.status().ok());
  other.Show();
  const std::vector<HWND> watched = {chooser.window().hwnd(), other.hwnd()};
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
