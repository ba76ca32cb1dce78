// Tests of naming the point file: after the source, and from GM.DAT and HM.DAT.
#include "vantor/menu_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/paths.h"
#include "support/test_files.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

// A menu line: bytes 1-7 a label, bytes 8-35 the name (code page 932, padded).
std::string MenuLine(const std::string& label, const std::string& name_cp932) {
  // The label fills bytes 1-7 and must be at most 7 bytes long. For example, "12" gets 5 spaces so
  // that the name starts at byte 8.
  std::string line = label + std::string(7 - label.size(), ' ') + name_cp932;
  // Padding to 35 bytes ends the name field there, so "  tail" lies past the slice the menu reader
  // takes. A name longer than 28 bytes gets no padding and runs past byte 35.
  if (line.size() < 35) line.append(35 - line.size(), ' ');
  return line + "  tail";
}

// Menu lines numbered first..last, each named "Name<n>", with `names` replacing some.
std::string Menu(int first, int last, const std::vector<std::pair<int, std::string>>& names = {}) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) {
    std::string name = "Name" + std::to_string(n);
    // When `names` gives one number twice, the later text wins.
    for (const auto& [number, text] : names) {
      if (number == n) name = text;
    }
    // The label is the item number, so the file's first line is item `first`.
    lines.push_back(MenuLine(std::to_string(n), name));
  }
  return CrLfLines(lines);
}

class MenuNamingTest : public ::testing::Test {
 protected:
  std::string Path(std::string_view name) const { return dir_.File(name); }
  std::string Folder() const { return FromFsPath(dir_.path()); }

  // The output path for `source` under `mode`, or "FAIL: <reason>", or "MESSAGE: <text>".
  std::string Name(std::string_view source, std::string_view mode) const {
    OutputName name;
    const Status status = MakeOutputName(mode, Path(source), &name);
    // A failure is reported before a message, and a message before a path, so each expectation
    // shows just one of the three.
    if (!status.ok()) return "FAIL: " + status.reason();
    if (!name.message.empty()) return "MESSAGE: " + std::string(name.message);
    return name.path;
  }
  std::string Out(std::string_view file_name) const { return JoinPath(Folder(), file_name); }

  TempDir dir_;
};

TEST_F(MenuNamingTest, ModeZeroUsesTheSourceName) {
  EXPECT_EQ(Name("survey1.csv", "0"), Out("survey1.Xyz"));
  EXPECT_EQ(Name("a.b.txt", "0"), Out("a.b.Xyz"));
  // The mode text "0.4" is taken as mode 0. A source with no extension simply gains .Xyz, while
  // "a.b.txt" above loses only its last extension.
  EXPECT_EQ(Name("noext", "0.4"), Out("noext.Xyz"));
  OutputName name;
  ASSERT_TRUE(MakeOutputName("0", "survey1.csv", &name).ok());
  EXPECT_EQ(name.path, "survey1.Xyz");  // no folder: the working directory
}

TEST_F(MenuNamingTest, NamingMessagesAndFailures) {
  // Modes 1 and 2 need a source named GM or HM. A plain name, or "G.DAT", gives the message rather
  // than a failure.
  EXPECT_EQ(Name("data.csv", "1"), "MESSAGE: " + std::string(kNoMenuFileMessage));
  EXPECT_EQ(Name("G.DAT", "2"), "MESSAGE: " + std::string(kNoMenuFileMessage));
  // Numbers outside 0-2 give a message, while text that is not a number, or empty text, fails with
  // the Vantor.ini line.
  EXPECT_EQ(Name("data.csv", "3"), "MESSAGE: " + std::string(kBadNamingModeMessage));
  EXPECT_EQ(Name("GM012.DAT", "-1"), "MESSAGE: " + std::string(kBadNamingModeMessage));
  EXPECT_EQ(Name("data.csv", "x"),
            "FAIL: Vantor.ini: 7 行目（変換後のファイル名の設定）: "
            "「x」は数字ではありません（0、1、2のどれか）");
  EXPECT_EQ(Name("data.csv", "").find("FAIL: Vantor.ini: 7 行目"), 0u);
  // A GM source with another extension fails on the run's failure path.
  EXPECT_EQ(Name("GM012.csv", "1"), "FAIL: " + Path("GM012.csv") +
                                        ": メニューファイルから名前を付けられるのは、拡張子が .DAT "
                                        "のファイルだけです");
}

TEST_F(MenuNamingTest, GmItemsAreNumberedFromZeroAndHmItemsFromOne) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250));
  // The menu file is looked up as the source's own prefix plus ".DAT". So hm007.dat below finds
  // hm.DAT, and gm12.dat finds GM.DAT only where file names ignore case.
  WriteBytes(Path("hm.DAT"), Menu(1, 250));
  EXPECT_EQ(Name("GM000.DAT", "1"), Out("Name0.Xyz"));
  EXPECT_EQ(Name("GM250.DAT", "1"), Out("Name250.Xyz"));
#ifdef _WIN32
  EXPECT_EQ(Name("gm12.dat", "1"), Out("Name12.Xyz"));  // file names ignore case: gm.DAT is GM.DAT
#else
  EXPECT_EQ(Name("gm12.dat", "1").find("FAIL: " + Path("gm.DAT") + ": "), 0u);  // no gm.DAT
#endif
  EXPECT_EQ(Name("hm007.dat", "1"), Out("Name7.Xyz"));
  // Mode 2 puts the number in front as the source wrote it ("007"), not as the item number 7.
  EXPECT_EQ(Name("hm007.dat", "2"), Out("007Name7.Xyz"));
  EXPECT_EQ(Name("hm7x.dat", "1"),
            "FAIL: " + Path("hm7x.dat") +
                ": hmの後のファイル番号「7x」が数字ではありません（GM012.DAT "
                "のように名前を付けてください）");
}

TEST_F(MenuNamingTest, NumbersOutsideTheItemsGiveTheSourceName) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250));
  WriteBytes(Path("HM.DAT"), Menu(1, 250));
  // Item numbers past 250, or before HM's first item 1, fall back to the source name. Mode 2 still
  // puts the number in front.
  EXPECT_EQ(Name("GM300.DAT", "1"), Out("GM300.Xyz"));
  EXPECT_EQ(Name("GM251.DAT", "2"), Out("251GM251.Xyz"));
  EXPECT_EQ(Name("HM000.DAT", "1"), Out("HM000.Xyz"));
  EXPECT_EQ(Name("HM-1.DAT", "1"), Out("HM-1.Xyz"));
}

TEST_F(MenuNamingTest, AllItemsUpTo250MustBeThere) {
  // The item count is checked for the whole file, so GM000 fails even though its own item is
  // present.
  WriteBytes(Path("GM.DAT"), Menu(0, 249));  // 250 items: one short
  WriteBytes(Path("HM.DAT"), Menu(1, 249));
  const std::string gm = Name("GM000.DAT", "1");
  EXPECT_EQ(gm, "FAIL: " + Path("GM.DAT") +
                    ": "
                    "項目が250個しかありません。メニューファイルには0番から250番までの251個の項目（"
                    "行）が要ります");
  EXPECT_NE(Name("HM001.DAT", "1")
                .find("項目が249個しかありません。メニューファイルには1番から250番までの250個"),
            std::string::npos);
  // After HM.DAT is rewritten, the next call reads the new file rather than a kept copy.
  WriteBytes(Path("HM.DAT"), Menu(1, 250));
  EXPECT_EQ(Name("HM001.DAT", "1"), Out("Name1.Xyz"));
}

TEST_F(MenuNamingTest, FullWidthNamesAreFoldedToHalfWidth) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250, {{12, Sj("ＮＯ．１２　杭")}, {13, Sj("　ｱｲｳ　カナ　")}}));
  // Full-width letters, digits, punctuation and spaces fold to half-width, while the kanji stays.
  // Mode 2 prefixes "012".
  EXPECT_EQ(Name("GM012.DAT", "2"), Out("012NO.12 杭.Xyz"));
  EXPECT_EQ(Name("GM012.DAT", "1"), Out("NO.12 杭.Xyz"));
  // Leading and trailing spaces are trimmed, and full-width katakana folds to half-width.
  EXPECT_EQ(Name("GM013.DAT", "1"), Out("ｱｲｳ ｶﾅ.Xyz"));
}

TEST_F(MenuNamingTest, EmptyMenuNameGivesTheSourceName) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250, {{12, ""}, {13, Sj("　　")}}));
  // A name of only spaces counts as empty, like the empty one.
  EXPECT_EQ(Name("GM012.DAT", "2"), Out("012GM012.Xyz"));
  EXPECT_EQ(Name("GM013.DAT", "1"), Out("GM013.Xyz"));
}

TEST_F(MenuNamingTest, PathCharactersBecomeFullWidthSoTheFileStaysInItsFolder) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250,
                                  {{1, "A/B/C"},
                                   {2, "..\\..\\etc"},
                                   {3, "a:b*c?d<e>f|g"},
                                   {4, ".."},
                                   {5, "x\x01y\x7Fz"},
                                   {6, "/"}}));
  EXPECT_EQ(Name("GM001.DAT", "1"), Out("A／B／C.Xyz"));
  EXPECT_EQ(Name("GM002.DAT", "1"), Out("..＼..＼etc.Xyz"));
  EXPECT_EQ(Name("GM003.DAT", "1"), Out("a：b＊c？d＜e＞f｜g.Xyz"));
  // ".." is left as it is, and with ".Xyz" appended it stays an ordinary file in the folder.
  EXPECT_EQ(Name("GM004.DAT", "1"), Out("...Xyz"));
  // Control bytes, DEL included, become spaces.
  EXPECT_EQ(Name("GM005.DAT", "1"), Out("x y z.Xyz"));
  EXPECT_EQ(Name("GM006.DAT", "2"), Out("006／.Xyz"));
  // Each result that had slashes, backslashes or dots keeps the temp folder as its folder.
  for (const char* source : {"GM001.DAT", "GM002.DAT", "GM004.DAT", "GM006.DAT"}) {
    EXPECT_EQ(GetFolderPart(Name(source, "1")), Folder()) << source;
  }
}

TEST_F(MenuNamingTest, NameSliceDropsCharactersCutAtEitherEnd) {
  // Item 1: a double-byte character in bytes 7-8 and one in bytes 35-36.
  const std::string cut = "ABCDEF" + Sj("杭") + std::string(26, 'x') + Sj("杭") + "tail";
  // Item 2: a full-width name that ends exactly at byte 35.
  const std::string whole = "ABCDEFG" + Sj("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮ") + "tail";
  std::string menu = CrLfLines({"zero", cut, whole});
  for (int n = 3; n <= 250; ++n) menu += "item\r\n";
  WriteBytes(Path("GM.DAT"), menu);
  // The name slice starts on the trail byte of the first character and ends on the lead byte of
  // the second, so both are dropped and the 26 x's remain.
  EXPECT_EQ(Name("GM001.DAT", "1"), Out(std::string(26, 'x') + ".Xyz"));
  // Fourteen full-width letters are 28 bytes, filling bytes 8-35 exactly, so none is cut before
  // folding.
  EXPECT_EQ(Name("GM002.DAT", "1"), Out("ABCDEFGHIJKLMN.Xyz"));
}

TEST_F(MenuNamingTest, ANameThatIsNotCodePage932Fails) {
  WriteBytes(Path("GM.DAT"), Menu(0, 250, {{5, "ab\x85\x40"}}));  // 0x8540 is unmapped
  const std::string result = Name("GM005.DAT", "1");
  EXPECT_EQ(result.find("FAIL: " + Path("GM.DAT") + ": 6 行目: 5番の名前が読めません（"), 0u)
      << result;
}

TEST_F(MenuNamingTest, ACommaInAMenuLineMovesTheLaterItems) {
  WriteBytes(Path("HM.DAT"), Menu(1, 250, {{2, "two,extra"}}));
  // The comma ends item 2's name. "extra..." then counts as item 3, so every later line is one
  // item further on.
  EXPECT_EQ(Name("HM002.DAT", "1"), Out("two.Xyz"));
  EXPECT_EQ(Name("HM004.DAT", "1"), Out("Name3.Xyz"));  // the third line is item 4
}

TEST(MenuNameForFileTest, ReplacesEveryPathAndControlCharacter) {
  EXPECT_EQ(MenuNameForFile("a/b/c"), "a／b／c");
  EXPECT_EQ(MenuNameForFile("\\\\"), "＼＼");
  // Tabs and newlines become spaces and are then trimmed away.
  EXPECT_EQ(MenuNameForFile("\t tab \n"), "tab");
  // The two-byte UTF-8 control character U+0085 becomes one space.
  EXPECT_EQ(MenuNameForFile("c1\xC2\x85x"), "c1 x");
  EXPECT_EQ(MenuNameForFile("杭ソ表"), "杭ソ表");
  EXPECT_EQ(MenuNameForFile("\x01\x02"), "");
}

}  // namespace
}  // namespace survey::testing
