// Tests of Vantor.ini: the exact bytes written, and reading by line position.
#include "vantor/vantor_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_file.h"
#include "support/test_files.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

const std::string kStars(63, '*');

// The lines of Vantor.ini for the given values of lines 5 to 14 and line 18, with
// the labels spelled out and padded by hand.
std::vector<std::string> IniLines(const std::vector<std::string>& values,
                                  const std::string& positions) {
  return {kStars,
          Sj("Meridol Ver.1.0 環境設定ファイル"),
          kStars,
          Sj("＜ユーザー＞"),
          Sj("作業中のメッセージ") + std::string(19, ' ') + "=" + values[0],
          Sj("元のファイル") + std::string(25, ' ') + "=" + values[1],
          Sj("変換後のファイル名の設定") + std::string(13, ' ') + "=" + values[2],
          Sj("PfOXの点名項目と元データ項目との対応") + " =" + values[3],
          Sj("PfOXの Ｘ 項目と元データ項目との対応") + " =" + values[4],
          Sj("PfOXの Ｙ 項目と元データ項目との対応") + " =" + values[5],
          Sj("PfOXの Ｚ 項目と元データ項目との対応") + " =" + values[6],
          Sj("PfOXの点種項目と元データ項目との対応") + " =" + values[7],
          Sj("PfOXの備考項目と元データ項目との対応") + " =" + values[8],
          Sj("逆変換時の拡張子") + std::string(21, ' ') + "=" + values[9],
          "",
          kStars,
          Sj("＜システム＞"),
          positions};
}

// Lines 19 to 27: the reading settings after the positions, then those of SIMA files; as
// many of the six as `values` holds (four: a file written before the two of SIMA files).
std::vector<std::string> ReadingLines(const std::vector<std::string>& values) {
  const std::string labels[] = {
      Sj("先頭の読み飛ばす行数") + std::string(17, ' '),
      Sj("区切り（0:コンマ 1:タブ 2:空白）") + std::string(5, ' '),
      Sj("Ｚが空の点（0:失敗 1:0を書く）") + std::string(7, ' '),
      Sj("点種が空の点に書く点種") + std::string(15, ' '),
      Sj("SIMAの点に書く点種") + std::string(19, ' '),
      Sj("SIMAの区画に書く線種") + std::string(17, ' '),
  };
  std::vector<std::string> lines = {"", kStars, Sj("＜読み込み＞")};
  for (size_t i = 0; i < values.size(); ++i) lines.push_back(labels[i] + "=" + values[i]);
  return lines;
}

// The whole file: the 18 lines, then the reading settings.
std::vector<std::string> AllIniLines(const std::vector<std::string>& values,
                                     const std::string& positions,
                                     const std::vector<std::string>& reading) {
  std::vector<std::string> lines = IniLines(values, positions);
  for (const std::string& line : ReadingLines(reading)) lines.push_back(line);
  return lines;
}

// QuietSettings leaves the six reading settings alone, so the first expectation pins the defaults
// of a plain VantorSettings ("0", "0", "0", "", "0100", "31"). The second expectation changes all
// six to show that each one lands on its own line.
TEST(VantorSettingsFormatTest, WritesTheTwentySevenLinesByteForByte) {
  EXPECT_EQ(FormatVantorSettings(QuietSettings()),
            CrLfLines(AllIniLines({"1", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"},
                                  "45,3750,6735,7860", {"0", "0", "0", "", "0100", "31"})));
  VantorSettings settings = QuietSettings();
  settings.skip_lines = "2";
  settings.separator = "1";
  settings.empty_z = "1";
  settings.default_code = Sj("0100");
  settings.sima_point_code = "0500";
  settings.sima_parcel_line_type = "41";
  EXPECT_EQ(FormatVantorSettings(settings),
            CrLfLines(AllIniLines({"1", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"},
                                  "45,3750,6735,7860", {"2", "1", "1", "0100", "0500", "41"})));
}

TEST(VantorSettingsFormatTest, EveryLabelFillsThirtySevenBytesAndTheValueFollowsTheEquals) {
  VantorSettings settings = QuietSettings();
  settings.message_switch = "0";
  const std::string text = FormatVantorSettings(settings);
  const std::vector<std::string_view> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 27u);
  for (const size_t i : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 22, 23, 24, 25, 26}) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    ASSERT_GE(lines[i].size(), 38u);
    EXPECT_EQ(lines[i][37], '=');
    EXPECT_EQ(lines[i].find('='), 37u);
  }
  EXPECT_EQ(lines[4].size(), 39u);  // label, padding, "=" and "0"
  EXPECT_EQ(lines[4].substr(37), "=0");
  // The spaces between each label and its "=".
  const std::vector<size_t> padding = {19, 25, 13, 1, 1, 1, 1, 1, 1, 21};
  for (size_t i = 0; i < padding.size(); ++i) {
    const std::string_view label_part = lines[4 + i].substr(0, 37);
    const size_t last_non_space = label_part.find_last_not_of(' ');
    EXPECT_EQ(36 - last_non_space, padding[i]) << "line " << 5 + i;
  }
}

TEST(VantorSettingsFormatTest, EmptyValuesAndNegativePositions) {
  VantorSettings settings = QuietSettings();
  settings.source_columns[5] = "";
  settings.window_positions = {-120, -32768, 32767, 0};
  const std::string text = FormatVantorSettings(settings);
  const std::vector<std::string_view> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[12].back(), '=');
  EXPECT_EQ(lines[24].back(), '=');  // no code for points without one
  EXPECT_EQ(lines[17], "-120,-32768,32767,0");
}

// Each test gets its own temporary folder, and Ini() is the Vantor.ini path inside it.
class VantorSettingsFileTest : public ::testing::Test {
 protected:
  std::string Ini() const { return dir_.File("Vantor.ini"); }
  TempDir dir_;
};

// Round trip with an empty column, a full-width extension and negative positions. The saved bytes
// must equal FormatVantorSettings, and loading them back must give an equal VantorSettings.
TEST_F(VantorSettingsFileTest, SavedFileLoadsBackTheSameValues) {
  VantorSettings settings = QuietSettings();
  settings.naming_mode = "2";
  settings.source_columns = {"2", "3", "4", "5", "1", ""};
  settings.csv_extension = Sj("．ｔｘｔ");
  settings.window_positions = {-45, -3750, 0, 32767};
  ASSERT_TRUE(SaveVantorSettings(Ini(), settings).ok());
  EXPECT_EQ(ReadBytes(Ini()), FormatVantorSettings(settings));
  VantorSettings loaded;
  const Status status = LoadVantorSettings(Ini(), &loaded);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(loaded, settings);
}

TEST_F(VantorSettingsFileTest, SaveDropsLinesAUserAdded) {
  std::vector<std::string> lines =
      IniLines({"0", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"}, "1,2,3,4");
  lines[14] = "; my note";
  lines.push_back("extra");
  WriteBytes(Ini(), CrLfLines(lines));
  VantorSettings settings;
  ASSERT_TRUE(LoadVantorSettings(Ini(), &settings).ok());
  ASSERT_TRUE(SaveVantorSettings(Ini(), settings).ok());
  EXPECT_EQ(ReadBytes(Ini()), FormatVantorSettings(settings));
  EXPECT_EQ(SplitLines(ReadBytes(Ini())).size(), 27u);
}

// A Vantor.ini written before the reading settings existed reads with their defaults and is
// written back with them; the reading settings are the lines holding "=" after the fourth
// position, wherever the positions stand.
TEST_F(VantorSettingsFileTest, ReadingSettingsFollowThePositionsAndDefaultWhenMissing) {
  const std::vector<std::string> values = {"0", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"};
  std::vector<std::string> one_per_line = IniLines(values, "1");
  for (const char* line : {"2", "3", "4"}) one_per_line.push_back(line);
  for (const std::string& line : ReadingLines({"3", "2", "1", "0100"})) {
    one_per_line.push_back(line);
  }
  // After the positions come "skip=1", a line with no "=" that is passed over, and "sep = 1 "
  // whose value is trimmed; the other four settings keep their defaults.
  std::vector<std::string> two_of_four = IniLines(values, "1,2,3,4");
  two_of_four.push_back("skip=1");
  two_of_four.push_back("no equals sign: not a value");
  two_of_four.push_back("sep = 1 ");
  // `reading` is both the expected loaded values and, through AllIniLines, the expected contents
  // of the file saved afterwards.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // SkipLines, Separator, EmptyZ, DefaultCode, SimaPointCode, SimaParcelLineType
    std::vector<std::string> reading;
  } kCases[] = {
      {"eighteen lines", IniLines(values, "1,2,3,4"), {"0", "0", "0", "", "0100", "31"}},
      {"twenty-five lines",
       AllIniLines(values, "1,2,3,4", {"3", "2", "1", "0100"}),
       {"3", "2", "1", "0100", "0100", "31"}},
      {"all",
       AllIniLines(values, "1,2,3,4", {"3", "2", "1", "0100", "0500", "41"}),
       {"3", "2", "1", "0100", "0500", "41"}},
      {"positions one per line", one_per_line, {"3", "2", "1", "0100", "0100", "31"}},
      {"two of four", two_of_four, {"1", "1", "0", "", "0100", "31"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Ini(), CrLfLines(c.lines));
    VantorSettings settings;
    const Status status = LoadVantorSettings(Ini(), &settings);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(settings.window_positions, (VantorWindowPositions{1, 2, 3, 4}));
    EXPECT_EQ((std::vector<std::string>{settings.skip_lines, settings.separator, settings.empty_z,
                                        settings.default_code, settings.sima_point_code,
                                        settings.sima_parcel_line_type}),
              c.reading);
    // Saving always writes the full 27-line file, whatever shape was loaded. Every case has
    // positions 1,2,3,4, so only `reading` changes the expected text.
    ASSERT_TRUE(SaveVantorSettings(Ini(), settings).ok());
    EXPECT_EQ(ReadBytes(Ini()), CrLfLines(AllIniLines(values, "1,2,3,4", c.reading)));
  }
}

TEST_F(VantorSettingsFileTest, ReadsByPositionWhateverTheLabelsSay) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 17; ++i) lines.push_back("anything " + std::to_string(i));
  lines[4] = "x=  1  ";
  lines[5] = Sj("元=　1　");  // ideographic spaces are trimmed too
  lines[6] = "naming = 2 = 3";
  lines[7] = "no equals sign here";
  lines[8] = "=";
  lines[13] = "ext=.txt";
  lines.push_back(" 45 , -3750");
  lines.push_back("6735");
  lines.push_back("7860,99,and more");
  WriteBytes(Ini(), CrLfLines(lines));
  VantorSettings settings;
  const Status status = LoadVantorSettings(Ini(), &settings);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(settings.message_switch, "1");
  EXPECT_EQ(settings.delete_switch, "1");
  EXPECT_EQ(settings.naming_mode, "2 = 3");
  EXPECT_EQ(settings.source_columns[0], "no equals sign here");
  EXPECT_EQ(settings.source_columns[1], "");
  EXPECT_EQ(settings.source_columns[2], "anything 10");
  EXPECT_EQ(settings.csv_extension, ".txt");
  EXPECT_EQ(settings.window_positions, (VantorWindowPositions{45, -3750, 6735, 7860}));
}

TEST_F(VantorSettingsFileTest, PositionsOnePerLineAndOtherLineEnds) {
  std::vector<std::string> lines =
      IniLines({"0", "1", "0", "1", "2", "3", "4", "5", "6", ".csv"}, "45");
  lines.push_back("3750");
  lines.push_back("-6735");
  lines.push_back("7860");
  // Bare LF line ends and one position per line are both accepted, and the negative third position
  // keeps its sign.
  std::string lf_text;
  for (const std::string& line : lines) lf_text += line + "\n";
  WriteBytes(Ini(), lf_text);
  VantorSettings settings;
  const Status status = LoadVantorSettings(Ini(), &settings);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(settings.delete_switch, "1");
  EXPECT_EQ(settings.window_positions, (VantorWindowPositions{45, 3750, -6735, 7860}));
}

TEST_F(VantorSettingsFileTest, FailuresNameTheFileAndLineAndLeaveTheSettingsAlone) {
  const std::vector<std::string> values = {"0", "0", "0", "1", "2", "3", "4", "5", "6", ".csv"};
  std::vector<std::string> short_file = IniLines(values, "1,2,3,4");
  // Cut to 12 lines, so the first missing line is 13, and the reason must say where the file
  // ended.
  short_file.resize(12);
  std::vector<std::string> seventeen_lines = IniLines(values, "");
  seventeen_lines.pop_back();
  struct Case {
    std::string name;
    std::string content;  // empty: no file at all
    std::string reason_part;
  };
  // Each reason must contain its fragment: the file name, the line number where one is given, the
  // name of the missing or bad position, and for 32768 the range -32768 to 32767.
  const std::vector<Case> cases = {
      {"missing file", "", "Vantor.ini"},
      {"too few lines", CrLfLines(short_file),
       "Vantor.ini: 13 行目: 行がありません（ファイルが 12 行で終わっています"},
      {"no positions", CrLfLines(seventeen_lines), "Vantor.ini: 18 行目"},
      {"three positions", CrLfLines(IniLines(values, "1,2,3")),
       "ファイル選択画面の上端 がありません"},
      {"not a number", CrLfLines(IniLines(values, "1,x2,3,4")), "Vantor.ini: 18 行目"},
      {"out of range", CrLfLines(IniLines(values, "1,2,32768,4")),
       "ファイル選択画面の左端 \"32768\" が -32768～32767 の整数ではありません"},
      {"empty position", CrLfLines(IniLines(values, "1,,3,4")), "設定画面の上端"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first keeps a file left by an earlier case from answering the "missing
    // file" case, which writes nothing.
    std::filesystem::remove(Ini());
    if (!c.content.empty()) WriteBytes(Ini(), c.content);
    VantorSettings settings = QuietSettings();
    const Status status = LoadVantorSettings(Ini(), &settings);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
    // Starting from QuietSettings instead of defaults shows that a failed load writes nothing into
    // the target.
    EXPECT_EQ(settings, QuietSettings());
  }
}

TEST_F(VantorSettingsFileTest, ShippedExampleLoads) {
  VantorSettings settings;
  // SURVEY_EXAMPLES_DIR is supplied from outside this file. The shipped example must load to the
  // values below, and saving those values must give its exact bytes.
  const Status status =
      LoadVantorSettings(std::string(SURVEY_EXAMPLES_DIR) + "/Vantor.ini", &settings);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(settings.message_switch, "0");
  EXPECT_EQ(settings.delete_switch, "0");
  EXPECT_EQ(settings.naming_mode, "0");
  EXPECT_EQ(settings.source_columns, (std::array<std::string, 6>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(settings.csv_extension, ".csv");
  // The shipped file is exactly what the program writes.
  EXPECT_EQ(ReadBytes(std::string(SURVEY_EXAMPLES_DIR) + "/Vantor.ini"),
            FormatVantorSettings(settings));
}

}  // namespace
}  // namespace survey::testing
