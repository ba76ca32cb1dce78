// Tests of the Zobrin and SetZobrin programs as a user starts them: exit codes, the
// standard error line, files written or left alone, and no need for a display.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "support/cp932_text.h"
#include "support/run_program.h"
#include "support/test_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::CrLfLines;
using ::survey::testing::ListFolder;
using ::survey::testing::ProgramResult;
using ::survey::testing::ReadBytes;
using ::survey::testing::RunProgram;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// No window system at all: the programs must not need one.
const std::vector<std::string>& kNoDisplay = testing::kNoDisplayEnvironment;

// Full path of a built program (an absolute path is used as it stands by RunProgram).
std::string Program(const std::string& name) { return testing::ProgramPath(name).string(); }

// The user's settings folder below `config_home`, as the variable that names it is set.
std::string UserFolderEntry(const fs::path& config_home) {
  return std::string(testing::kUserSettingsVariable) + "=" + config_home.string();
}

std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, &out).ok());
  return out;
}

std::string PointLine(const std::string& name, const std::string& code) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad(name, 16) + right("-12.5") + right("30.25") + right("1") + pad(code, 20) +
         pad(Cp932("備考"), 20);
}

// The line Zobrin writes when no Zobrin.ini is found, in the working folder, in
// `program_folder` or in the user's settings folder under `config_home`. SetZobrin's
// line is the same.
std::string NotFoundLine(const fs::path& config_home, const std::string& program_folder) {
  return "Zobrin: Zobrin.ini: ファイルが見つかりません（探した場所: 作業フォルダー、プログラムの"
         "フォルダー " +
         fs::canonical(program_folder).string() + "、ユーザーの設定フォルダー " +
         (config_home / "survey-tools").string() +
         "）。配布の Zobrin.ini を作業フォルダーかプログラムのフォルダーに置いてください\n";
}

class ZobrinProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Program("Zobrin"))) GTEST_SKIP() << "Zobrin is not built";
    rows_ = {PointLine(Cp932("点1"), "0100"), PointLine(Cp932("杭1"), "3101"),
             PointLine(Cp932("杭2"), "3101"), PointLine("P4", "0500")};
    converted_ = CrLfLines({rows_[0], "SOL 5", rows_[1], rows_[2], "EOL", rows_[3]});
  }

  ZobrinSettings Settings(int16_t mode, const std::string& message_switch) {
    ZobrinSettings s;
    s.jw_cad_path = dir_.path().string();
    s.p_util_w_path = "C:\\P_UtilW";
    s.message_switch = message_switch;
    s.pfox_mode = mode;
    s.layer_group_no = "0";
    s.line_type_layers[31] = "5";
    s.link_file_path = dir_.File("IN.TXT");
    return s;
  }

  void WriteSettings(const ZobrinSettings& s) {
    ASSERT_TRUE(SaveZobrinSettings(dir_.File("Zobrin.ini"), s).ok());
  }

  ProgramResult Run(const std::vector<std::string>& args,
                    const std::vector<std::string>& env = kNoDisplay,
                    const std::string& program = "Zobrin") {
    std::vector<std::string> with_config = env;
    with_config.push_back(UserFolderEntry(config_home_.path()));
    return RunProgram(Program(program), args, dir_.path(), with_config);
  }

  std::string NotFound(const std::string& program_folder = SURVEY_BIN_DIR) const {
    return NotFoundLine(config_home_.path(), program_folder);
  }

  TempDir dir_;
  TempDir config_home_;  // the user's settings folder is survey-tools in here
  std::vector<std::string> rows_;
  std::string converted_;
};

TEST_F(ZobrinProgramTest, ConvertsWithoutADisplay) {
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("my points.Xyz"), CrLfLines(rows_));
  // The arguments together are one path; surrounding quotes are removed.
  const ProgramResult result = Run({"\"" + dir_.File("my"), "points.Xyz\""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("my points.txt")), converted_);
  EXPECT_EQ(ListFolder(dir_.path()),
            (std::vector<std::string>{"Zobrin.ini", "my points.Xyz", "my points.txt"}));
}

TEST_F(ZobrinProgramTest, AnEarlierOutputIsKeptAsBakButALinkFileIsReplaced) {
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  WriteBytes(dir_.File("a.txt"), "earlier text\r\n");
  const ProgramResult result = Run({"a.Xyz"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "Zobrin: 以前の a.txt は a.txt.bak に残しました。\n");
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), converted_);
  EXPECT_EQ(ReadBytes(dir_.File("a.txt.bak")), "earlier text\r\n");

  // Link mode converts the link file in place: that is its job, so no copy is kept.
  WriteSettings(Settings(3, "1"));
  WriteBytes(dir_.File("IN.TXT"), CrLfLines(rows_));
  const ProgramResult link = Run({});
  EXPECT_EQ(link.exit_code, 0) << link.err;
  EXPECT_EQ(link.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), converted_);
  EXPECT_EQ(ListFolder(dir_.path()),
            (std::vector<std::string>{"IN.TXT", "Zobrin.ini", "a.Xyz", "a.txt", "a.txt.bak"}));
}

// A file that is no point file, as a drop onto the program's icon gives it, is named for what
// it looks like, with the way to a point file: Vantor first. Nothing is written.
TEST_F(ZobrinProgramTest, AFileThatIsNoPointFileIsSentToVantor) {
  WriteSettings(Settings(1, "1"));
  const struct {
    const char* file;
    std::string bytes;
    const char* looks_like;
  } kCases[] = {
      {"field.csv", testing::Sj("点名,X,Y,Z\r\nP1,-12.5,2,3\r\n"), "CSV ファイル（コンマ区切り）"},
      {"field.sim", "G00,01,genba,\r\nA01,1,P1,-12.5,2,3,\r\n", "SIMA ファイル"},
      {"field.txt", "P1\t-12.5\t2\t3\r\n", "タブ区切りのファイル"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    WriteBytes(dir_.File(c.file), c.bytes);
    const ProgramResult result = Run({c.file});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, std::string("Zobrin: ") + c.file +
                              ": 1 行目: 座標ファイル（.Xyz、1 行 116 バイトの固定幅）ではなく、" +
                              c.looks_like +
                              "のようです。Vantor で座標ファイル（.Xyz）に変換してから使ってくださ"
                              "い\n");
    std::filesystem::remove(dir_.File(c.file));
    EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
  }
}

TEST_F(ZobrinProgramTest, MessagesOnNeverWaitWhereNoOneCanSeeThem) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows always has a display";
#endif
  WriteSettings(Settings(0, "0"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  for (const auto& env :
       {std::vector<std::string>{}, kNoDisplay,
        std::vector<std::string>{"QT_QPA_PLATFORM=minimal", "DISPLAY"},
        // A display that cannot be reached.
        std::vector<std::string>{"QT_QPA_PLATFORM", "DISPLAY=:65001", "WAYLAND_DISPLAY"}}) {
    const ProgramResult result = Run({"a.Xyz"}, env);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), CrLfLines(rows_));
  }
}

TEST_F(ZobrinProgramTest, AFailedRunExitsWithOneAndOneLineAndWritesNothing) {
  WriteSettings(Settings(1, "0"));
  std::vector<std::string> bad = rows_;
  bad[2] = PointLine("P", "XY01");
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(bad));
  const ProgramResult result = Run({dir_.File("a.Xyz")}, {});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "Zobrin: " + dir_.File("a.Xyz") +
                ": 3 行目: 点種 \"XY01\" が結線番号（先頭 2 文字の数字）で始まっていません\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));

  const ProgramResult missing = Run({"nothing.Xyz"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "Zobrin: nothing.Xyz: 開けません: ファイルまたはフォルダーがありません\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));
}

TEST_F(ZobrinProgramTest, WithoutUsableSettingsExitsWithTwoAndCreatesNothing) {
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  ProgramResult result = Run({"a.Xyz"}, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, NotFound());
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"a.Xyz"});

  const std::string short_file = CrLfLines({"****", "Kestrano"});
  WriteBytes(dir_.File("Zobrin.ini"), short_file);
  result = Run({"a.Xyz"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Zobrin: Zobrin.ini: ファイルが 2 行で終わっています（114 行が必要です）。配布の "
            "Zobrin.ini をもとに作り直してください\n");
  EXPECT_EQ(ReadBytes(dir_.File("Zobrin.ini")), short_file);
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));
}

// Without an input Zobrin shows its launcher; where no display is reachable it says
// what it expects and why no launcher came, and ends.
TEST_F(ZobrinProgramTest, WithoutAnInputOrADisplaySaysWhatItExpects) {
  WriteSettings(Settings(1, "0"));
  ProgramResult result = Run({});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Zobrin: 変換する座標ファイルが指定されていません。起動画面を表示できません: "
            "画面を表示できる環境ではありません\n");
  result = Run({"  "});
  EXPECT_EQ(result.exit_code, 2);

  ZobrinSettings link = Settings(3, "0");
  link.link_file_path = "";
  WriteSettings(link);
  result = Run({});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(
      result.err,
      "Zobrin: 変換する座標ファイルが指定されていません（Zobrin.ini の PfOX連携ファイルのパスが"
      "空です。SetZobrin で設定してください）。起動画面を表示できません: "
      "画面を表示できる環境ではありません\n");
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
}

// A display that is named but cannot be reached: the launcher is not waited for.
TEST_F(ZobrinProgramTest, WithADisplayThatCannotBeReachedTheLauncherIsNotWaitedFor) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows always has a display";
#endif
  WriteSettings(Settings(1, "0"));
  for (const char* program : {"Zobrin", "SetZobrin"}) {
    SCOPED_TRACE(program);
    const ProgramResult result = RunProgram(
        Program(program), {}, dir_.path(), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"},
        std::chrono::seconds(60));
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.err.find("表示できません: 画面を開けません"), std::string::npos) << result.err;
    EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
  }
}

// A conversion with messages off loads neither the window module nor Qt; a message
// that may be seen (a display is named) loads both, which shows the check works.
TEST_F(ZobrinProgramTest, AConversionLoadsNoWindowLibraries) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows program carries its windows inside";
#endif
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  struct Case {
    ZobrinSettings settings;
    std::vector<std::string> env;
    bool loads_windows;
  };
  const std::vector<Case> cases = {
      {Settings(1, "1"), kNoDisplay, false},
      {Settings(1, "1"), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"}, false},
      {Settings(1, "0"), kNoDisplay, false},
      {Settings(1, "0"), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.message_switch + " " + c.env.back());
    WriteSettings(c.settings);
    std::string loaded;
    const ProgramResult result = testing::RunProgramTracingLibraries(Program("Zobrin"), {"a.Xyz"},
                                                                     dir_.path(), c.env, &loaded);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), converted_);
    if (loaded.find("libc.so") == std::string::npos) {
      GTEST_SKIP() << "the dynamic loader does not report what it loads here";
    }
    EXPECT_EQ(loaded.find("zobrin_windows") != std::string::npos, c.loads_windows);
    EXPECT_EQ(loaded.find("libQt6") != std::string::npos, c.loads_windows);
  }
}

TEST_F(ZobrinProgramTest, LinkModeConvertsTheLinkFileInPlace) {
  TempDir jw;
  ZobrinSettings s = Settings(3, "0");
  s.jw_cad_path = jw.path().string();
  WriteSettings(s);
  WriteBytes(dir_.File("IN.TXT"), CrLfLines(rows_));
  // Started without a file, as P_UtilW's batch starts it (or by a double-click).
  const ProgramResult result = Run({});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), converted_);
  EXPECT_TRUE(ListFolder(jw.path()).empty());
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"IN.TXT", "Zobrin.ini"}));

  // A failed link run leaves the link file as it was; no message is waited for.
  const std::string bad = CrLfLines({rows_[0], PointLine("P", "")});
  WriteBytes(dir_.File("IN.TXT"), bad);
  const ProgramResult failed = Run({});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), bad);
  EXPECT_TRUE(ListFolder(jw.path()).empty());
}

// A file dropped onto Zobrin in link mode is not converted, and neither is the link file:
// Zobrin says why and how to switch, and ends with 1.
TEST_F(ZobrinProgramTest, LinkModeRefusesAFileOnTheCommandLine) {
  TempDir jw;
  ZobrinSettings s = Settings(2, "1");
  s.jw_cad_path = jw.path().string();
  WriteSettings(s);
  const std::string link = CrLfLines(rows_);
  WriteBytes(dir_.File("IN.TXT"), link);
  WriteBytes(dir_.File("drop.Xyz"), CrLfLines(rows_));
  const std::vector<std::string> before = ListFolder(dir_.path());
  std::vector<std::string> envs = {"1"};
#ifndef _WIN32
  envs.push_back("0");  // messages on, with no display to show them: nothing waits
#endif
  for (const std::string& message_switch : envs) {
    s.message_switch = message_switch;
    WriteSettings(s);
    const ProgramResult result = Run({dir_.File("drop.Xyz")});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_EQ(result.err.rfind("Zobrin: " + dir_.File("drop.Xyz") +
                                   ": PfOX連携モードでは P_UtilW の入力ファイル（" +
                                   dir_.File("IN.TXT") + "）だけを",
                               0),
              0u)
        << result.err;
    EXPECT_NE(result.err.find("「単独使用・結線なし」か「単独使用・結線あり」を選んで保存"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), link);
    EXPECT_EQ(ListFolder(dir_.path()), before);
    EXPECT_TRUE(ListFolder(jw.path()).empty());
  }
}

// SetZobrin starts on its settings dialog whatever its command line holds: without a
// display it converts nothing and says why.
TEST_F(ZobrinProgramTest, SetZobrinShowsItsSettingsDialogOrSaysWhyNot) {
  if (!fs::exists(Program("SetZobrin"))) GTEST_SKIP() << "SetZobrin is not built";
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  ProgramResult result = Run({"a.Xyz"}, kNoDisplay, "SetZobrin");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: 設定画面を表示できません: 画面を表示できる環境ではありません\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));

  fs::remove(dir_.path() / "Zobrin.ini");
  result = Run({}, kNoDisplay, "SetZobrin");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, NotFound());
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"a.Xyz"});
}

// An installation keeps Zobrin.ini beside the program (P_UtilW's batch starts Zobrin in
// its own folder): it is used from any working folder, and one in the working folder
// comes first. Nothing else is created beside it.
TEST_F(ZobrinProgramTest, UsesTheSettingsBesideTheProgramFromAnotherFolder) {
  const fs::path install = dir_.path() / "install";
  const fs::path work = dir_.path() / "work";
  const fs::path zobrin = testing::CopyProgramTo(Program("Zobrin"), install);
  fs::create_directories(work);
  ZobrinSettings beside = Settings(1, "1");
  ASSERT_TRUE(SaveZobrinSettings((install / "Zobrin.ini").string(), beside).ok());
  WriteBytes(work / "a.Xyz", CrLfLines(rows_));

  ProgramResult result = RunProgram(zobrin.string(), {"a.Xyz"}, work, kNoDisplay);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(work / "a.txt"), converted_);
  EXPECT_EQ(ListFolder(install),
            (std::vector<std::string>{zobrin.filename().string(), "Zobrin.ini"}));

  // Zobrin.ini in the working folder wins: mode 0 copies the lines without markers.
  ASSERT_TRUE(SaveZobrinSettings((work / "Zobrin.ini").string(), Settings(0, "1")).ok());
  result = RunProgram(zobrin.string(), {"a.Xyz"}, work, kNoDisplay);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadBytes(work / "a.txt"), CrLfLines(rows_));

  // No folder holds one and no template lies beside the program: the reason names every
  // place looked in, and nothing is created.
  fs::remove(work / "Zobrin.ini");
  fs::remove(install / "Zobrin.ini");
  std::vector<std::string> env = kNoDisplay;
  env.push_back(UserFolderEntry(config_home_.path()));
  result = RunProgram(zobrin.string(), {"a.Xyz"}, work, env);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, NotFound(install.string()));
  EXPECT_TRUE(ListFolder(config_home_.path()).empty());
}

// Installed as the package installs it, started where no settings file lies (a desktop
// start in the home folder): the shipped template is copied into the user's settings
// folder, said once, and used; later starts use that copy without a word.
TEST_F(ZobrinProgramTest, AFirstStartCopiesTheShippedTemplateIntoTheUsersFolder) {
  const fs::path usr = dir_.path() / "root" / "usr";
  const fs::path zobrin = testing::CopyProgramTo(Program("Zobrin"), usr / "bin");
  const fs::path shipped = usr / "share" / "survey-tools" / "Zobrin.ini";
  fs::create_directories(shipped.parent_path());
  ASSERT_TRUE(SaveZobrinSettings(shipped.string(), Settings(1, "1")).ok());
  const fs::path home = dir_.path() / "home";
  fs::create_directories(home);
  WriteBytes(home / "a.Xyz", CrLfLines(rows_));
#ifdef _WIN32
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                        "APPDATA=" + (home / "AppData").string()};
  const fs::path copy = home / "AppData" / "survey-tools" / "Zobrin.ini";
#else
  const std::vector<std::string> env = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                        "XDG_CONFIG_HOME", "HOME=" + home.string()};
  const fs::path copy = home / ".config" / "survey-tools" / "Zobrin.ini";
#endif

  ProgramResult result = RunProgram(zobrin.string(), {"a.Xyz"}, home, env);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "Zobrin: Zobrin.ini がなかったため、配布のひな形 " + shipped.string() +
                            " を " + copy.string() +
                            " に写しました。設定はこのファイルに保存されます\n");
  EXPECT_EQ(ReadBytes(copy), ReadBytes(shipped));
  EXPECT_EQ(ReadBytes(home / "a.txt"), converted_);

  result = RunProgram(zobrin.string(), {"a.Xyz"}, home, env);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ListFolder(copy.parent_path()), std::vector<std::string>{"Zobrin.ini"});
}

// Codes that a spreadsheet cut (0501 saved as 501) convert as they are, with one
// warning line naming the lines and codes; the exit code stays 0.
TEST_F(ZobrinProgramTest, WarnsAboutCodesThatLookCutByASpreadsheet) {
  WriteSettings(Settings(1, "1"));
  std::vector<std::string> rows = rows_;
  rows[0] = PointLine("P1", "501");
  rows[3] = PointLine("P4", " 7");
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows));
  const ProgramResult result = Run({"a.Xyz"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err,
            "Zobrin: a.Xyz: 点種が 1～3 桁の数字だけです（1 行目 \"501\"、4 行目 \"7\"）。"
            "表計算ソフトで先頭の 0 が落ちた可能性があります（0501 が 501 になる等）。"
            "そのまま変換しましたので、点種を確かめ、元のデータは点種の列を文字列にして保存し直して"
            "ください\n");
  // 501 reads as line type 50: a polyline of its own, as before.
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")),
            CrLfLines({"SOL", rows[0], "EOL", "SOL 5", rows[1], rows[2], "EOL", rows[3]}));
}

}  // namespace
}  // namespace survey
