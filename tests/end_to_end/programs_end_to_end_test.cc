// The programs from start to end as a user runs them: Vantor on the shipped sample CSV, then
// Zobrin on the point file it wrote, each result compared byte for byte with the expected
// file; on Windows also P_UtilW's batch starting Zobrin by its bare name, and SetZobrin
// opening its settings window and saving by clicks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "common/codepage.h"
#include "common/win32/form_window_win32.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_run.h"
#include "zobrin_ui/settings_fixture_support.h"
#endif

#include "common/text_file.h"
#include "support/run_program.h"
#include "support/test_files.h"
#include "support/zobrin_text_support.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = SURVEY_EXAMPLES_DIR;
const fs::path kExpected = fs::path(SURVEY_TEST_DATA_DIR) / "end_to_end";
constexpr std::chrono::seconds kTimeout(60);

fs::path Utf8Path(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromUtf8Path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32
constexpr const char* kSeparator = "\\";
#else
constexpr const char* kSeparator = "/";
#endif

// The shipped settings file copied into `folder`, with the result messages off: nobody is
// there to answer a message box.
void ShippedVantorIni(const fs::path& folder) {
  VantorSettings settings;
  ASSERT_TRUE(LoadVantorSettings((kExamples / "Vantor.ini").string(), &settings).ok());
  settings.message_switch = "1";
  ASSERT_TRUE(SaveVantorSettings((folder / "Vantor.ini").string(), settings).ok());
}

ZobrinSettings ShippedZobrinSettings() {
  ZobrinSettings settings;
  EXPECT_TRUE(LoadZobrinSettings((kExamples / "Zobrin.ini").string(), &settings).ok());
  settings.message_switch = "1";
  return settings;
}

// The environment of a user's start: the programs' "no display" switch is not set (the
// messages stay off through the settings files).
#ifdef _WIN32
const std::vector<std::string> kUserStart = {"QT_QPA_PLATFORM"};
#else
const std::vector<std::string> kUserStart = kNoDisplayEnvironment;
#endif

class ProgramsEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Vantor", "Zobrin", "SetZobrin"}) {
      if (!fs::exists(ProgramPath(program))) GTEST_SKIP() << program << " is not built";
    }
  }
  TempDir dir_;
};

// A field CSV with a Japanese name and a space, given as one quoted path as Explorer passes a
// dropped file: Vantor writes the point file, Zobrin the P_UtilW text from it.
TEST_F(ProgramsEndToEndTest, VantorThenZobrinGiveTheExpectedFiles) {
  const fs::path csv = dir_.path() / Utf8Path("現場 1.csv");
  fs::copy_file(kExamples / "sample.csv", csv);
  ShippedVantorIni(dir_.path());
  ASSERT_TRUE(
      SaveZobrinSettings((dir_.path() / "Zobrin.ini").string(), ShippedZobrinSettings()).ok());

  const std::string csv_path = dir_.File("現場 1.csv");
  ProgramResult vantor =
      RunProgram(ProgramPath("Vantor").string(), {csv_path}, dir_.path(), kUserStart, kTimeout);
  ASSERT_FALSE(vantor.timed_out);
  EXPECT_EQ(vantor.exit_code, 0) << vantor.err;
  // The sample holds numbers of more than 3 decimals: the one warning says they were rounded.
  EXPECT_EQ(CountLinesIn(vantor.err), 1) << vantor.err;
  EXPECT_NE(vantor.err.find("小数 3 桁に丸めました"), std::string::npos) << vantor.err;
  const fs::path points = dir_.path() / Utf8Path("現場 1.Xyz");
  EXPECT_EQ(ReadBytes(points), ReadBytes(kExpected / "sample.Xyz"));

  ProgramResult zobrin = RunProgram(ProgramPath("Zobrin").string(), {dir_.File("現場 1.Xyz")},
                                    dir_.path(), kUserStart, kTimeout);
  ASSERT_FALSE(zobrin.timed_out);
  EXPECT_EQ(zobrin.exit_code, 0) << zobrin.err;
  EXPECT_EQ(zobrin.err, "");
  EXPECT_EQ(ReadBytes(dir_.path() / Utf8Path("現場 1.txt")), ReadBytes(kExpected / "sample.txt"));

  // And back: the point file becomes a CSV again (the earlier CSV kept as .bak).
  vantor = RunProgram(ProgramPath("Vantor").string(), {dir_.File("現場 1.Xyz")}, dir_.path(),
                      kUserStart, kTimeout);
  ASSERT_FALSE(vantor.timed_out);
  EXPECT_EQ(vantor.exit_code, 0) << vantor.err;
  EXPECT_EQ(ReadBytes(csv), ReadBytes(kExpected / "sample_back.csv"));
  EXPECT_EQ(ReadBytes(dir_.path() / Utf8Path("現場 1.csv.bak")),
            ReadBytes(kExamples / "sample.csv"));
}

// Lines of `text` that begin with `head`.
int CountLinesStarting(std::string_view text, std::string_view head) {
  int count = 0;
  for (const std::string_view line : SplitLines(text)) count += line.starts_with(head) ? 1 : 0;
  return count;
}

// A SIMA file as a data collector writes it (spaces around items, blank Z's, a point without
// a name, a vertex by name, two parcels, a route that is not read): Vantor writes its points
// and parcels as the point file, Zobrin draws the two parcels as two polylines, and with
// CsvExtension ".sim" the point file goes back into the same points and parcels; read again,
// that SIMA file gives the same point file.
TEST_F(ProgramsEndToEndTest, ASimaFileThroughVantorAndZobrinAndBack) {
  const fs::path sima = dir_.path() / "parcels.sim";
  fs::copy_file(kExpected / "parcels.sim", sima);
  ShippedVantorIni(dir_.path());
  ZobrinSettings zobrin_settings = ShippedZobrinSettings();
  zobrin_settings.pfox_mode = 1;  // polylines
  ASSERT_TRUE(SaveZobrinSettings((dir_.path() / "Zobrin.ini").string(), zobrin_settings).ok());
  const auto vantor = [&](std::string_view file) {
    ProgramResult result = RunProgram(ProgramPath("Vantor").string(), {dir_.File(file)},
                                      dir_.path(), kUserStart, kTimeout);
    EXPECT_FALSE(result.timed_out);
    return result;
  };

  ProgramResult forward = vantor("parcels.sim");
  EXPECT_EQ(forward.exit_code, 0) << forward.err;
  const std::vector<std::string_view> told = SplitLines(forward.err);
  ASSERT_EQ(told.size(), 2u) << forward.err;
  EXPECT_EQ(told[0],
            "Vantor: SIMA ファイルの点 4 個と区画 2 個を書きました。読まなかったレコードが 1 "
            "行あります（路線・観測などと、構成点のない区画）");
  EXPECT_TRUE(told[1].starts_with("Vantor: " + dir_.File("parcels.sim") +
                                  ": Ｚが空の点に 0 を書きました（6 行目、7 行目"))
      << told[1];
  const std::string points = ReadBytes(kExpected / "parcels.Xyz");
  EXPECT_EQ(ReadBytes(dir_.path() / "parcels.Xyz"), points);

  ProgramResult zobrin = RunProgram(ProgramPath("Zobrin").string(), {dir_.File("parcels.Xyz")},
                                    dir_.path(), kUserStart, kTimeout);
  ASSERT_FALSE(zobrin.timed_out);
  EXPECT_EQ(zobrin.exit_code, 0) << zobrin.err;
  const std::string drawn = ReadBytes(dir_.path() / "parcels.txt");
  EXPECT_EQ(CountLinesStarting(drawn, "SOL"), 2) << drawn;
  EXPECT_EQ(CountLinesStarting(drawn, "EOL"), 2) << drawn;

  VantorSettings settings;
  ASSERT_TRUE(LoadVantorSettings(dir_.File("Vantor.ini"), &settings).ok());
  settings.csv_extension = ".sim";
  ASSERT_TRUE(SaveVantorSettings(dir_.File("Vantor.ini"), settings).ok());
  ProgramResult back = vantor("parcels.Xyz");
  EXPECT_EQ(back.exit_code, 0) << back.err;
  EXPECT_EQ(ReadBytes(sima), ReadBytes(kExpected / "parcels_back.sim"));
  // The surveyor's own SIMA file is kept.
  EXPECT_EQ(ReadBytes(dir_.path() / "parcels.sim.bak"), ReadBytes(kExpected / "parcels.sim"));

  forward = vantor("parcels.sim");
  EXPECT_EQ(forward.exit_code, 0) << forward.err;
  EXPECT_EQ(ReadBytes(dir_.path() / "parcels.Xyz"), points);
  back = vantor("parcels.Xyz");
  EXPECT_EQ(back.exit_code, 0) << back.err;
  EXPECT_EQ(ReadBytes(sima), ReadBytes(kExpected / "parcels_back.sim"));
}

// Several files dropped onto a program's icon: Explorer starts it with each file as a quoted
// argument of its own. Japanese names with spaces, in a folder with a space: each file is
// converted in turn, as a drop on the launcher does, and the worst exit code ends the run.
TEST_F(ProgramsEndToEndTest, SeveralFilesDroppedOntoAProgramAreConvertedInTurn) {
  const fs::path folder = dir_.path() / Utf8Path("現場 データ");
  fs::create_directories(folder);
  fs::copy_file(kExamples / "sample.csv", folder / Utf8Path("杭 1.csv"));
  fs::copy_file(kExamples / "sample.csv", folder / Utf8Path("杭 2.csv"));
  ShippedVantorIni(dir_.path());
  ASSERT_TRUE(
      SaveZobrinSettings((dir_.path() / "Zobrin.ini").string(), ShippedZobrinSettings()).ok());
  const std::string base = FromUtf8Path(folder);

  ProgramResult vantor =
      RunProgram(ProgramPath("Vantor").string(),
                 {base + kSeparator + "杭 1.csv", base + kSeparator + "杭 2.csv"}, dir_.path(),
                 kNoDisplayEnvironment, kTimeout);
  ASSERT_FALSE(vantor.timed_out);
  EXPECT_EQ(vantor.exit_code, 0) << vantor.err;
  EXPECT_EQ(CountLinesIn(vantor.err), 2) << vantor.err;  // the rounding warning of each file
  for (const char* name : {"杭 1.Xyz", "杭 2.Xyz"}) {
    EXPECT_EQ(ReadBytes(folder / Utf8Path(name)), ReadBytes(kExpected / "sample.Xyz")) << name;
  }

  // A file of another kind among them is not converted, and the run ends as a failed one.
  WriteBytes(folder / "memo.txt", "memo\r\n");
  ProgramResult zobrin = RunProgram(ProgramPath("Zobrin").string(),
                                    {base + kSeparator + "杭 1.Xyz", base + kSeparator + "memo.txt",
                                     base + kSeparator + "杭 2.Xyz"},
                                    dir_.path(), kNoDisplayEnvironment, kTimeout);
  ASSERT_FALSE(zobrin.timed_out);
  EXPECT_EQ(zobrin.exit_code, 1) << zobrin.err;
  EXPECT_NE(zobrin.err.find("Zobrin: memo.txt: 座標ファイル（.Xyz）ではありません"),
            std::string::npos)
      << zobrin.err;
  for (const char* name : {"杭 1.txt", "杭 2.txt"}) {
    EXPECT_EQ(ReadBytes(folder / Utf8Path(name)), ReadBytes(kExpected / "sample.txt")) << name;
  }
  EXPECT_EQ(ReadBytes(folder / "memo.txt"), "memo\r\n");
  EXPECT_EQ(ListFolder(folder),
            (std::vector<std::string>{"memo.txt", "杭 1.Xyz", "杭 1.csv", "杭 1.txt", "杭 2.Xyz",
                                      "杭 2.csv", "杭 2.txt"}));
}

#ifdef _WIN32
// P_UtilW's batch, with the line that the settings dialog puts in for link mode, starts
// Zobrin by its bare name in P_UtilW's folder: Zobrin.exe and Zobrin.ini lie there, and the
// link file is converted in place.
TEST_F(ProgramsEndToEndTest, PUtilWsBatchStartsZobrinInItsFolder) {
  const fs::path p_util_w = dir_.path() / "P_UtilW";
  const fs::path jw_cad = dir_.path() / "JWW";
  fs::create_directories(jw_cad);
  CopyProgramTo(ProgramPath("Zobrin").string(), p_util_w);
  ZobrinSettings settings = ShippedZobrinSettings();
  settings.pfox_mode = 3;
  settings.jw_cad_path = jw_cad.string();
  settings.p_util_w_path = p_util_w.string();
  settings.link_file_path = (p_util_w / "IN.TXT").string();
  ASSERT_TRUE(SaveZobrinSettings((p_util_w / "Zobrin.ini").string(), settings).ok());
  fs::copy_file(kExpected / "sample.Xyz", p_util_w / "IN.TXT");
  WriteBytes(p_util_w / "XYZ_IN.BAT",
             CrLfLines({"@echo off", "cd /d " + p_util_w.string(), "Zobrin", "exit"}));

  // Started from elsewhere, as P_UtilW starts it.
  const ProgramResult batch =
      RunProgram("C:\\windows\\system32\\cmd.exe", {"/c", (p_util_w / "XYZ_IN.BAT").string()},
                 dir_.path(), kUserStart, kTimeout);
  ASSERT_FALSE(batch.timed_out);
  EXPECT_EQ(batch.exit_code, 0) << batch.out << batch.err;
  EXPECT_EQ(ReadBytes(p_util_w / "IN.TXT"), ReadBytes(kExpected / "sample.txt"));
  EXPECT_EQ(ListFolder(p_util_w),
            (std::vector<std::string>{"IN.TXT", "XYZ_IN.BAT", "Zobrin.exe", "Zobrin.ini"}));
  EXPECT_TRUE(ListFolder(jw_cad).empty());
}

// A window the program showed, as the test found it.
struct SeenWindow {
  std::string kind;     // the window class: "#32770" for a message box
  std::string caption;  // its title
  std::string text;     // a message box's text
};

std::string Utf8(const wchar_t* text) { return fs::path(text).string(); }

// What a user does in a window the program shows: true when `act` took the window in hand
// (its steps are posted to it), false to answer it the usual way.
using WindowAction = std::function<bool(HWND window, const SeenWindow& seen)>;

// Runs the program `exe` with its windows, as a user starts it, and answers every window it
// shows: first through `act`, otherwise a message box with OK and any other window by closing
// it (a window's close box). The answers are posted, so a window waiting on another one never
// blocks the test.
ProgramResult RunAnsweringWindows(const fs::path& exe, const std::vector<std::string>& args,
                                  const fs::path& cwd, std::vector<SeenWindow>* seen,
                                  const WindowAction& act = nullptr) {
  ProgramResult result;
  std::atomic<bool> ended = false;
  std::thread run([&] {
    result = RunProgram(exe.string(), args, cwd, kUserStart, kTimeout);
    ended = true;
  });
  struct Search {
    std::wstring exe;
    std::vector<HWND> found;
  } search{fs::canonical(exe).wstring(), {}};
  std::vector<HWND> answered;
  while (!ended) {
    search.found.clear();
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          if (!IsWindowVisible(window)) return TRUE;
          DWORD pid = 0;
          GetWindowThreadProcessId(window, &pid);
          HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
          if (process == nullptr) return TRUE;
          wchar_t name[MAX_PATH * 2];
          DWORD size = MAX_PATH * 2;
          if (QueryFullProcessImageNameW(process, 0, name, &size) &&
              _wcsicmp(name, s->exe.c_str()) == 0) {
            s->found.push_back(window);
          }
          CloseHandle(process);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
      if (std::find(answered.begin(), answered.end(), window) != answered.end()) continue;
      answered.push_back(window);
      wchar_t kind[64] = {}, caption[256] = {}, text[1024] = {};
      GetClassNameW(window, kind, 64);
      GetWindowTextW(window, caption, 256);
      const bool box = std::wstring_view(kind) == L"#32770";
      if (box) GetDlgItemTextW(window, 0xFFFF, text, 1024);  // the message box's text
      seen->push_back({Utf8(kind), Utf8(caption), Utf8(text)});
      if (act && act(window, seen->back())) continue;
      if (box) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
      } else {
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
    }
    Sleep(50);
  }
  run.join();
  return result;
}

// With the shipped settings (messages on) Vantor tells its result in a message box titled
// with its name, and ends when it is answered; Zobrin tells a failed run the same way.
TEST_F(ProgramsEndToEndTest, TheResultIsToldInAMessageBox) {
  const fs::path install = dir_.path() / "install";
  const fs::path vantor = CopyProgramTo(ProgramPath("Vantor").string(), install);
  const fs::path zobrin = CopyProgramTo(ProgramPath("Zobrin").string(), install);
  fs::copy_file(kExamples / "Vantor.ini", install / "Vantor.ini");
  fs::copy_file(kExamples / "Zobrin.ini", install / "Zobrin.ini");
  fs::copy_file(kExamples / "sample.csv", dir_.path() / "sample.csv");

  std::vector<SeenWindow> seen;
  ProgramResult result = RunAnsweringWindows(vantor, {dir_.File("sample.csv")}, dir_.path(), &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "#32770");
  EXPECT_EQ(seen[0].caption, "Meridol");
  // The sample's numbers of more than 3 decimals are told in the box's detail.
  EXPECT_TRUE(seen[0].text.starts_with("変換成功！！\n\n")) << seen[0].text;
  EXPECT_NE(seen[0].text.find("sample.csv: 小数第 4 位より下のある値を小数 3 桁に丸めました"),
            std::string::npos)
      << seen[0].text;
  EXPECT_EQ(ReadBytes(dir_.path() / "sample.Xyz"), ReadBytes(kExpected / "sample.Xyz"));

  // A code that names no line type: the run fails, says so, and writes nothing.
  WriteBytes(dir_.path() / "bad.Xyz", ReadBytes(kExpected / "sample.Xyz").replace(76, 2, "XY"));
  seen.clear();
  result = RunAnsweringWindows(zobrin, {dir_.File("bad.Xyz")}, dir_.path(), &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "#32770");
  EXPECT_EQ(seen[0].caption, "Kestrano");
  EXPECT_TRUE(seen[0].text.starts_with("変換できません！！")) << seen[0].text;
  EXPECT_FALSE(fs::exists(dir_.path() / "bad.txt"));
}

// With messages on, several files dropped onto Vantor.exe are told in one summary box.
TEST_F(ProgramsEndToEndTest, SeveralDroppedFilesAreToldInOneSummary) {
  const fs::path install = dir_.path() / "install";
  const fs::path vantor = CopyProgramTo(ProgramPath("Vantor").string(), install);
  fs::copy_file(kExamples / "Vantor.ini", install / "Vantor.ini");
  fs::copy_file(kExamples / "sample.csv", dir_.path() / Utf8Path("杭 1.csv"));
  fs::copy_file(kExamples / "sample.csv", dir_.path() / Utf8Path("杭 2.csv"));

  std::vector<SeenWindow> seen;
  const ProgramResult result = RunAnsweringWindows(
      vantor, {dir_.File("杭 1.csv"), dir_.File("杭 2.csv")}, dir_.path(), &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Meridol");
  EXPECT_TRUE(
      seen[0].text.starts_with("2 件のファイルのうち 2 件を変換しました。\n杭 1.csv: "
                               "変換成功！！\n杭 2.csv: 変換成功！！\n\n"))
      << seen[0].text;
  // Then the warning of each file.
  EXPECT_NE(seen[0].text.find("杭 2.csv: 小数第 4 位より下のある値を小数 3 桁に丸めました"),
            std::string::npos)
      << seen[0].text;
  EXPECT_EQ(ReadBytes(dir_.path() / Utf8Path("杭 2.Xyz")), ReadBytes(kExpected / "sample.Xyz"));
}

// In link mode a file dropped onto Zobrin.exe is not converted and the link file stays as
// it was: a message box says why and how to switch, and the exit code is 1. A start
// without a file (a double-click) converts the link file as the batch's start does.
TEST_F(ProgramsEndToEndTest, LinkModeRefusesADroppedFileAndConvertsOnADoubleClick) {
  const fs::path install = dir_.path() / "install";
  const fs::path zobrin = CopyProgramTo(ProgramPath("Zobrin").string(), install);
  const fs::path jw_cad = dir_.path() / "JWW";
  fs::create_directories(jw_cad);
  ZobrinSettings settings = ShippedZobrinSettings();
  settings.message_switch = "0";
  settings.pfox_mode = 3;
  settings.jw_cad_path = jw_cad.string();
  settings.link_file_path = (dir_.path() / "IN.TXT").string();
  ASSERT_TRUE(SaveZobrinSettings((install / "Zobrin.ini").string(), settings).ok());
  fs::copy_file(kExpected / "sample.Xyz", dir_.path() / "IN.TXT");
  fs::copy_file(kExpected / "sample.Xyz", dir_.path() / "drop.Xyz");

  std::vector<SeenWindow> seen;
  ProgramResult result = RunAnsweringWindows(zobrin, {dir_.File("drop.Xyz")}, install, &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Kestrano");
  EXPECT_TRUE(seen[0].text.starts_with("PfOX連携モードでは、P_UtilW の入力ファイル"))
      << seen[0].text;
  EXPECT_NE(result.err.find("PfOX連携モードでは P_UtilW の入力ファイル"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadBytes(dir_.path() / "IN.TXT"), ReadBytes(kExpected / "sample.Xyz"));
  EXPECT_FALSE(fs::exists(dir_.path() / "drop.txt"));
  EXPECT_TRUE(ListFolder(jw_cad).empty());

  seen.clear();
  result = RunAnsweringWindows(zobrin, {}, install, &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(seen.empty());  // link mode shows nothing
  EXPECT_EQ(ReadBytes(dir_.path() / "IN.TXT"), ReadBytes(kExpected / "sample.txt"));
}

// SetZobrin opens on its settings window, and its close box ends the program.
TEST_F(ProgramsEndToEndTest, SetZobrinOpensItsSettingsWindowAndEndsWhenClosed) {
  const fs::path install = dir_.path() / "install";
  const fs::path set_zobrin = CopyProgramTo(ProgramPath("SetZobrin").string(), install);
  ZobrinSettings settings = ShippedZobrinSettings();
  settings.jw_cad_path = (dir_.path() / "JWW").string();
  settings.p_util_w_path = (dir_.path() / "P_UtilW").string();
  ASSERT_TRUE(SaveZobrinSettings((install / "Zobrin.ini").string(), settings).ok());

  std::vector<SeenWindow> seen;
  const ProgramResult result = RunAnsweringWindows(set_zobrin, {}, install, &seen);
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Kestrano 環境設定（その１）");
}

// SetZobrin saves by clicks on its settings window: link mode, then Save. The four files
// are written (Zobrin.ini, and JW-CAD's and P_UtilW's files in the folders it names), the
// dialog closes and the launcher follows; its close box ends the program.
TEST_F(ProgramsEndToEndTest, SetZobrinSavesTheFourFilesByClicks) {
  SettingsFixture fixture;
  const fs::path set_zobrin =
      CopyProgramTo(ProgramPath("SetZobrin").string(), fixture.dir().path());
  // P_UtilW's folder holds no Zobrin.exe: the batch starts the one beside SetZobrin.exe.
  CopyProgramTo(ProgramPath("Zobrin").string(), fixture.dir().path());
  const std::string jwf = fixture.Read("jw1/Jw_win.jwf");

  const auto control = [](HWND window, std::string_view name) {
    return GetDlgItem(window, ControlIdOf(ZobrinSettingsForm(), name));
  };
  std::vector<SeenWindow> seen;
  const ProgramResult result = RunAnsweringWindows(
      set_zobrin, {}, fixture.dir().path(), &seen, [&](HWND window, const SeenWindow& shown) {
        if (shown.caption != ZobrinSettingsForm().caption) return false;
        PostMessageW(control(window, "optPfoxSw_3"), BM_CLICK, 0, 0);
        PostMessageW(control(window, "cmdSave"), BM_CLICK, 0, 0);
        return true;
      });
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, "Kestrano 環境設定（その１）");
  EXPECT_EQ(seen[1].caption, "Kestrano");

  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(fixture.ini_path(), &saved).ok());
  EXPECT_EQ(saved.pfox_mode, 3);
  EXPECT_EQ(fixture.Read("pu1/XYZ_IN.BAT"),
            CrLfLines({"@echo off", "cd C:\\P_UtilW",
                       "\"" + (fixture.dir().path() / "Zobrin.exe").string() + "\"",
                       "P_UtilW.exe /in %1", "exit"}));
  // The layer names, rewritten from what the dialog read: the same bytes. P_UtilW's
  // switches keep their values, each key line written in full.
  EXPECT_EQ(fixture.Read("jw1/Jw_win.jwf"), jwf);
  EXPECT_EQ(fixture.Read("pu1/S_Util.cfg"), CfgFirstWritten("1", "2", "A", "1", "0", "1"));
  EXPECT_EQ(ListFolder(fixture.dir().path() / "pu1"),
            (std::vector<std::string>{"S_Util.cfg", "XYZ_IN.BAT"}));
}

// The zip unpacked into a folder of its own and SetZobrin run from there: link mode saved
// by clicks puts the full path of the Zobrin.exe beside SetZobrin.exe into P_UtilW's batch,
// and the batch, run in P_UtilW's folder, converts the input file with the Zobrin.ini that
// was saved. With Zobrin.exe copied into P_UtilW's folder, a Save writes "Zobrin" again.
TEST_F(ProgramsEndToEndTest, LinkModeSavedOutsideTheBatchFolderIsFoundByTheBatch) {
  SettingsFixture fixture;
  const fs::path unpacked = fixture.dir().path() / Utf8Path("ツール 一式");
  const fs::path p_util_w = fixture.dir().path() / "pu1";
  const fs::path set_zobrin = CopyProgramTo(ProgramPath("SetZobrin").string(), unpacked);
  const fs::path zobrin = CopyProgramTo(ProgramPath("Zobrin").string(), unpacked);
  fs::rename(fixture.ini_path(), unpacked / "Zobrin.ini");
  std::string cfg = fixture.Read("pu1/S_Util.cfg");
  cfg.replace(cfg.find("C:\\P_UtilW\\DATA\\IN.TXT"), 22, (p_util_w / "IN.TXT").string());
  WriteBytes(p_util_w / "S_Util.cfg", cfg);
  WriteBytes(p_util_w / "XYZ_IN.BAT",
             CrLfLines({"@echo off", "cd /d " + p_util_w.string(), "exit"}));
  fs::copy_file(kExpected / "sample.Xyz", p_util_w / "IN.TXT");

  const auto control = [](HWND window, std::string_view name) {
    return GetDlgItem(window, ControlIdOf(ZobrinSettingsForm(), name));
  };
  const auto save_link_mode = [&]() {
    std::vector<SeenWindow> seen;
    const ProgramResult result = RunAnsweringWindows(
        set_zobrin, {}, unpacked, &seen, [&](HWND window, const SeenWindow& shown) {
          if (shown.caption != ZobrinSettingsForm().caption) return false;
          PostMessageW(control(window, "optPfoxSw_3"), BM_CLICK, 0, 0);
          PostMessageW(control(window, "cmdSave"), BM_CLICK, 0, 0);
          return true;
        });
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    ASSERT_EQ(seen.size(), 2u) << (seen.size() > 1 ? seen[1].text : "");
    EXPECT_EQ(seen[1].caption, "Kestrano");  // the launcher follows the Save
  };
  save_link_mode();
  std::string line3;
  ASSERT_TRUE(Utf8ToCp932("\"" + zobrin.string() + "\"", &line3).ok());
  EXPECT_EQ(ReadBytes(p_util_w / "XYZ_IN.BAT"),
            CrLfLines({"@echo off", "cd /d " + p_util_w.string(), line3, "exit"}));

  // P_UtilW runs its batch.
  const ProgramResult batch =
      RunProgram("C:\\windows\\system32\\cmd.exe", {"/c", (p_util_w / "XYZ_IN.BAT").string()},
                 dir_.path(), kUserStart, kTimeout);
  ASSERT_FALSE(batch.timed_out);
  EXPECT_EQ(batch.exit_code, 0) << batch.out << batch.err;
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings((unpacked / "Zobrin.ini").string(), &saved).ok());
  std::string expected;
  ASSERT_TRUE(BuildZobrinText(ReadBytes(kExpected / "sample.Xyz"), "IN.TXT", true,
                              saved.line_type_layers, &expected)
                  .ok());
  EXPECT_EQ(ReadBytes(p_util_w / "IN.TXT"), expected);
  EXPECT_EQ(ListFolder(p_util_w), (std::vector<std::string>{"IN.TXT", "S_Util.cfg", "XYZ_IN.BAT"}));

  // Zobrin.exe put into P_UtilW's folder: the batch starts it by name again.
  fs::copy_file(zobrin, p_util_w / "Zobrin.exe");
  save_link_mode();
  EXPECT_EQ(ReadBytes(p_util_w / "XYZ_IN.BAT"),
            CrLfLines({"@echo off", "cd /d " + p_util_w.string(), "Zobrin", "exit"}));
}
#endif

}  // namespace
}  // namespace survey::testing
