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
      "Vantor: 変換するファイルが指定されていません。Vantor <ファイル.csv | ファイル.Xyz | "
      "ファイル.sim> "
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

// The lists surveyors keep, each cut to a few lines: the reading settings make them convert,
// and the default settings fail saying what to set.
TEST_F(VantorProgramTest, ListsOfOtherShapesConvertWithTheirReadingSettings) {
  const std::string point1 = Cat({"P1", Spaces(14), Spaces(15), "-12.5", Spaces(19), "2",
                                  Spaces(19), "3", "3101", Spaces(16), Spaces(20), "\r\n"});
  const struct {
    const char* name;
    std::string csv;
    void (*set)(VantorSettings*);
    std::string default_failure;  // part of the failure with the default settings
    std::string points;           // the point file with the setting
    std::string warning;          // part of the one warning line, if any
  } kCases[] = {
      {"tab separated", "P1\t-12.5\t2\t3\t3101\r\n", [](VantorSettings* s) { s->separator = "1"; },
       "data.csv: 1 行目: 項目が1個しかありません。この行はタブで区切られているようです。Vantor "
       "の設定画面の「＜読み込み＞」で区切りを「タブ」にしてください",
       point1, ""},
      {"space separated, runs of spaces", "  P1   -12.5  2 3 3101  \r\n",
       [](VantorSettings* s) { s->separator = "2"; },
       "この行は空白で区切られているようです。Vantor の設定画面の「＜読み込み＞」で区切りを「空白」"
       "にしてください",
       point1, ""},
      {"a header line skipped", Sj("点名,X,Y,Z,点種\r\nP1,-12.5,2,3,3101\r\n"),
       [](VantorSettings* s) { s->skip_lines = "1"; },
       "data.csv: 1 行目 2 列目（X）: 「X」は数値ではありません。見出し行なら、設定の「先頭の読み"
       "飛ばす行数」で読み飛ばすか、削除してください",
       point1, ""},
      {"a list without Z", "P1,-12.5,2,,3101\r\n", [](VantorSettings* s) { s->empty_z = "1"; },
       "data.csv: 1 行目 4 列目（Z）: 値が空です。数値を入れてください（Ｚのない点は、設定の「Ｚが"
       "空なら 0 を書く」で 0 を書けます）",
       Cat({"P1", Spaces(14), Spaces(15), "-12.5", Spaces(19), "2", Spaces(19), "0", "3101",
            Spaces(16), Spaces(20), "\r\n"}),
       "data.csv: Ｚが空の点に 0 を書きました（1 行目）"},
      {"a two-column list without Z", "P1,-12.5,2\r\n",
       [](VantorSettings* s) {
         s->empty_z = "1";
         s->source_columns = {"1", "2", "3", "", "", ""};
         s->default_code = "0100";
       },
       "data.csv: Zの列（4列目）がありません。各行の項目は3個です",
       Cat({"P1", Spaces(14), Spaces(15), "-12.5", Spaces(19), "2", Spaces(19), "0", "0100",
            Spaces(16), Spaces(20), "\r\n"}),
       "data.csv: Ｚが空の点に 0 を書きました（1 行目）"},
      {"full-width digits", Sj("P1,－１２．５,＋２,3,3101\r\n"), nullptr, "", point1,
       "data.csv: X・Y・Z の全角の数字・符号・小数点を半角として読みました（1 行目 \"－１２．５\"、"
       "1 行目 \"＋２\"）"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_.File("data.Xyz"));
    WriteBytes(dir_.File("data.csv"), c.csv);
    if (!c.default_failure.empty()) {
      SaveSettings(QuietSettings());
      const ProgramResult failed = Vantor({"data.csv"});
      EXPECT_EQ(failed.exit_code, 1);
      ExpectOneReasonLine(failed, c.default_failure);
      EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "data.csv"}));
    }
    VantorSettings settings = QuietSettings();
    if (c.set != nullptr) c.set(&settings);
    SaveSettings(settings);
    const ProgramResult result = Vantor({"data.csv"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(ReadBytes(dir_.File("data.Xyz")), c.points);
    if (c.warning.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      ExpectOneReasonLine(result, c.warning);
    }
  }
}

TEST_F(VantorProgramTest, AnEmptyCodeIsTheCodeOfTheSettingOrAWarningThatZobrinWillRefuse) {
  WriteBytes(dir_.File("data.csv"), CrLfLines({"P1,1,2,3,", "P2,1,2,3,3101", "P3,1,2,3,"}));
  const ProgramResult warned = Vantor({"data.csv"});
  EXPECT_EQ(warned.exit_code, 0) << warned.err;
  ExpectOneReasonLine(warned,
                      "data.csv: 点種が結線番号（先頭 2 文字の数字）で始まっていません。このままで"
                      "は Zobrin がこの座標ファイルを変換できません（1 行目、3 行目）");
  VantorSettings settings = QuietSettings();
  settings.default_code = "0100";
  SaveSettings(settings);
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "Vantor: 以前の data.Xyz は data.Xyz.bak に残しました。\n");
  const std::string points = ReadBytes(dir_.File("data.Xyz"));
  const std::vector<std::string_view> lines = SplitLines(points);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(76, 20), "0100" + Spaces(16));
  EXPECT_EQ(lines[1].substr(76, 20), "3101" + Spaces(16));
  EXPECT_EQ(lines[2].substr(76, 20), "0100" + Spaces(16));
}

// Every failing line is told in one run, whatever its reason, and nothing is written; past 20
// lines of one reason the rest are counted.
TEST_F(VantorProgramTest, EveryFailingLineIsToldAtOnce) {
  // A mountain list in UTF-8: a character code page 932 lacks on two lines, a line short of
  // an item, a name for a number, an empty Y.
  const std::string csv = CrLfLines({
      "P1,1,2,3,3101", "P2\xF0\x9F\x97\xBB,1,2,3,3101",  // 🗻
      "P3,1,2,3,3101", "P4,1,2,3", "P5,x1,2,3,3101", "P6,1,,3,3101",
      "P7,1,2,3,\xE2\x9B\xB0",  // ⛰
  });
  WriteBytes(dir_.File("data.csv"), csv);
  VantorSettings settings = QuietSettings();
  settings.source_columns = {"1", "2", "3", "4", "5", ""};
  SaveSettings(settings);
  ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "Vantor: data.csv: 変換できない理由が 5 件あります。何も書き込んでいません\n"
            "Vantor: data.csv: 2 行目 1 列目: "
            "文字「\xF0\x9F\x97\xBB」（U+1F5FB）はシフトJIS（コードページ932）で書けません\n"
            "Vantor: data.csv: 4 行目: "
            "項目が4個あります。1行目の項目は5個です。どの行も同じ数の項目にしてください（コンマが"
            "抜けたり増えたりしていないか確かめてください）\n"
            "Vantor: data.csv: 5 行目 2 列目（X）: 「x1」は数値ではありません\n"
            "Vantor: data.csv: 6 行目 3 列目（Y）: 値が空です。数値を入れてください\n"
            "Vantor: data.csv: 7 行目 5 列目: "
            "文字「\xE2\x9B\xB0」（U+26F0）はシフトJIS（コードページ932）で書けません\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "data.csv"}));

  std::vector<std::string> lines;
  for (int i = 1; i <= 25; ++i) lines.push_back("P" + std::to_string(i) + ",x,2,3,3101");
  lines.push_back("P26,1,2");
  WriteBytes(dir_.File("data.csv"), CrLfLines(lines));
  result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 1);
  const std::vector<std::string_view> told = SplitLines(result.err);
  ASSERT_EQ(told.size(), 23u) << result.err;
  EXPECT_EQ(told[0], "Vantor: data.csv: 変換できない理由が 26 件あります。何も書き込んでいません");
  EXPECT_EQ(told[20], "Vantor: data.csv: 20 行目 2 列目（X）: 「x」は数値ではありません");
  EXPECT_TRUE(told[21].starts_with("Vantor: data.csv: 26 行目: 項目が3個あります")) << told[21];
  EXPECT_EQ(told[22], "Vantor: data.csv: ほかに「X・Y・Z が数値でない」の行が 5 行あります");
}

// A run that changes values succeeds and says every change, one warning a kind, on standard
// error and in the success message.
TEST_F(VantorProgramTest, EveryChangedValueIsWarnedAbout) {
  const std::string csv = CrLfLines({
      Sj("北海道の山の名前はとても長い,-97981.1005,2.25,3,3101,備考"),
      Sj("P2,1.0000,2,3,0100,一二三四五六七八九十一"),
      "P3,1,2,3,0100,",
      ",4,5,6,0100,",  // row 4 is named 4, the name of the next point too
      "4,7,8,9,0100,",
      "P3,1,2,3,0100,",
  });
  WriteBytes(dir_.File("data.csv"), csv);
  VantorSettings settings = QuietSettings();
  settings.message_switch = "0";
  SaveSettings(settings);
  const ProgramResult result = Vantor({"data.csv"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(
      result.err,
      "Vantor: data.csv: 小数第 4 位より下のある値を小数 3 桁に丸めました（5 ちょうどは偶数の側"
      "へ）（1 行目 \"X -97981.1005 → -97981.1\"）\n"
      "Vantor: data.csv: 点名が 16 バイト（全角 8 文字）を超えるため、入る文字までで切りました"
      "（1 行目 \"北海道の山の名前はとても長い\"）。切った点名が他の点と同じにならないか確かめ"
      "てください\n"
      "Vantor: data.csv: 備考が 20 バイトを超えるため、入る文字までで切りました（2 行目 "
      "\"一二三四五六七八九十一\"）\n"
      "Vantor: data.csv: 同じ点名の点が複数あります（3 行目、6 行目）。点名を確かめてください\n"
      "Vantor: data.csv: 点名が空の点に行の番号を点名として書きましたが、同じ点名の点が他にもあ"
      "ります（4 行目）。点名を入れてください\n");
  const std::string points = ReadBytes(dir_.File("data.Xyz"));
  const std::vector<std::string_view> lines = SplitLines(points);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 16), Sj("北海道の山の名前"));
  EXPECT_EQ(lines[0].substr(16, 20), Spaces(12) + "-97981.1");
}

// Converting back and forth beside the surveyor's own field CSV: every earlier version stays,
// the first one the field CSV's own bytes.
TEST_F(VantorProgramTest, ConversionsInARowKeepEveryEarlierVersion) {
  const std::string field = Sj("杭1,1,2,3,3101,備考,現場メモ,2024-05-01") + "\r\n";
  WriteBytes(Path("現場.csv"), field);
  std::vector<std::string> versions;
  for (int round = 0; round < 4; ++round) {
    WriteBytes(Path("現場.Xyz"),
               Cat({Sj("杭1"), Spaces(13), Spaces(19), std::to_string(round + 1), Spaces(19), "2",
                    Spaces(19), "3", "3101", Spaces(16), Sj("備考"), Spaces(16), "\r\n"}));
    const ProgramResult result = Vantor({"現場.Xyz"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string copy =
        round == 0 ? "現場.csv.bak" : "現場.csv." + std::to_string(round + 1) + ".bak";
    ExpectOneReasonLine(result, "以前の 現場.csv は " + copy + " に残しました。");
    versions.push_back(copy);
  }
  EXPECT_EQ(ReadBytes(Path("現場.csv.bak")), field);
  EXPECT_EQ(ReadBytes(Path("現場.csv.2.bak")), Sj("杭1,1,2,3,3101,備考") + "\r\n");
  EXPECT_EQ(ReadBytes(Path("現場.csv.4.bak")), Sj("杭1,3,2,3,3101,備考") + "\r\n");
  EXPECT_EQ(ReadBytes(Path("現場.csv")), Sj("杭1,4,2,3,3101,備考") + "\r\n");
  // And forward again, after the point file was edited: the point file it replaces is kept too.
  WriteBytes(Path("現場.Xyz"), "edited\r\n");
  const ProgramResult forward = Vantor({"現場.csv"});
  EXPECT_EQ(forward.exit_code, 0) << forward.err;
  EXPECT_EQ(ReadBytes(Path("現場.Xyz.bak")), "edited\r\n");
  EXPECT_EQ(Files().size(), 8u);  // Vantor.ini, 現場.csv, its 4 copies, 現場.Xyz and its copy
}

// Each way a SIMA file cannot be read, a small file of it: the run ends with 1, names the
// line and writes nothing; every problem of one file is told at once.
TEST_F(VantorProgramTest, ASimaFileThatCannotBeReadNamesEveryLineAndWritesNothing) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::string reason;
  } kCases[] = {
      {"vertex not in the file",
       {"A01,1,P,1,1,", "A01,2,Q,2,2,", "D00,1,,", "B01,1,", "B01,7,", "D99,"},
       "Vantor: a.sim: 5 行目: 構成点（B01）の点番号「7」の点（A01）がファイルにありません\n"},
      {"parcel not closed",
       {"A01,1,P,1,1,", "D00,1,,", "B01,1,"},
       "Vantor: a.sim: 2 行目: 区画（D00）が D99 で閉じないままファイルが終わっています\n"},
      {"X not a number",
       {"A01,1,P,1O.5,1,"},
       "Vantor: a.sim: 1 行目: 座標（A01）の X「1O.5」は数値ではありません\n"},
      {"Y not a number",
       {"A01,1,P,1,,"},
       "Vantor: a.sim: 1 行目: 座標（A01）の Y が空です。数値を入れてください\n"},
      {"Z neither blank nor a number",
       {"A01,1,P,1,1,1.2.3"},
       "Vantor: a.sim: 1 行目: 座標（A01）の Z「1.2.3」は数値ではありません。Z "
       "は空にするか数値を入れてください\n"},
      {"same number, other coordinates",
       {"A01,1,P,1,1,", "A01,1,P,1,2,"},
       "Vantor: a.sim: 2 行目: 点番号「1」は 1 "
       "行目にもあり、座標が違います。点番号を分けてください\n"},
      {"no A01",
       {"G00,01,a,", "A00,", "A99,"},
       "Vantor: a.sim: 座標（A01）の行がありません。SIMAファイルの座標データを確かめてください\n"},
      {"all at once",
       {"A01,1,P,x,1,", "D00,1,,", "B01,1,", "D00,2,,", "B01,9,", "D99,"},
       "Vantor: a.sim: 変換できない理由が 3 件あります。何も書き込んでいません\n"
       "Vantor: a.sim: 1 行目: 座標（A01）の X「x」は数値ではありません\n"
       "Vantor: a.sim: 2 行目: 区画（D00）が D99 で閉じないまま、4 行目で次の区画が始まっています\n"
       "Vantor: a.sim: 5 行目: 構成点（B01）の点番号「9」の点（A01）がファイルにありません\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_.File("a.sim"), CrLfLines(c.lines));
    // An earlier point file stays as it was.
    WriteBytes(dir_.File("a.Xyz"), "earlier\r\n");
    const ProgramResult result = Vantor({"a.sim"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.reason);
    EXPECT_EQ(ReadBytes(dir_.File("a.Xyz")), "earlier\r\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "a.Xyz", "a.sim"}));
  }
}

// A parcels' line type in Vantor.ini that Zobrin would not join (empty, or not 31 to 99) stops
// the run before anything is written, naming the setting.
TEST_F(VantorProgramTest, ASimaParcelLineTypeThatJoinsNoPolylineStopsTheRun) {
  WriteBytes(dir_.File("a.sim"), CrLfLines({"A01,1,P,1,1,", "D00,1,,", "B01,1,", "D99,"}));
  for (const char* type : {"", "05", "3"}) {
    SCOPED_TRACE(type);
    VantorSettings settings = QuietSettings();
    settings.sima_parcel_line_type = type;
    SaveSettings(settings);
    const ProgramResult result = Vantor({"a.sim"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, std::string("Vantor: Vantor.ini: SIMA の区画の線種「") + type +
                              "」は 31～99 の 2 桁ではありません（区画が線になりません）。"
                              "設定画面で直してください\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Vantor.ini", "a.sim"}));
  }
}

// The reverse conversion writes a SIMA file when CsvExtension is ".sim" (in any case): a point
// file without runs gives the points alone, numbered 1, 2, 3 ... when the remarks are no
// numbers; one that cannot be written as SIMA writes nothing.
TEST_F(VantorProgramTest, APointFileGoesBackIntoASimaFileByTheExtension) {
  VantorSettings settings = QuietSettings();
  settings.csv_extension = ".Sim";
  SaveSettings(settings);
  const auto line = [](std::string_view name, std::string_view x, std::string_view remark) {
    return Cat({name, Spaces(16 - name.size()), Spaces(20 - x.size()), x, Spaces(19), "2",
                Spaces(19), "3", "0100", Spaces(16), remark, Spaces(20 - remark.size())});
  };
  WriteBytes(dir_.File("b.Xyz"), CrLfLines({line("A", "1", "east"), line("B", "5", "")}));
  ProgramResult result = Vantor({"b.Xyz"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadBytes(dir_.File("b.Sim")), CrLfLines({"G00,01,b,", Sj("Z00,座標データ,"), "A00,",
                                                      "A01,1,A,1,2,3,", "A01,2,B,5,2,3,", "A99,"}));

  WriteBytes(dir_.File("c.Xyz"), CrLfLines({line("A,1", "1", ""), line("B", "x", "")}));
  result = Vantor({"c.Xyz"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.err.starts_with("Vantor: c.Xyz: 変換できない理由が 2 件あります"))
      << result.err;
  EXPECT_FALSE(fs::exists(dir_.File("c.Sim")));
}

}  // namespace
}  // namespace survey::testing
