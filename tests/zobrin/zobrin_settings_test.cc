// Tests of Zobrin.ini: the exact file layout, saving and loading back, and the
// reasons given for files that cannot be loaded.
#include "zobrin/zobrin_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "support/cp932_text.h"
#include "support/test_files.h"

namespace survey {
namespace {

using ::survey::testing::CrLfLines;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::Sj;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// Zero-pads `n` to two digits, so 7 gives "07" for the label of line type 07. The four-byte buffer
// holds two digits plus the terminating null, with room for a sign or a third digit; snprintf cuts
// off anything longer.
std::string TwoDigits(int n) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// The 114 lines of a settings file (UTF-8 labels, values given as code page 932).
std::vector<std::string> SettingsLines(const std::string& jw, const std::string& putil,
                                       const std::string& message, const std::string& mode,
                                       const std::string& group,
                                       const std::vector<std::string>& layers,
                                       const std::string& link, const std::string& positions) {
  const std::string stars(68, '*');
  std::vector<std::string> lines = {
      stars,
      Sj("Kestrano Ver.1.0 環境設定ファイル"),
      stars,
      Sj("＜ユーザー＞"),
      Sj("JW-CADのパス名                         =") + jw,
      Sj("P_UtilWのパス名                        =") + putil,
      Sj("作業中のメッセージ                     =") + message,
      Sj("PfOX連携モード                         =") + mode,
      Sj("JW-CADの座標展開用レイヤーグループ番号 =") + group,
  };
  for (int n = 0; n < 100; ++n) {
    lines.push_back(Sj("結線番号" + TwoDigits(n) + "の展開レイヤー番号           =") +
                    layers[static_cast<size_t>(n)]);
  }
  lines.push_back("");
  lines.push_back(stars);
  lines.push_back(Sj("＜システム＞"));
  lines.push_back(link);
  lines.push_back(positions);
  return lines;
}

// Settings with a value in every field, Japanese texts included.
ZobrinSettings SampleSettings() {
  // Every field differs from its default, so a round trip that dropped any one of them would show.
  ZobrinSettings s;
  s.jw_cad_path = Sj("C:\\JWW\\図面");
  s.p_util_w_path = "C:\\P_UtilW";
  s.message_switch = "0";
  s.pfox_mode = 3;
  s.layer_group_no = "A";
  // Every third line type (0, 3, 6, …) is empty. The rest take one hex digit from n % 16; for
  // example, 31 % 16 = 15 gives "F".
  for (int n = 0; n < 100; ++n) {
    s.line_type_layers[static_cast<size_t>(n)] =
        n % 3 == 0 ? "" : std::string(1, "0123456789ABCDEF"[n % 16]);
  }
  // The three leading spaces show that the unlabelled link line keeps its spaces, unlike the
  // labelled values.
  s.link_file_path = Sj("   C:\\P_UtilW\\DATA\\表.TXT");
  s.window_positions = {1200, 900, 0, 0, -120, 300, 4000, 2500};
  return s;
}

TEST(ZobrinSettingsFormatTest, LaysOutTheFileByteForByte) {
  const ZobrinSettings s = SampleSettings();
  std::vector<std::string> layers;
  for (const auto& layer : s.line_type_layers) layers.push_back(layer);
  // The expected text spells each value as the formatter must. pfox_mode 3 becomes "3", and the
  // eight positions are joined by commas with no spaces.
  const std::string expected =
      CrLfLines(SettingsLines(s.jw_cad_path, "C:\\P_UtilW", "0", "3", "A", layers, s.link_file_path,
                              "1200,900,0,0,-120,300,4000,2500"));
  EXPECT_EQ(FormatZobrinSettings(s), expected);

  // Every label line has its "=" as byte 40.
  const std::string text = FormatZobrinSettings(s);
  // Walks the 114 CRLF-ended lines. For each labelled line (5 to 109), byte 40 (offset 39) must be
  // "=", and no earlier byte may be one.
  size_t start = 0;
  for (int line = 1; line <= 114; ++line) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "line " << line;
    if (line >= 5 && line <= 109) {
      EXPECT_EQ(text.substr(start + 39, 1), "=") << "line " << line;
      EXPECT_EQ(text.substr(start, 39).find('='), std::string::npos) << "line " << line;
    }
    start = end + 2;
  }
  // The text ends exactly after the 114th CRLF, with nothing after it.
  EXPECT_EQ(start, text.size());
}

// The old "old" content is replaced. Only Zobrin.ini is left in the folder, so the save leaves no
// other file behind.
TEST(ZobrinSettingsFileTest, SavesAtomicallyAndLoadsBackEveryField) {
  TempDir dir;
  const std::string path = dir.File("Zobrin.ini");
  WriteBytes(path, "old");
  const ZobrinSettings s = SampleSettings();
  ASSERT_TRUE(SaveZobrinSettings(path, s).ok());
  EXPECT_EQ(ReadBytes(path), FormatZobrinSettings(s));
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Zobrin.ini"});

  ZobrinSettings loaded;
  const Status status = LoadZobrinSettings(path, &loaded);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(loaded, s);  // leading spaces of LinkFilePath and empty layers kept
  EXPECT_EQ(loaded.link_file_path.substr(0, 3), "   ");
  EXPECT_EQ(loaded.line_type_layers[0], "");
}

// After a round trip, labelled values (the JW-CAD path, layer 31) come back with their outer
// spaces trimmed. The unlabelled link line keeps both its leading and trailing spaces.
TEST(ZobrinSettingsFileTest, SaveLosesOnlyOuterSpacesOfLabelledValues) {
  TempDir dir;
  ZobrinSettings s = SampleSettings();
  s.jw_cad_path = "  C:\\JWW  ";
  s.line_type_layers[31] = " 5 ";
  s.link_file_path = "  D:\\in.txt  ";
  ASSERT_TRUE(SaveZobrinSettings(dir.File("Zobrin.ini"), s).ok());
  ZobrinSettings loaded;
  ASSERT_TRUE(LoadZobrinSettings(dir.File("Zobrin.ini"), &loaded).ok());
  EXPECT_EQ(loaded.jw_cad_path, "C:\\JWW");
  EXPECT_EQ(loaded.line_type_layers[31], "5");
  EXPECT_EQ(loaded.link_file_path, "  D:\\in.txt  ");
}

// CRLF, LF and CR each make the save fail, whether in the link path or in layer 42. The reason
// names the link path field. After all six failed saves, the file still holds "old" and no other
// file exists.
TEST(ZobrinSettingsFileTest, SaveRefusesLineEndsInsideValuesAndKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("Zobrin.ini");
  WriteBytes(path, "old");
  for (const std::string bad : {"a\r\nb", "a\nb", "a\rb"}) {
    ZobrinSettings s = SampleSettings();
    s.link_file_path = bad;
    const Status status = SaveZobrinSettings(path, s);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.reason().find("PfOX連携ファイルのパス に改行が入っています"),
              std::string::npos)
        << status.reason();
    s = SampleSettings();
    s.line_type_layers[42] = bad;
    EXPECT_FALSE(SaveZobrinSettings(path, s).ok());
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Zobrin.ini"});
}

// The save does not create the missing folder, and its reason includes the full path it tried.
TEST(ZobrinSettingsFileTest, SaveIntoAMissingFolderFailsNamingTheFile) {
  TempDir dir;
  const std::string path = dir.File("missing/Zobrin.ini");
  const Status status = SaveZobrinSettings(path, SampleSettings());
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(path), std::string::npos) << status.reason();
}

// A file as a user may have edited it: values taken by position, not by label.
class ZobrinSettingsLoadTest : public ::testing::Test {
 protected:
  // Line types are all empty except 31 ("5") and 99 ("F"), so a value read from the wrong line
  // shows up.
  ZobrinSettingsLoadTest() : layers_(100, "") {
    layers_[31] = "5";
    layers_[99] = "F";
  }

  // Indexes into the returned vector are zero-based, so lines[k] is file line k + 1.
  std::vector<std::string> Lines(const std::string& mode = "1",
                                 const std::string& positions = "1,2,3,4,5,6,7,8") {
    return SettingsLines("C:\\JWW", "C:\\P_UtilW", "1", mode, "0", layers_,
                         "C:\\P_UtilW\\DATA\\IN.TXT", positions);
  }

  // Loads `bytes` written as Zobrin.ini.
  Status Load(const std::string& bytes, ZobrinSettings* settings) {
    // Each call rewrites the same Zobrin.ini in this test's folder before loading it.
    WriteBytes(dir_.File("Zobrin.ini"), bytes);
    return LoadZobrinSettings(dir_.File("Zobrin.ini"), settings);
  }

  TempDir dir_;
  std::vector<std::string> layers_;
};

TEST_F(ZobrinSettingsLoadTest, TakesValuesByPositionWhateverTheLabels) {
  std::vector<std::string> lines = Lines(" 2 ");
  lines[4] = "anything = C:\\JW=CAD ";  // edited label; a value holding "="
  lines[5] = "  no equals sign here  ";
  lines[6] = "=";
  lines[39] = Sj("結線番号99の展開レイヤー番号=") + "7";  // line type 30 by position
  ZobrinSettings s;
  const Status status = Load(CrLfLines(lines), &s);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(s.jw_cad_path, "C:\\JW=CAD");
  EXPECT_EQ(s.p_util_w_path, "no equals sign here");
  EXPECT_EQ(s.message_switch, "");
  EXPECT_EQ(s.pfox_mode, 2);
  EXPECT_EQ(s.layer_group_no, "0");
  EXPECT_EQ(s.line_type_layers[30], "7");
  EXPECT_EQ(s.line_type_layers[31], "5");
  EXPECT_EQ(s.line_type_layers[99], "F");
  EXPECT_EQ(s.line_type_layers[0], "");
  EXPECT_EQ(s.link_file_path, "C:\\P_UtilW\\DATA\\IN.TXT");
  EXPECT_EQ(s.window_positions, (ZobrinWindowPositions{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ZobrinSettingsLoadTest, ReadsPositionsSpreadOverSeveralLines) {
  struct Case {
    const char* tail;  // what follows line 113
    ZobrinWindowPositions expected;
  };
  // The cases cover: all eight positions on one line; positions split over several lines; a last
  // line with no line end; spaces around numbers, with a ninth value and later lines ignored; a
  // quoted number; and the 16-bit limits. Fractions are rounded half to even: 0.5 becomes 0, 1.5
  // becomes 2, and 2.5 becomes 2.
  const Case cases[] = {
      {"1200,900,0,0,-120,300,4000,2500\r\n", {1200, 900, 0, 0, -120, 300, 4000, 2500}},
      {"1200,900\r\n0,0\r\n-120\r\n300,4000,2500\r\n", {1200, 900, 0, 0, -120, 300, 4000, 2500}},
      {"1200\r\n900\r\n0\r\n0\r\n-120\r\n300\r\n4000\r\n2500",
       {1200, 900, 0, 0, -120, 300, 4000, 2500}},
      {"  1, 2,3 ,4,5,6,7,8,99\r\nrest is ignored\r\n", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"\"1\",2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"-32768,32767,0.5,1.5,2.5,0,0,0", {-32768, 32767, 0, 2, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines();
    lines.pop_back();
    ZobrinSettings s;
    const Status status = Load(CrLfLines(lines) + c.tail, &s);
    ASSERT_TRUE(status.ok()) << c.tail << ": " << status.reason();
    EXPECT_EQ(s.window_positions, c.expected) << c.tail;
  }
}

// The same file with LF-only and with CR-only line ends must load the same fields.
TEST_F(ZobrinSettingsLoadTest, ReadsFilesWithOtherLineEnds) {
  const std::vector<std::string> lines = Lines();
  for (const std::string end : {"\n", "\r"}) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    ZobrinSettings s;
    const Status status = Load(bytes, &s);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(s.link_file_path, "C:\\P_UtilW\\DATA\\IN.TXT");
    EXPECT_EQ(s.line_type_layers[31], "5");
    EXPECT_EQ(s.window_positions, (ZobrinWindowPositions{1, 2, 3, 4, 5, 6, 7, 8}));
  }
}

TEST_F(ZobrinSettingsLoadTest, KeepsAnEmptyLinkFilePathLine) {
  std::vector<std::string> lines = Lines();
  lines[112] = "";
  ZobrinSettings s;
  ASSERT_TRUE(Load(CrLfLines(lines), &s).ok());
  EXPECT_EQ(s.link_file_path, "");
  EXPECT_EQ(s.window_positions, (ZobrinWindowPositions{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ZobrinSettingsLoadTest, FailsWithAReasonAndLeavesTheSettingsAlone) {
  struct Case {
    std::string bytes;
    std::string reason_part;
  };
  std::vector<std::string> full = Lines();
  std::vector<std::string> first_50(full.begin(), full.begin() + 50);
  std::vector<std::string> first_113(full.begin(), full.begin() + 113);
  const Case cases[] = {
      {"", "ファイルが 0 行で終わっています（114 行が必要です）"},
      {CrLfLines(first_50), "ファイルが 50 行で終わっています"},
      {CrLfLines(first_113), "ウィンドウ位置の 1 番目（8 個中）の前でファイルが終わっています"},
      {CrLfLines(Lines("1", "1,2,3,4,5,6,7")), "ウィンドウ位置の 8 番目（8 個中）の前"},
      {CrLfLines(Lines("x")), "8 行目: PfOX連携モード \"x\" が -32768～32767 の整数ではありません"},
      {CrLfLines(Lines("")), "8 行目: PfOX連携モード \"\""},
      {CrLfLines(Lines("40000")), "8 行目: PfOX連携モード \"40000\""},
      {CrLfLines(Lines("1", "1,2,abc,4,5,6,7,8")),
       "114 行目: ウィンドウ位置の 3 番目（8 個中）\"abc\" が"},
      {CrLfLines(Lines("1", "1,2,3,4\r\n5,6,70000,8")), "115 行目: ウィンドウ位置の 7 番目"},
  };
  for (const Case& c : cases) {
    // Sets a marker value so the test can check that a failed load leaves `*settings` as it was.
    ZobrinSettings s = ZobrinSettings();
    s.jw_cad_path = "untouched";
    const Status status = Load(c.bytes, &s);
    ASSERT_FALSE(status.ok()) << c.reason_part;
    // Every reason starts with the file's name.
    EXPECT_NE(status.reason().find("Zobrin.ini: "), std::string::npos) << status.reason();
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
    EXPECT_EQ(s.jw_cad_path, "untouched");
  }
}

// Loading a missing file fails with a reason naming it, and does not create it, since the folder
// stays empty.
TEST(ZobrinSettingsMissingTest, AMissingFileIsAFailureNamingIt) {
  TempDir dir;
  ZobrinSettings s;
  const Status status = LoadZobrinSettings(dir.File("Zobrin.ini"), &s);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("Zobrin.ini: 開けません: ファイルまたはフォルダーがありません"),
            std::string::npos)
      << status.reason();
  EXPECT_TRUE(ListFolder(dir.path()).empty());
}

// The shipped example must reformat to its exact bytes, so it is already in the layout a save
// writes.
TEST(ZobrinSettingsExampleTest, TheShippedFileLoadsAndIsLaidOutAsSaved) {
  const std::string path = std::string(SURVEY_EXAMPLES_DIR) + "/Zobrin.ini";
  ZobrinSettings s;
  const Status status = LoadZobrinSettings(path, &s);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(FormatZobrinSettings(s), ReadBytes(path));
  EXPECT_EQ(s.jw_cad_path, "C:\\JWW");
  EXPECT_EQ(s.message_switch, "0");
  EXPECT_EQ(s.pfox_mode, 1);
  EXPECT_EQ(s.line_type_layers[30], "");
  EXPECT_EQ(s.line_type_layers[31], "1");
  EXPECT_EQ(s.line_type_layers[99], "7");
  EXPECT_EQ(s.link_file_path, "C:\\P_UtilW\\DATA\\IN.TXT");
}

}  // namespace
}  // namespace survey
