// Tests of the readers and writers of Jw_win.jwf, S_Util.cfg and XYZ_IN.BAT.
#include "zobrin/outside_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/text_file.h"
#include "support/cp932_text.h"
#include "support/outside_files_support.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ListFolder;
using testing::ReadBytes;
using testing::ScopedWorkingDir;
using testing::Sj;
using testing::TempDir;
using testing::WriteBytes;

const fs::path kFixtures = fs::path(SURVEY_TEST_DATA_DIR) / "outside";

std::string Utf8(std::string_view cp932) { return Cp932ToUtf8Lossy(cp932); }

std::string Folder(const TempDir& dir) { return dir.File(""); }

// Replaces the one occurrence of `from` in `text` by `to`.
std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
  const size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << Utf8(from);
  EXPECT_EQ(text.find(from, pos + 1), std::string::npos) << Utf8(from);
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

void CopyFixture(std::string_view name, const TempDir& dir) {
  WriteBytes(dir.path() / name, ReadBytes(kFixtures / name));
}

// ---- Character-aware searching and layer digits --------------------------------

TEST(FindSjisTest, MatchesOnlyAtCharacterBoundaries) {
  struct Case {
    std::string haystack;
    std::string needle;
    std::optional<size_t> expected;
  };
  const std::vector<Case> cases = {
      {"bplno=1", "bplno=", 0},
      {"abplno=1", "bplno=", 1},
      {"\x83"
       "bplno=9",
       "bplno=", std::nullopt},  // "ッ" then "plno=9"
      {"\x83\x62"
       "bplno=9",
       "bplno=", 2},  // "ッ" then the key
      {"\xDA"
       "bplno=9",
       "bplno=", 1},                                     // half-width katakana is one byte
      {"#\x83LAYNAM_3 =x", "LAYNAM_3 =", std::nullopt},  // "キ" then "AYNAM_3 ="
      {"LAYNAM_N =  0", "LAYNAM_0 =", std::nullopt},
      {"", "x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindSjis(c.haystack, c.needle), c.expected) << c.haystack;
  }
}

TEST(LayerDigitValueTest, OnlySingleUpperCaseHexDigits) {
  EXPECT_EQ(LayerDigitValue("0"), 0);
  EXPECT_EQ(LayerDigitValue("9"), 9);
  EXPECT_EQ(LayerDigitValue("A"), 10);
  EXPECT_EQ(LayerDigitValue("F"), 15);
  for (const char* text : {"", "a", "f", "G", "N", "10", "01", " 1", "1 ", "\x82\x4F"}) {
    EXPECT_EQ(LayerDigitValue(text), std::nullopt) << text;
  }
}

// ---- Jw_win.jwf ------------------------------------------------------------------

LayerNameValues OldValues() {
  LayerNameValues values;
  values.layer_group_name = "old group";
  for (int i = 0; i < kLayerCount; ++i) values.layer_names[i] = "old" + std::to_string(i);
  return values;
}

TEST(ReadLayerNamesTest, SplitsTheGroupsLineByTheItemRules) {
  TempDir dir;
  CopyFixture("Jw_win.jwf", dir);
  struct Case {
    std::string group;
    int fields_taken;
    std::string group_name;          // UTF-8
    std::vector<std::string> names;  // UTF-8, the first names; the rest stay "oldN"
  };
  const std::vector<Case> cases = {
      {"0",
       17,
       "基本図",
       {"外形", "中心線", "寸法", "文字", "補助線", "ﾊｯﾁ", "6", "7", "8", "9", "A", "B", "C", "D",
        "E", "F"}},
      // Quoted fields lose their quotes, leading spaces are skipped, trailing ones stay;
      // names whose second byte is 0x5C and "～" pass through.
      {"3",
       16,
       "測量図",
       {"境界点 ", "測点名", "", "Ｚ値", "ソ能", "～波", "表示", "８", "９", "Ａ", "Ｂ", "Ｃ", "Ｄ",
        "Ｅ", "Ｆ"}},
      // A short line: the names after the last field keep their values.
      {"2", 1, "詳細図", {}},
      {"5", 1, "", {}},
      {"6", 3, "区画,線", {"a", "b"}},
      // Fields after the 17th are ignored.
      {"4",
       17,
       "多すぎ",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}},
      // Group numbers that are not layer digits have no line: "N" must not take the
      // "LAYNAM_N =" line.
      {"N", 1, "", {}},
      {"a", 1, "", {}},
      {"", 1, "", {}},
      {"10", 1, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + c.group);
    JwfLines jwf;
    LayerNameValues values = OldValues();
    const LayerNamesReadResult read = ReadLayerNames(Folder(dir), c.group, &jwf, &values);
    EXPECT_TRUE(read.status.ok()) << read.status.reason();
    EXPECT_EQ(read.fields_taken, c.fields_taken);
    EXPECT_EQ(Utf8(values.layer_group_name), c.group_name);
    for (int i = 0; i < kLayerCount; ++i) {
      const std::string expected =
          static_cast<size_t>(i) < c.names.size() ? c.names[i] : "old" + std::to_string(i);
      EXPECT_EQ(Utf8(values.layer_names[i]), expected) << "layer " << i;
    }
  }
}

TEST(ReadLayerNamesTest, KeepsTheLinesAndBytesAsRead) {
  TempDir dir;
  CopyFixture("Jw_win.jwf", dir);
  JwfLines jwf;
  LayerNameValues values;
  ReadLayerNames(Folder(dir), "1", &jwf, &values);
  ASSERT_EQ(jwf.lines.size(), 28u);
  EXPECT_EQ(jwf.laynam0_line_no, 7);
  EXPECT_EQ(jwf.lines[5], "LAYNAM_N =  0");
  EXPECT_EQ(JoinLinesCrLf(jwf.lines), ReadBytes(kFixtures / "Jw_win.jwf"));
  // NEC special characters, an IBM extension code (0xFA 0x5B) and bytes that are not
  // code page 932 (0x85 0x40) are kept byte for byte.
  EXPECT_EQ(values.layer_group_name, Sj("①平面図"));
  EXPECT_EQ(values.layer_names[3], "\x87\x40\x94\xD4");
  EXPECT_EQ(values.layer_names[6], Sj("ｶﾀｶﾅ"));
  EXPECT_EQ(values.layer_names[10], "\xFA\x5B");
  EXPECT_EQ(values.layer_names[11], "\x85\x40");
  EXPECT_EQ(values.layer_names[12], "");
}

TEST(ReadLayerNamesTest, CreatesNoFileInTheWorkingDirectory) {
  TempDir dir;
  TempDir work;
  CopyFixture("Jw_win.jwf", dir);
  // A user's own file of the old scratch name stays as it is.
  WriteBytes(work.path() / "SU_temp.txt", "mine\r\n");
  ScopedWorkingDir cwd(work.path());
  JwfLines jwf;
  LayerNameValues values;
  for (const char* group : {"0", "2", "5", "N"}) ReadLayerNames(Folder(dir), group, &jwf, &values);
  EXPECT_EQ(ListFolder(work.path()), std::vector<std::string>{"SU_temp.txt"});
  EXPECT_EQ(ReadBytes(work.path() / "SU_temp.txt"), "mine\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"Jw_win.jwf"});
}

TEST(ReadLayerNamesTest, MissingOrEmptyFileLeavesValuesAndEmptiesTheBuffer) {
  TempDir dir;
  for (bool create_empty : {false, true}) {
    if (create_empty) WriteBytes(dir.path() / "Jw_win.jwf", "");
    JwfLines jwf{{"stale"}, 1};
    LayerNameValues values = OldValues();
    const LayerNamesReadResult read = ReadLayerNames(Folder(dir), "0", &jwf, &values);
    EXPECT_FALSE(read.status.ok());
    EXPECT_EQ(read.fields_taken, 0);
    EXPECT_EQ(jwf, JwfLines{});
    EXPECT_EQ(values, OldValues());
  }
}

TEST(WriteLayerNamesTest, ReplacesOnlyTheGroupsOwnLine) {
  TempDir dir;
  CopyFixture("Jw_win.jwf", dir);
  const std::string original = ReadBytes(kFixtures / "Jw_win.jwf");
  JwfLines jwf;
  LayerNameValues values;
  ReadLayerNames(Folder(dir), "3", &jwf, &values);
  // Read with quotes and spaces, written back without quotes; the trail-byte "trap"
  // line after it is not the group's line.
  ASSERT_TRUE(WriteLayerNames(Folder(dir), "3", values, &jwf).ok());
  std::string expected = ReplaceOnce(
      original,
      Sj("LAYNAM_3 =  \"測量図\" , 境界点 ,\"測点名\",\"\",Ｚ値,ソ能,～波,表示,"
         "８,９,Ａ,Ｂ,Ｃ,Ｄ,Ｅ,Ｆ"),
      // Fifteen layer names on the line: layer F keeps the empty text it held.
      Sj("LAYNAM_3 =測量図,境界点 ,測点名,,Ｚ値,ソ能,～波,表示,８,９,Ａ,Ｂ,Ｃ,Ｄ,Ｅ,Ｆ,"));
  EXPECT_EQ(ReadBytes(dir.path() / "Jw_win.jwf"), expected);
  EXPECT_EQ(JoinLinesCrLf(jwf.lines), expected);

  // Group C stands 14 lines below LAYNAM_0 (comment lines in between): its own line is
  // replaced, not the line 12 below LAYNAM_0.
  LayerNameValues c;
  c.layer_group_name = Sj("新グループ");
  for (int i = 0; i < kLayerCount; ++i) c.layer_names[i] = "n" + std::to_string(i);
  ASSERT_TRUE(WriteLayerNames(Folder(dir), "C", c, &jwf).ok());
  expected = ReplaceOnce(expected,
                         Sj("LAYNAM_C =グループC,c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,cA,"
                            "cB,cC,cD,cE,cF"),
                         Sj("LAYNAM_C =新グループ,n0,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,"
                            "n13,n14,n15"));
  EXPECT_EQ(ReadBytes(dir.path() / "Jw_win.jwf"), expected);
}

TEST(WriteLayerNamesTest, WritesEveryLineWithCrLf) {
  TempDir dir;
  // LF, lone CR, CR LF, and no line end after the last line.
  WriteBytes(dir.path() / "Jw_win.jwf", "a\nLAYNAM_0 =x\rLAYNAM_1 =y\r\n\r\nlast");
  JwfLines jwf;
  LayerNameValues values;
  ReadLayerNames(Folder(dir), "1", &jwf, &values);
  EXPECT_EQ(values.layer_group_name, "y");
  ASSERT_TRUE(WriteLayerNames(Folder(dir), "1", values, &jwf).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "Jw_win.jwf"),
            CrLfLines({"a", "LAYNAM_0 =x", "LAYNAM_1 =y,,,,,,,,,,,,,,,,", "", "last"}));
}

TEST(WriteLayerNamesTest, FailsBeforeWritingAnything) {
  TempDir dir;
  CopyFixture("Jw_win.jwf", dir);
  const std::string original = ReadBytes(kFixtures / "Jw_win.jwf");
  JwfLines jwf;
  LayerNameValues good;
  ReadLayerNames(Folder(dir), "0", &jwf, &good);
  const JwfLines read = jwf;

  struct Case {
    std::string group;
    LayerNameValues values;
    std::string reason_part;
  };
  LayerNameValues comma_name = good;
  comma_name.layer_names[3] = "a,b";
  LayerNameValues quote_group = good;
  quote_group.layer_group_name = "say \"x\"";
  LayerNameValues break_name = good;
  break_name.layer_names[15] = "a\nb";
  const std::vector<Case> cases = {
      {"N", good, "グループ番号「N」は 0～9、A～F のどれでもありません"},
      {"a", good, "グループ番号「a」は"},
      {"", good, "グループ番号「」は"},
      {"10", good, "グループ番号「10」は"},
      {"0", comma_name, "レイヤー 3 の名前「a,b」にカンマ「,」が含まれています"},
      {"0", quote_group, "グループ名「say \"x\"」に二重引用符「\"」が含まれています"},
      {"0", break_name, "レイヤー F の名前「a\nb」に改行が含まれています"},
  };
  for (const Case& c : cases) {
    const Status status = WriteLayerNames(Folder(dir), c.group, c.values, &jwf);
    EXPECT_FALSE(status.ok()) << c.group;
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
    EXPECT_EQ(jwf, read);
    EXPECT_EQ(ReadBytes(dir.path() / "Jw_win.jwf"), original);
  }

  // A group without a line, and a buffer whose read failed.
  JwfLines no_group{{"LAYNAM_0 =a", "LAYNAM_1 =b"}, 1};
  Status status = WriteLayerNames(Folder(dir), "2", good, &no_group);
  EXPECT_NE(status.reason().find("グループ 2 の行（「LAYNAM_2 =」の行）がありません"),
            std::string::npos)
      << status.reason();
  JwfLines empty;
  EXPECT_FALSE(WriteLayerNames(Folder(dir), "0", good, &empty).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "Jw_win.jwf"), original);
}

TEST(WriteLayerNamesTest, ReportsAFileThatCannotBeWritten) {
  TempDir dir;
  CopyFixture("Jw_win.jwf", dir);
  JwfLines jwf;
  LayerNameValues values;
  ReadLayerNames(Folder(dir), "0", &jwf, &values);
  const std::string gone = (dir.path() / "gone").string();
  const Status status = WriteLayerNames(gone, "0", values, &jwf);
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

// ---- S_Util.cfg ------------------------------------------------------------------

TEST(CfgKeyTest, CommentsAreTheExactBytes) {
  struct Case {
    CfgKey key;
    std::string_view text;
    std::string utf8;
    size_t bytes;
  };
  const std::string nine(9, ' ');
  const std::vector<Case> cases = {
      {CfgKey::kPointLayerNo, "bplno=", nine + "境界点（実点・円）のﾚｲﾔ", 32},
      {CfgKey::kPointNameLayerNo, "pnlno=", nine + "測点名のﾚｲﾔ", 20},
      {CfgKey::kZValueLayerNo, "zzlno=", nine + "Ｚ座標のﾚｲﾔ", 20},
      {CfgKey::kRealPointSwitch, "bp___=", nine + "実点" + std::string(20, ' ') + "0:無 1:有", 42},
      {CfgKey::kPointNameSwitch, "bnc__=", nine + "測点名" + std::string(18, ' ') + "0:無 1:有",
       42},
      {CfgKey::kZValueSwitch, "zzc__=", nine + "Z座標" + std::string(19, ' ') + "0:無 1:有", 42},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CfgKeyText(c.key), c.text);
    EXPECT_EQ(CfgKeyComment(c.key).size(), c.bytes) << c.text;
    EXPECT_EQ(CfgKeyComment(c.key), Sj(c.utf8)) << c.text;
    if (c.bytes == 42) {
      EXPECT_EQ(CfgKeyComment(c.key).substr(33, 2), "0:") << c.text;
    }
  }
  // Half-width "ﾚｲﾔ", full-width "Ｚ" in the layer comment, plain "Z" in the switch one.
  EXPECT_EQ(CfgKeyComment(CfgKey::kPointNameLayerNo).substr(17), "\xDA\xB2\xD4");
  EXPECT_EQ(CfgKeyComment(CfgKey::kZValueLayerNo).substr(9, 2), "\x82\x79");
  EXPECT_EQ(CfgKeyComment(CfgKey::kZValueSwitch).substr(9, 1), "Z");
}

TEST(ReadUtilConfigTest, ReadsTheKeysTheLastLineWinning) {
  TempDir dir;
  CopyFixture("S_Util.cfg", dir);
  CfgLines cfg;
  UtilConfigValues values;
  std::string link = "old";
  const UtilConfigReadResult read = ReadUtilConfig(Folder(dir), &cfg, &values, &link);
  ASSERT_TRUE(read.status.ok()) << read.status.reason();
  EXPECT_EQ(JoinLinesCrLf(cfg.lines), ReadBytes(kFixtures / "S_Util.cfg"));
  EXPECT_EQ(link, "C:\\P_UtilW\\DATA\\IN.TXT");
  EXPECT_TRUE(read.link_file_path_set);
  // The "#ッplno=9" line holds the bytes "bplno=" only from a trail byte on.
  EXPECT_EQ(values[CfgKey::kPointLayerNo], "1");
  EXPECT_EQ(values[CfgKey::kPointNameLayerNo], "2");
  EXPECT_EQ(values[CfgKey::kZValueLayerNo], "A");
  EXPECT_EQ(values[CfgKey::kRealPointSwitch], "1");
  EXPECT_EQ(values[CfgKey::kPointNameSwitch], "0");
  EXPECT_EQ(values[CfgKey::kZValueSwitch], "X");
  const std::array<std::optional<int32_t>, kCfgKeyCount> lines = {4, 6, 7, 8, 10, 11};
  EXPECT_EQ(cfg.key_line_no, lines);
  EXPECT_EQ(read.key_set, (std::array<bool, kCfgKeyCount>{true, true, true, true, true, true}));
}

TEST(ReadUtilConfigTest, TakesOneCharacterAfterTheEqualsSign) {
  TempDir dir;
  struct Case {
    std::string line;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"bplno=3 x", "3"},
      {"bplno= 3", ""},
      {"bplno=", ""},
      {"bplno=12", "1"},
      {"bplno=\x82\x60z", "\x82\x60"},  // "Ａ" is one character
      {"x=1 bplno=5", "1"},             // after the line's first "="
  };
  for (const Case& c : cases) {
    WriteBytes(dir.path() / "S_Util.cfg", c.line + "\r\n");
    CfgLines cfg;
    UtilConfigValues values;
    std::string link;
    ReadUtilConfig(Folder(dir), &cfg, &values, &link);
    EXPECT_EQ(values[CfgKey::kPointLayerNo], c.value) << c.line;
    EXPECT_EQ(cfg.key_line_no[0], 1);
  }
}

TEST(ReadUtilConfigTest, InputTextPathEndsThreeCharactersAfterThePeriod) {
  TempDir dir;
  struct Case {
    std::string line;  // code page 932
    std::string link;
  };
  const std::vector<Case> cases = {
      {"inxytxt=C:\\P_UtilW\\DATA\\IN.TXT    ; remark", "C:\\P_UtilW\\DATA\\IN.TXT"},
      {"inxytxt=  C:\\My.Folder\\IN.TXT", "C:\\My.Fol"},
      {"inxytxt=C:\\IN.TX", "C:\\IN.TX"},
      {Sj("inxytxt=D:\\測量\\入力.表示用x"), Sj("D:\\測量\\入力.表示用")},
      {Sj("inxytxt=D:\\ｿ\\a.ﾃｷｽﾄ"), Sj("D:\\ｿ\\a.ﾃｷｽ")},
      {"a.b inxytxt=C:\\x", ""},  // the first period stands before the "="
  };
  for (const Case& c : cases) {
    WriteBytes(dir.path() / "S_Util.cfg", c.line + "\r\n");
    CfgLines cfg;
    UtilConfigValues values;
    std::string link = "old";
    const UtilConfigReadResult read = ReadUtilConfig(Folder(dir), &cfg, &values, &link);
    EXPECT_TRUE(read.status.ok()) << read.status.reason();
    EXPECT_EQ(link, c.link) << Utf8(c.line);
  }
}

TEST(ReadUtilConfigTest, InputTextLineWithoutPeriodFailsTheRead) {
  TempDir dir;
  WriteBytes(dir.path() / "S_Util.cfg",
             CrLfLines({"bplno=4", "inxytxt=C:\\P_UtilW\\DATA\\INTXT", "pnlno=5"}));
  CfgLines cfg{{"stale"}, {1, 1, 1, 1, 1, 1}};
  UtilConfigValues values;
  values[CfgKey::kPointNameLayerNo] = "old";
  std::string link = "old";
  const UtilConfigReadResult read = ReadUtilConfig(Folder(dir), &cfg, &values, &link);
  EXPECT_FALSE(read.status.ok());
  EXPECT_NE(read.status.reason().find("2 行目: 「inxytxt=」の行にピリオドがありません"),
            std::string::npos)
      << read.status.reason();
  EXPECT_EQ(cfg, CfgLines{});
  EXPECT_EQ(values[CfgKey::kPointLayerNo], "4");  // set before the failing line
  EXPECT_TRUE(read.key_set[0]);
  EXPECT_EQ(values[CfgKey::kPointNameLayerNo], "old");
  EXPECT_EQ(link, "old");
}

TEST(WriteUtilConfigTest, RewritesTheSixKeyLinesOnly) {
  TempDir dir;
  CopyFixture("S_Util.cfg", dir);
  CfgLines cfg;
  UtilConfigValues values;
  std::string link;
  ReadUtilConfig(Folder(dir), &cfg, &values, &link);
  values[CfgKey::kPointLayerNo] = "3";
  values[CfgKey::kPointNameSwitch] = "1";
  ASSERT_TRUE(WriteUtilConfig(Folder(dir), values, &cfg).ok());
  const std::string nine(9, ' ');
  const std::string expected = CrLfLines({
      Sj("[P_UtilW 設定]"),
      Sj("inxytxt=C:\\P_UtilW\\DATA\\IN.TXT     ; 取込ファイル"),
      "outxytxt=C:\\P_UtilW\\DATA\\OUT.TXT",
      Sj("bplno=3" + nine + "境界点（実点・円）のﾚｲﾔ"),
      "#\x83"
      "bplno=9 trap",
      Sj("pnlno=2" + nine + "測点名のﾚｲﾔ"),
      Sj("zzlno=A" + nine + "Ｚ座標のﾚｲﾔ"),
      Sj("bp___=1" + nine + "実点" + std::string(20, ' ') + "0:無 1:有"),
      Sj("bnc__=1 古い行"),  // the earlier line of a key present twice
      Sj("bnc__=1" + nine + "測点名" + std::string(18, ' ') + "0:無 1:有"),
      Sj("zzc__=X" + nine + "Z座標" + std::string(19, ' ') + "0:無 1:有"),
      "mojisize=2.5",
  });
  EXPECT_EQ(ReadBytes(dir.path() / "S_Util.cfg"), expected);
}

TEST(WriteUtilConfigTest, MissingKeyFailsWithNothingWritten) {
  TempDir dir;
  const std::string original = CrLfLines({"bplno=1", "pnlno=2", "zzlno=3", "bp___=1", "zzc__=0"});
  WriteBytes(dir.path() / "S_Util.cfg", original);
  CfgLines cfg;
  UtilConfigValues values;
  std::string link;
  ReadUtilConfig(Folder(dir), &cfg, &values, &link);
  const CfgLines read = cfg;
  const Status status = WriteUtilConfig(Folder(dir), values, &cfg);
  EXPECT_NE(status.reason().find("S_Util.cfg: キー「bnc__=」の行がありません"), std::string::npos)
      << status.reason();
  EXPECT_EQ(cfg, read);
  EXPECT_EQ(ReadBytes(dir.path() / "S_Util.cfg"), original);
}

// The file holds one character after each key's "=": a value that would be read back
// as something else is refused, naming the key and the value.
TEST(WriteUtilConfigTest, ValueThatWouldNotReadBackFailsWithNothingWritten) {
  TempDir dir;
  CopyFixture("S_Util.cfg", dir);
  const std::string original = ReadBytes(dir.path() / "S_Util.cfg");
  CfgLines cfg;
  UtilConfigValues good;
  std::string link;
  ReadUtilConfig(Folder(dir), &cfg, &good, &link);
  const CfgLines read = cfg;
  struct Case {
    CfgKey key;
    std::string value;
    std::string reason_part;
  };
  const std::vector<Case> cases = {
      {CfgKey::kPointLayerNo, "10",
       "キー「bplno=」（実点のレイヤー番号）の値「10」は 1 文字ではありません"},
      {CfgKey::kZValueLayerNo, Sj("Ａ1"),
       "「zzlno=」（Ｚ値のレイヤー番号）の値「Ａ1」は 1 文字ではありません"},
      {CfgKey::kPointNameLayerNo, " ", "「pnlno=」（点名のレイヤー番号）の値「 」は空白です"},
      {CfgKey::kPointNameLayerNo, Sj("　"), "の値「　」は空白です"},
      {CfgKey::kRealPointSwitch, "\r", "に改行が含まれています。0（無）か 1（有）にしてください"},
  };
  for (const Case& c : cases) {
    UtilConfigValues values = good;
    values[c.key] = c.value;
    const Status status = WriteUtilConfig(Folder(dir), values, &cfg);
    EXPECT_FALSE(status.ok()) << c.value;
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
    EXPECT_EQ(cfg, read);
    EXPECT_EQ(ReadBytes(dir.path() / "S_Util.cfg"), original);
  }
  // One character of either width, and the empty value, read back as they are.
  for (const std::string& value : {std::string("a"), Sj("Ａ"), std::string()}) {
    UtilConfigValues values = good;
    values[CfgKey::kPointLayerNo] = value;
    ASSERT_TRUE(WriteUtilConfig(Folder(dir), values, &cfg).ok());
    CfgLines again;
    UtilConfigValues values_again;
    ReadUtilConfig(Folder(dir), &again, &values_again, &link);
    EXPECT_EQ(values_again, values);
  }
}

// ---- XYZ_IN.BAT ------------------------------------------------------------------

TEST(ReadInputBatchTest, ConverterLineIsExactlyZobrinOnLineThree) {
  TempDir dir;
  struct Case {
    std::vector<std::string> lines;
    bool has;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "Zobrin"}, true},
      {{"a", "b", "Zobrin", "c"}, true},
      {{"a", "b", "zobrin"}, false},
      {{"a", "b", "Zobrin "}, false},
      {{"a", "b", " Zobrin"}, false},
      {{"Zobrin", "b", "c"}, false},
      {{"a", "Zobrin"}, false},
      // The full path of a Zobrin.exe, quoted, as Save writes it when P_UtilW's folder has
      // none; a trail byte 0x5C before the name is no folder separator.
      {{"a", "b", "\"C:\\tools\\Zobrin.exe\""}, true},
      {{"a", "b", "\"C:\\tools\\ZOBRIN.EXE\""}, true},
      {{"a", "b", Sj("\"D:\\ツール 一式\\Zobrin.exe\"")}, true},
      {{"a", "b", Sj("\"D:\\表Zobrin.exe\"")}, false},  // 表: 0x95 0x5C
      {{"a", "b", "C:\\tools\\Zobrin.exe"}, false},
      {{"a", "b", "\"C:\\tools\\Zobrin.exe\" x"}, false},
      {{"a", "b", "\"C:\\tools\\NotZobrin.exe\""}, false},
  };
  for (const Case& c : cases) {
    WriteBytes(dir.path() / "XYZ_IN.BAT", CrLfLines(c.lines));
    BatchLines batch;
    ASSERT_TRUE(ReadInputBatch(Folder(dir), &batch).ok());
    EXPECT_EQ(batch.lines, c.lines);
    EXPECT_EQ(batch.has_converter_line, c.has) << CrLfLines(c.lines);
  }
  fs::remove(dir.path() / "XYZ_IN.BAT");
  BatchLines batch{{"stale"}, true};
  EXPECT_FALSE(ReadInputBatch(Folder(dir), &batch).ok());
  EXPECT_EQ(batch, BatchLines{});
}

TEST(WriteInputBatchTest, LinkModeAndBackRoundTrip) {
  TempDir dir;
  CopyFixture("XYZ_IN.BAT", dir);
  const std::string original = ReadBytes(kFixtures / "XYZ_IN.BAT");
  const std::vector<std::string> five = {"@echo off", "cd C:\\P_UtilW", "P_UtilW.exe /in %1",
                                         Sj("rem 取込み"), "exit"};
  ASSERT_EQ(original, CrLfLines(five));
  for (int16_t link_mode : {2, 3}) {
    for (int16_t standalone_mode : {0, 1}) {
      BatchLines batch;
      ReadInputBatch(Folder(dir), &batch);
      ASSERT_TRUE(WriteInputBatch(Folder(dir), link_mode, &batch).ok());
      std::vector<std::string> six = five;
      six.insert(six.begin() + 2, "Zobrin");
      EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines(six));
      // Writing again from the same buffer inserts no second converter line.
      ASSERT_TRUE(WriteInputBatch(Folder(dir), link_mode, &batch).ok());
      EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines(six));

      ReadInputBatch(Folder(dir), &batch);
      EXPECT_TRUE(batch.has_converter_line);
      ASSERT_TRUE(WriteInputBatch(Folder(dir), standalone_mode, &batch).ok());
      EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), original);
      // Writing again removes no further line.
      ASSERT_TRUE(WriteInputBatch(Folder(dir), standalone_mode, &batch).ok());
      EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), original);
    }
  }
}

TEST(WriteInputBatchTest, EdgesOfTheBuffer) {
  TempDir dir;
  // A third line that only looks like the converter line gets one inserted above it.
  WriteBytes(dir.path() / "XYZ_IN.BAT", CrLfLines({"a", "b", "zobrin"}));
  BatchLines batch;
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 3, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines({"a", "b", "Zobrin", "zobrin"}));

  // Exactly two lines: the converter line becomes the last.
  WriteBytes(dir.path() / "XYZ_IN.BAT", CrLfLines({"a", "b"}));
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 2, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines({"a", "b", "Zobrin"}));

  // One line: too short in a link mode, unchanged in a standalone mode.
  WriteBytes(dir.path() / "XYZ_IN.BAT", "only\r\n");
  ReadInputBatch(Folder(dir), &batch);
  EXPECT_FALSE(WriteInputBatch(Folder(dir), 2, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), "only\r\n");
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 0, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), "only\r\n");

  // A mode outside 0..3 writes nothing.
  EXPECT_FALSE(WriteInputBatch(Folder(dir), 7, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), "only\r\n");

  // No file: a standalone mode creates an empty one, a link mode fails.
  fs::remove(dir.path() / "XYZ_IN.BAT");
  ReadInputBatch(Folder(dir), &batch);
  EXPECT_FALSE(WriteInputBatch(Folder(dir), 3, &batch).ok());
  EXPECT_FALSE(fs::exists(dir.path() / "XYZ_IN.BAT"));
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 1, &batch).ok());
  EXPECT_TRUE(fs::exists(dir.path() / "XYZ_IN.BAT"));
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), "");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"XYZ_IN.BAT"});
}

// In the link modes line 3 is the converter line given; a converter line already there,
// by name or by path, is replaced by it, never doubled, and a standalone mode removes it.
TEST(WriteInputBatchTest, TheConverterLineByPathReplacesAnyConverterLine) {
  TempDir dir;
  const std::string by_path = Sj("\"D:\\ツール 一式\\Zobrin.exe\"");
  WriteBytes(dir.path() / "XYZ_IN.BAT", CrLfLines({"a", "b", "Zobrin", "c"}));
  BatchLines batch;
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 3, &batch, by_path).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines({"a", "b", by_path, "c"}));
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 2, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines({"a", "b", "Zobrin", "c"}));
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 3, &batch, by_path).ok());
  ReadInputBatch(Folder(dir), &batch);
  ASSERT_TRUE(WriteInputBatch(Folder(dir), 0, &batch).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "XYZ_IN.BAT"), CrLfLines({"a", "b", "c"}));
}

// The line for P_UtilW's batch: "Zobrin" when Zobrin.exe lies in P_UtilW's folder, else the
// quoted path of the Zobrin.exe beside the running program, as long as that Zobrin, started
// in P_UtilW's folder, reads the Zobrin.ini being saved.
TEST(ConverterLineForTest, ByNameInTheBatchFolderElseByPathWithTheSameSettings) {
  TempDir dir;
  const fs::path p_util_w = dir.path() / "P_UtilW";
  const fs::path program = dir.path() / "tools";
  WriteBytes(program / "Zobrin.exe", "program");
  WriteBytes(program / "Zobrin.ini", "settings");
  const std::string ini = (program / "Zobrin.ini").string();
  fs::create_directories(p_util_w);
  std::string line;
  ASSERT_TRUE(ConverterLineFor(p_util_w.string(), program, ini, &line).ok());
  EXPECT_EQ(line, "\"" + (program / "Zobrin.exe").string() + "\"");
  EXPECT_TRUE(IsConverterLine(line));

  // Another Zobrin.ini in P_UtilW's folder would be read instead: refused, saying why.
  WriteBytes(p_util_w / "Zobrin.ini", "other");
  Status status = ConverterLineFor(p_util_w.string(), program, ini, &line);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find((p_util_w / "Zobrin.ini").string() + " を読みます"),
            std::string::npos)
      << status.reason();
  fs::remove(p_util_w / "Zobrin.ini");

  // No Zobrin.exe beside the program either.
  fs::remove(program / "Zobrin.exe");
  status = ConverterLineFor(p_util_w.string(), program, ini, &line);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("Zobrin.exe がない"), std::string::npos) << status.reason();

  // Zobrin.exe in P_UtilW's folder: by name, whatever else there is.
  WriteBytes(p_util_w / "Zobrin.exe", "program");
  ASSERT_TRUE(ConverterLineFor(p_util_w.string(), program, "elsewhere/Zobrin.ini", &line).ok());
  EXPECT_EQ(line, "Zobrin");
}

}  // namespace
}  // namespace survey
