// Tests of the Vantor program as a user starts it: exit codes, standard error, the
// command line, Vantor.ini from the working directory, and the shipped examples.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "support/run_program.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = SURVEY_EXAMPLES_DIR;

// No window system at all: a run must not need one.
const std::vector<std::string>& kNoDisplay = kNoDisplayEnvironment;

std::string Program() { return ProgramPath("Vantor").string(); }

class VantorProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Program())) {
      GTEST_SKIP() << "Vantor is not built";
    }
    SaveSettings(QuietSettings());
  }
  void SaveSettings(const VantorSettings& settings) {
    ASSERT_TRUE(SaveVantorSettings(dir_.File("Vantor.ini"), settings).ok());
  }
  ProgramResult Vantor(const std::vector<std::string>& args) {
    return RunProgram(Program(), args, dir_.path(), kNoDisplay);
  }
  std::vector<std::string> Files() const { return ListFolder(dir_.path()); }
  // A file in the folder by its UTF-8 name (on Windows a plain string would be read in the
  // ANSI code page).
  fs::path Path(std::string_view utf8) const {
    return dir_.path() / fs::path(std::u8string(utf8.begin(), utf8.end()));
  }

  TempDir dir_;
};

// Standard error holds exactly one line, beginning with "Vantor: ".
void ExpectOneReasonLine(const ProgramResult& result, std::string_view part) {
  EXPECT_TRUE(result.err.starts_with("Vantor: ")) << result.err;
  EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
  EXPECT_TRUE(result.err.ends_with("\n")) << result.err;
  EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
}

TEST_F(VantorProgramTest, ConvertsTheFileNamedOnTheCommandLine) {
  WriteBytes(dir_.File("data.csv"), Sj("杭1,1,2,3,3101,備考") + "\r\n");
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ReadBytes(dir_.File("data.Xyz")),
            Cat({Sj("杭1"), Spaces(13), Spaces(19), "1", Spaces(19), "2", Spaces(19), "3", "3101",
                 Spaces(16), Sj("備考"), Spaces(16), "\r\n"}));
}

TEST_F(VantorProgramTest, AnEarlierFileOfTheOutputsNameIsKeptAsBak) {
  // The field CSV beside a point file of the same name: converting the point file back
  // would replace the field data with a copy that lost the extra column.
  const std::string field = Sj("杭1,1,2,3,3101,備考,現場メモ") + "\r\n";
  WriteBytes(Path("現場.csv"), field);
  WriteBytes(Path("現場.Xyz"),
             Cat({Sj("杭1"), Spaces(13), Spaces(19), "1", Spaces(19), "2", Spaces(19), "3", "3101",
                  Spaces(16), Sj("備考"), Spaces(16), "\r\n"}));
  const ProgramResult result = Vantor({"現場.Xyz"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadBytes(Path("現場.csv")), Sj("杭1,1,2,3,3101,備考") + "\r\n");
  EXPECT_EQ(ReadBytes(Path("現場.csv.bak")), field);
  ExpectOneReasonLine(result, "現場.csv.bak に残しました");

  // Converting again gives the same bytes: the copy of the field data stays as it is.
  const ProgramResult again = Vantor({"現場.Xyz"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(ReadBytes(Path("現場.csv.bak")), field);
}

TEST_F(VantorProgramTest, CodesThatLookCutBySpreadsheetConvertWithAWarning) {
  // 0501 and 0012 saved by a spreadsheet as 501 and 12; 3101 and 杭 are whole codes.
  WriteBytes(dir_.File("cut.csv"), CrLfLines({"P1,1,2,3,501,r", "P2,1,2,3,3101,r",
                                              Sj("P3,1,2,3,杭,r"), "P4,1,2,3, 12 ,r"}));
  const ProgramResult result = Vantor({"cut.csv"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Each kind of warning is one line: the cut codes, and the code Zobrin cannot read.
  EXPECT_EQ(CountLinesIn(result.err), 2) << result.err;
  EXPECT_NE(result.err.find("Vantor: cut.csv: 点種が 1～3 桁の数字だけです（1 行目 \"501\"、4 行目 "
                            "\"12\"）"),
            std::string::npos)
      << result.err;
  EXPECT_NE(
      result.err.find("Vantor: cut.csv: 点種が結線番号（先頭 2 文字の数字）で始まっていません。"
                      "このままでは Zobrin がこの座標ファイルを変換できません（3 行目 \"杭\"）"),
      std::string::npos)
      << result.err;
  const std::string points = ReadBytes(dir_.File("cut.Xyz"));
  const std::vector<std::string_view> lines = SplitLines(points);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(76, 20), "501" + Spaces(17));  // converted as it stands
}

TEST_F(VantorProgramTest, ADoubleQuoteInACellAsASpreadsheetSavesIt) {
  // A remark 杭"A", saved by a spreadsheet program as "杭""A""".
  WriteBytes(dir_.File("q.csv"), Sj("P1,1,2,3,3101,\"杭\"\"A\"\"\"") + "\r\n");
  const ProgramResult result = Vantor({"q.csv"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string points = ReadBytes(dir_.File("q.Xyz"));
  ASSERT_EQ(points.size(), 118u);
  EXPECT_EQ(points.substr(96, 20), Sj("杭\"A\"") + Spaces(15));
}

TEST_F(VantorProgramTest, APathWithSpacesInQuotesOrSplitIntoArguments) {
  WriteBytes(dir_.File("my data.csv"), "P,1,2,3,c,r\r\n");
  ProgramResult result = Vantor({"\"" + dir_.File("my data.csv") + "\""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::exists(dir_.path() / "my data.Xyz"));
  fs::remove(dir_.path() / "my data.Xyz");
  result = Vantor({"  my", "data.csv  "});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::exists(dir_.path() / "my data.Xyz"));
}

TEST_F(VantorProgramTest, WithoutAnInputItSaysSoAndEndsWithTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"  "},
        std::vector<std::string>{"\"\""}}) {
    const ProgramResult result = Vantor(args);
    EXPECT_EQ(result.exit_code, 2);
    ExpectOneReasonLine(result, "変換するファイルが指定されていません");
  }
}

// Without an input Vantor shows its launcher; where no display can be reached it
// says so and ends, never waiting for a window no one can see.
TEST_F(VantorProgramTest, WithoutAnInputOrAReachableDisplayTheLauncherIsNotWaitedFor) {
  ProgramResult result = Vantor({});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(
      result.err,
      "Vantor: 変換するファイルが指定されていません。Vantor <ファイル.csv | ファイル.Xyz> "
      "の形で起動してください。起動画面を表示できません: 画面を表示できる環境ではありません\n");
#ifdef _WIN32
  GTEST_SKIP() << "Windows always has a display";
#endif
  result = RunProgram(Program(), {}, dir_.path(),
                      {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"},
                      std::chrono::seconds(60));
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 2);
  ExpectOneReasonLine(result, "起動画面を表示できません: 画面を開けません");
  EXPECT_EQ(Files(), std::vector<std::string>{"Vantor.ini"});
}

// A conversion with messages off loads neither the window module nor Qt; a message
// that may be seen (a display is named) loads both, which shows the check works.
TEST_F(VantorProgramTest, AConversionLoadsNoWindowLibraries) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows program carries its windows inside";
#endif
  const std::vector<std::string> unreachable = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                                                "DISPLAY=:65001"};
  struct Case {
    const char* message_switch;
    std::vector<std::string> env;
    bool loads_windows;
  };
  const std::vector<Case> cases = {
      {"1", kNoDisplay, false},
      {"1", unreachable, false},
      {"0", kNoDisplay, false},
      {"0", unreachable, true},
  };
  WriteBytes(dir_.File("data.csv"), "P,1,2,3,3101,r\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message_switch) + " " + c.env.back());
    VantorSettings settings = QuietSettings();
    settings.message_switch = c.message_switch;
    SaveSettings(settings);
    fs::remove(dir_.path() / "data.Xyz");
    std::string loaded;
    const ProgramResult result =
        RunProgramTracingLibraries(Program(), {"data.csv"}, dir_.path(), c.env, &loaded);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File("data.Xyz")).size(), 118u);
    if (loaded.find("libc.so") == std::string::npos) {
      GTEST_SKIP() << "the dynamic loader does not report what it loads here";
    }
    EXPECT_EQ(loaded.find("vantor_windows") != std::string::npos, c.loads_windows);
    EXPECT_EQ(loaded.find("libQt6") != std::string::npos, c.loads_windows);
  }
}

TEST_F(VantorProgramTest, AMissingVantorIniIsReportedAndNeverCreated) {
  fs::remove(dir_.path() / "Vantor.ini");
  WriteBytes(dir_.File("data.csv"), "P,1,2,3,c,r\r\n");
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 2);
  ExpectOneReasonLine(result, "Vantor.ini");
  EXPECT_EQ(Files(), std::vector<std::string>{"data.csv"});
}

// An installation keeps Vantor.ini beside the program: it is used from any working
// folder when the working folder has none, and written nowhere else.
TEST_F(VantorProgramTest, UsesTheSettingsBesideTheProgramFromAnotherFolder) {
  const fs::path install = dir_.path() / "install";
  const fs::path work = dir_.path() / "work";
  const fs::path vantor = CopyProgramTo(Program(), install);
  fs::create_directories(work);
  fs::rename(dir_.path() / "Vantor.ini", install / "Vantor.ini");
  WriteBytes(work / "data.csv", "P,1,2,3,c,r\r\n");
  ProgramResult result = RunProgram(vantor.string(), {"data.csv"}, work, kNoDisplay);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::exists(work / "data.Xyz"));
  EXPECT_EQ(ListFolder(install),
            (std::vector<std::string>{vantor.filename().string(), "Vantor.ini"}));
  EXPECT_EQ(ListFolder(work), (std::vector<std::string>{"data.Xyz", "data.csv"}));

  // Nowhere, and no template: the reason names every place looked in.
  fs::remove(install / "Vantor.ini");
  TempDir config_home;
  std::vector<std::string> env = kNoDisplay;
  env.push_back(std::string(kUserSettingsVariable) + "=" + config_home.path().string());
  result = RunProgram(vantor.string(), {"data.csv"}, work, env);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Vantor: Vantor.ini: ファイルが見つかりません（探した場所: 作業フォルダー、プログラムの"
            "フォルダー " +
                fs::canonical(install).string() + "、ユーザーの設定フォルダー " +
                (config_home.path() / "survey-tools").string() +
                "）。配布の Vantor.ini を作業フォルダーかプログラムのフォルダーに置いてください\n");
}

TEST_F(VantorProgramTest, ABrokenVantorIniIsReported) {
  std::string text = FormatVantorSettings(QuietSettings());
  text.replace(text.rfind("45,"), 3, "4x,");
  WriteBytes(dir_.File("Vantor.ini"), text);
  WriteBytes(dir_.File("data.csv"), "P,1,2,3,c,r\r\n");
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 2);
  ExpectOneReasonLine(result, "Vantor.ini: 18 行目: 設定画面の左端 \"4x\"");
  EXPECT_EQ(ReadBytes(dir_.File("Vantor.ini")), text);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "data.csv"}));
}

TEST_F(VantorProgramTest, AFailedRunEndsWithOneAndItsReason) {
  VantorSettings settings = QuietSettings();
  settings.message_switch = "0";  // no display here: the box is left out, the line stays
  SaveSettings(settings);
  const ProgramResult result = Vantor({"nothing-here.csv"});
  EXPECT_EQ(result.exit_code, 1);
  ExpectOneReasonLine(result, "nothing-here.csv");
  // A path that does not exist goes to the run as it is.
  EXPECT_EQ(Files(), std::vector<std::string>{"Vantor.ini"});
}

TEST_F(VantorProgramTest, ANamingMessageEndsWithOneAndWritesNothing) {
  VantorSettings settings = QuietSettings();
  settings.naming_mode = "3";
  SaveSettings(settings);
  WriteBytes(dir_.File("data.csv"), "P,1,2,3,c,r\r\n");
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 1);
  ExpectOneReasonLine(
      result, "Vantor.ini: 7 行目（変換後のファイル名の設定）: 3は使えません（0、1、2のどれか）");
  EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "data.csv"}));
}

// A CSV saved as UTF-8 (as spreadsheet programs save "CSV UTF-8"), with or without the
// byte-order mark, with CR LF or LF, gives the point file of the same text saved as
// Shift_JIS, byte for byte: half-width katakana, NEC and IBM extension characters included.
TEST_F(VantorProgramTest, AUtf8CsvGivesThePointFileOfItsShiftJisTwin) {
  // 境界①,-12.345,23.456,1.5,ｶﾞ31,髙﨑ⅰ㈱～ / Ｐ２,1,2,3,0101,ﾃｽﾄ杭
  const std::vector<std::string> utf8 = {
      "\xE5\xA2\x83\xE7\x95\x8C\xE2\x91\xA0,-12.345,23.456,1.5,\xEF\xBD\xB6\xEF\xBE\x9E"
      "31,\xE9\xAB\x99\xEF\xA8\x91\xE2\x85\xB0\xE3\x88\xB1\xEF\xBD\x9E",
      "\xEF\xBC\xB0\xEF\xBC\x92,1,2,3,0101,\xEF\xBE\x83\xEF\xBD\xBD\xEF\xBE\x84\xE6\x9D\xAD"};
  const std::vector<std::string> shift_jis = {
      "\x8B\xAB\x8A\x45\x87\x40,-12.345,23.456,1.5,\xB6\xDE"
      "31,\xFB\xFC\xFA\xB1\xFA\x40\x87\x8A\x81\x60",
      "\x82\x6F\x82\x51,1,2,3,0101,\xC3\xBD\xC4\x8D\x59"};
  WriteBytes(dir_.File("twin.csv"), CrLfLines(shift_jis));
  ProgramResult result = Vantor({"twin.csv"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string expected = ReadBytes(dir_.File("twin.Xyz"));
  ASSERT_EQ(expected.size(), 2u * 118u);
  EXPECT_EQ(expected.substr(0, 6), shift_jis[0].substr(0, 6));
  const struct {
    const char* name;
    std::string csv;
  } kCases[] = {
      {"mark_crlf", "\xEF\xBB\xBF" + utf8[0] + "\r\n" + utf8[1] + "\r\n"},
      {"mark_lf", "\xEF\xBB\xBF" + utf8[0] + "\n" + utf8[1] + "\n"},
      {"crlf", utf8[0] + "\r\n" + utf8[1] + "\r\n"},
      {"lf_no_last_end", utf8[0] + "\n" + utf8[1]},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_.File(std::string(c.name) + ".csv"), c.csv);
    result = Vantor({std::string(c.name) + ".csv"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The code of the first point begins with katakana: the one warning.
    EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
    EXPECT_NE(result.err.find("（1 行目 \"ｶﾞ31\"）"), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(dir_.File(std::string(c.name) + ".Xyz")), expected);
  }
}

// A CSV that cannot become a point file as it stands fails with a Japanese reason on standard
// error that names the file and the line; nothing is written.
TEST_F(VantorProgramTest, ACsvThatCannotBeReadFailsNamingTheLineAndWritesNothing) {
  const struct {
    const char* name;
    std::string csv;
    std::string reason;
  } kCases[] = {
      {"a line that lost a comma",
       CrLfLines({"P1,1,2,3,3101,a", "P2,4,5,63101,b", "P3,7,8,9,3101,c"}),
       "data.csv: 2 行目: 項目が5個あります。1行目の項目は6個です。"},
      {"a character outside code page 932",
       "\xEF\xBB\xBFP1,1,2,3,3101,a\r\nP2,4,5,6,3101,\xE2\x98\x83\r\n",
       "data.csv: 2 行目 6 列目: "
       "文字「\xE2\x98\x83」（U+2603）はシフトJIS（コードページ932）で書けません"},
      {"a UTF-16 file", std::string("\xFF\xFEP\0001\0,\0", 8),
       "data.csv: UTF-16（Unicodeテキスト）で保存されたファイルは読めません。"},
      {"a header line", Sj("点名,X,Y,Z,点種,備考\r\nP1,1,2,3,3101,a\r\n"),
       "data.csv: 1 行目 2 列目（X）: 「X」は数値ではありません。見出し行なら、設定の「先頭の読み飛"
       "ばす行数」で読み飛ばすか、削除してください"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_.File("data.csv"), c.csv);
    const ProgramResult result = Vantor({"data.csv"});
    EXPECT_EQ(result.exit_code, 1);
    ExpectOneReasonLine(result, c.reason);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "data.csv"}));
  }
}

TEST_F(VantorProgramTest, TheShippedSampleBecomesAPointFileForZobrin) {
  fs::copy_file(kExamples / "sample.csv", dir_.path() / "sample.csv");
  const ProgramResult result = Vantor({"sample.csv"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string points = ReadBytes(dir_.path() / "sample.Xyz");
  const std::vector<std::string_view> lines = SplitLines(points);
  ASSERT_EQ(lines.size(), 12u);
  int polyline_points = 0;
  for (const std::string_view line : lines) {
    EXPECT_EQ(line.size(), 116u);
    if (line.substr(76, 2) == "31" || line.substr(76, 2) == "32") ++polyline_points;
  }
  EXPECT_GE(polyline_points, 6);
  EXPECT_TRUE(points.ends_with("\r\n"));
}

TEST_F(VantorProgramTest, TheShippedMenuFilesNameThePointFiles) {
  for (const char* name : {"GM.DAT", "HM.DAT"}) {
    fs::copy_file(kExamples / name, dir_.path() / name);
  }
  EXPECT_GE(CountLinesIn(ReadBytes(kExamples / "GM.DAT")), 251);
  EXPECT_GE(CountLinesIn(ReadBytes(kExamples / "HM.DAT")), 250);
  fs::copy_file(kExamples / "sample.csv", dir_.path() / "GM012.DAT");
  fs::copy_file(kExamples / "sample.csv", dir_.path() / "HM007.DAT");
  VantorSettings settings = QuietSettings();
  settings.naming_mode = "2";
  SaveSettings(settings);
  ProgramResult result = Vantor({"GM012.DAT"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  result = Vantor({"HM007.DAT"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::exists(dir_.path() / fs::path(u8"012NO.12 杭打ち.Xyz")));
  EXPECT_TRUE(fs::exists(dir_.path() / fs::path(u8"007現況測量 第7工区.Xyz")));
}

}  // namespace
}  // namespace survey::testing
