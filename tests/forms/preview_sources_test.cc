// What Zobrin's and Vantor's file choosers preview: the points and polylines of a file
// read with the current settings, or the reason it cannot be shown; nothing is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/codepage.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_preview.h"
#include "zobrin/forms/zobrin_preview.h"

namespace survey {
namespace {

using testing::CrLfLines;
using testing::ListFolder;
using testing::TempDir;
using testing::WriteBytes;

// Converts UTF-8 test text to CP932 bytes, as the files and expected names use. A failed
// conversion fails the test, and whatever `out` holds is returned.
std::string Sj(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, &out).ok()) << utf8;
  return out;
}

// Builds one fixed-width record: the name padded to 16, then X, Y and "1", each right-aligned in
// 20, then the code padded to 20, then 20 blanks. For example, "P2" becomes "P2" followed by 14
// spaces.
std::string Line(const std::string& name, const std::string& x, const std::string& y,
                 const std::string& code) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad(name, 16) + right(x) + right(y) + right("1") + pad(code, 20) + pad("", 20);
}

// Lets a braced list of runs name the expected vector inside EXPECT_EQ.
std::vector<PreviewRun> Runs(std::vector<PreviewRun> runs) { return runs; }

class PreviewSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_.path() / "site.Xyz",
               CrLfLines({Line(Sj("点1"), "10", "20", "0100"), Line("P2", "11", "21", "3101"),
                          Line("P3", "12", "22", "3101"), Line("P4", "13", "23", "0500")}));
    WriteBytes(dir_.path() / "bad.Xyz",
               CrLfLines({Line("P1", "10", "20", "0100"), Line("P2", "x", "21", "3101")}));
    // Name, X, Y, Z, code: the field book's column order.
    WriteBytes(
        dir_.path() / "field.csv",
        CrLfLines({"P1,100.5,-20.25,1,3101", "P2,101.5,-20.25,1,3101", "P3,102.5,-20.25,1,0100"}));
    WriteBytes(dir_.path() / "letters.csv", CrLfLines({"P1,1,2,3,AB", "P2,2,3,4,AB"}));
    WriteBytes(dir_.path() / "header.csv", CrLfLines({"name,x,y,z,code", "P1,1,2,3,01"}));
    vantor_.source_columns = {"1", "2", "3", "4", "5", ""};
    zobrin_.pfox_mode = 1;
  }

  TempDir dir_;
  ZobrinSettings zobrin_;
  VantorSettings vantor_;
};

TEST_F(PreviewSourcesTest, ZobrinShowsPointsAndTheRunsOfItsMode) {
  // The folder listing taken before the previews are read; the end of the test compares against
  // it.
  const std::vector<std::string> before = ListFolder(dir_.path());
  PreviewPicture picture = ZobrinPreview(zobrin_, dir_.File("site.Xyz"));
  EXPECT_EQ(picture.file_name, "site.Xyz");
  ASSERT_TRUE(picture.readable()) << picture.reason;
  ASSERT_EQ(picture.points.size(), 4u);
  EXPECT_EQ(picture.points[0].name, Sj("点1"));
  EXPECT_EQ(picture.points[3].x, 13);
  EXPECT_EQ(picture.points[3].y, 23);
  // The only run spans indexes 1 and 2, the two consecutive points coded 3101.
  EXPECT_EQ(picture.runs, Runs({{1, 2}}));
  EXPECT_TRUE(picture.notes.empty());

  // In mode 0 the same file keeps its points but gets no runs, only the kNoPolylinesNote note.
  zobrin_.pfox_mode = 0;
  picture = ZobrinPreview(zobrin_, dir_.File("site.Xyz"));
  EXPECT_EQ(picture.points.size(), 4u);
  EXPECT_TRUE(picture.runs.empty());
  EXPECT_EQ(picture.notes, std::vector<std::string>{std::string(kNoPolylinesNote)});
  EXPECT_EQ(ListFolder(dir_.path()), before);  // read only
}

TEST_F(PreviewSourcesTest, ZobrinShowsWhyAFileCannotBeShown) {
  // Bad content and a missing file both give an unreadable picture whose reason names the file.
  for (const char* name : {"bad.Xyz", "none.Xyz"}) {
    SCOPED_TRACE(name);
    const PreviewPicture picture = ZobrinPreview(zobrin_, dir_.File(name));
    EXPECT_EQ(picture.file_name, name);
    EXPECT_FALSE(picture.readable());
    EXPECT_TRUE(picture.points.empty());
    EXPECT_NE(picture.reason.find(name), std::string::npos) << picture.reason;
  }
  EXPECT_NE(ZobrinPreview(zobrin_, dir_.File("bad.Xyz")).reason.find("2 行目"), std::string::npos);
  // An empty path is unreadable too.
  EXPECT_FALSE(ZobrinPreview(zobrin_, "").readable());
}

TEST_F(PreviewSourcesTest, VantorReadsACsvWithTheColumnsAsTheyAreSet) {
  const std::vector<std::string> before = ListFolder(dir_.path());
  PreviewPicture picture = VantorPreview(vantor_, dir_.File("field.csv"));
  ASSERT_TRUE(picture.readable()) << picture.reason;
  ASSERT_EQ(picture.points.size(), 3u);
  // With the columns set to 1 to 5, the second column is read as X and the third as Y.
  EXPECT_EQ(picture.points[0].x, 100.5);
  EXPECT_EQ(picture.points[0].y, -20.25);
  EXPECT_EQ(picture.points[2].name, "P3");
  EXPECT_EQ(picture.runs, Runs({{0, 1}}));
  // The extent is min X, max X, min Y, max Y: X runs from 100.5 to 102.5, and Y is -20.25
  // throughout.
  PreviewExtent extent = ExtentOf(picture.points);
  EXPECT_EQ(extent, (PreviewExtent{100.5, 102.5, -20.25, -20.25}));

  // X and Y columns swapped in the settings: the row of points turns from north to east.
  vantor_.source_columns = {"1", "3", "2", "4", "5", ""};
  // With columns 2 and 3 swapped, X is read from the third column, so X becomes the constant
  // -20.25 and Y spans 100.5 to 102.5.
  picture = VantorPreview(vantor_, dir_.File("field.csv"));
  ASSERT_TRUE(picture.readable()) << picture.reason;
  EXPECT_EQ(ExtentOf(picture.points), (PreviewExtent{-20.25, -20.25, 100.5, 102.5}));
  EXPECT_EQ(ListFolder(dir_.path()), before);  // read only
}

TEST_F(PreviewSourcesTest, VantorShowsPointFilesAndWhatItCannotJoinOrRead) {
  // Vantor also reads the Xyz point file and finds the same run as Zobrin.
  PreviewPicture picture = VantorPreview(vantor_, dir_.File("site.Xyz"));
  ASSERT_TRUE(picture.readable()) << picture.reason;
  EXPECT_EQ(picture.points.size(), 4u);
  EXPECT_EQ(picture.runs, Runs({{1, 2}}));

  // Codes without a line-type number convert, but Zobrin could not join them.
  picture = VantorPreview(vantor_, dir_.File("letters.csv"));
  // The letter codes still read as points, but no run forms, and a note is added instead.
  ASSERT_TRUE(picture.readable()) << picture.reason;
  EXPECT_EQ(picture.points.size(), 2u);
  EXPECT_TRUE(picture.runs.empty());
  ASSERT_EQ(picture.notes.size(), 1u);
  // rfind at position 0 equal to 0 checks that the note starts with NoPolylinesNote("").
  EXPECT_EQ(picture.notes[0].rfind(NoPolylinesNote(""), 0), 0u) << picture.notes[0];

  // The conversion's own reason: a header line, a column setting that is no number.
  picture = VantorPreview(vantor_, dir_.File("header.csv"));
  // The header row makes the file unreadable, with a reason naming header.csv.
  EXPECT_FALSE(picture.readable());
  EXPECT_NE(picture.reason.find("header.csv"), std::string::npos) << picture.reason;
  // A column setting that is not a number gives a reason naming Vantor.ini rather than the data
  // file.
  vantor_.source_columns[1] = "abc";
  picture = VantorPreview(vantor_, dir_.File("field.csv"));
  EXPECT_FALSE(picture.readable());
  EXPECT_NE(picture.reason.find("Vantor.ini"), std::string::npos) << picture.reason;
}

}  // namespace
}  // namespace survey
