// The chooser's preview without a toolkit: reading a file for it, its text, and its fit
// to a rectangle of pixels with the names that fit.
#include "common/preview/preview.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "support/test_files.h"

namespace survey {
namespace {

using testing::CrLfLines;
using testing::TempDir;
using testing::WriteBytes;

// One 116-byte point line.
std::string PointLine(const std::string& name, const std::string& x, const std::string& y,
                      const std::string& code = "0100") {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad(name, 16) + right(x) + right(y) + right("1.5") + pad(code, 20) + pad("", 20);
}

PreviewPicture Picture(std::vector<PreviewPoint> points, std::vector<PreviewRun> runs = {}) {
  PreviewPicture picture;
  picture.file_name = "a.Xyz";
  picture.points = std::move(points);
  picture.runs = std::move(runs);
  return picture;
}

// A text-free layout: no lines of text take room above the plot.
constexpr TextMetrics kMetrics{6, 12};

TEST(PreviewReadTest, ReadsTheWholeFileOrTheLinesWithinTheLimitAndSaysWhy) {
  TempDir dir;
  WriteBytes(dir.path() / "small.Xyz", "abc\r\ndef");
  std::string data;
  bool capped = true;
  ASSERT_TRUE(ReadPreviewBytes(dir.File("small.Xyz"), &data, &capped).ok());
  EXPECT_EQ(data, "abc\r\ndef");
  EXPECT_FALSE(capped);

  // A line of 100 bytes repeated past the limit: only whole lines are kept.
  const std::string line = std::string(98, 'x') + "\r\n";
  std::string big;
  while (big.size() <= kPreviewReadLimit) big += line;
  WriteBytes(dir.path() / "big.csv", big);
  ASSERT_TRUE(ReadPreviewBytes(dir.File("big.csv"), &data, &capped).ok());
  EXPECT_TRUE(capped);
  EXPECT_LE(data.size(), kPreviewReadLimit);
  EXPECT_EQ(data.size() % line.size(), 0u);
  EXPECT_EQ(data.substr(data.size() - 2), "\r\n");

  const Status missing = ReadPreviewBytes(dir.File("none.Xyz"), &data, &capped);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.reason().find("ファイルがありません"), std::string::npos);
  const Status folder = ReadPreviewBytes(dir.path().string(), &data, &capped);
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.reason().find("フォルダーです"), std::string::npos);
#ifndef _WIN32
  // A pipe nobody writes to would block a read: refused without opening it.
  ASSERT_EQ(mkfifo(dir.File("pipe.csv").c_str(), 0600), 0);
  const Status pipe = ReadPreviewBytes(dir.File("pipe.csv"), &data, &capped);
  EXPECT_FALSE(pipe.ok());
  EXPECT_NE(pipe.reason().find("通常のファイルではありません"), std::string::npos);
#endif
}

TEST(PreviewReadTest, StartPreviewNamesTheFileOrGivesItsReason) {
  TempDir dir;
  WriteBytes(dir.path() / "site.Xyz", CrLfLines({PointLine("P1", "1", "2")}));
  PreviewPicture picture;
  std::string data;
  bool capped = false;
  EXPECT_TRUE(StartPreview(dir.File("site.Xyz"), &picture, &data, &capped));
  EXPECT_EQ(picture.file_name, "site.Xyz");
  EXPECT_TRUE(picture.readable());

  EXPECT_FALSE(StartPreview(dir.File("gone.Xyz"), &picture, &data, &capped));
  EXPECT_EQ(picture.file_name, "gone.Xyz");
  EXPECT_FALSE(picture.readable());
  EXPECT_NE(picture.reason.find("ファイルがありません"), std::string::npos);

  EXPECT_FALSE(StartPreview("", &picture, &data, &capped));
  EXPECT_EQ(PreviewTextLines(picture), std::vector<std::string>{std::string(kPreviewNoFileText)});
}

TEST(PreviewPointsTest, TakesXYAndNamesAsThePointFileReaderDoes) {
  PreviewPicture picture;
  picture.file_name = "a.Xyz";
  ASSERT_TRUE(
      SetPreviewPoints(CrLfLines({PointLine("P1", "-12.5", "30.25"), PointLine("", "100", "7")}),
                       "a.Xyz", &picture)
          .ok());
  ASSERT_EQ(picture.points.size(), 2u);
  EXPECT_EQ(picture.points[0].x, -12.5);
  EXPECT_EQ(picture.points[0].y, 30.25);
  EXPECT_EQ(picture.points[0].name, "P1");
  EXPECT_EQ(picture.points[1].name, "");
  EXPECT_EQ(ExtentOf(picture.points), (PreviewExtent{-12.5, 100, 7, 30.25}));

  // A header line: the reader's reason, with the line.
  const Status header =
      SetPreviewPoints(CrLfLines({"name,x,y", PointLine("P1", "1", "2")}), "a.Xyz", &picture);
  EXPECT_FALSE(header.ok());
  EXPECT_NE(header.reason().find("a.Xyz"), std::string::npos);
  EXPECT_NE(header.reason().find("1 行目"), std::string::npos);
}

TEST(PreviewTextTest, CountsExtentNotesOrTheReason) {
  PreviewPicture picture = Picture({{1, 2, "A"}, {3.5, -4, "B"}}, {{0, 1}});
  picture.notes = {"注記"};
  EXPECT_EQ(PreviewTextLines(picture),
            (std::vector<std::string>{"a.Xyz", "点数 2　連続線 1", "X 1.000 ～ 3.500",
                                      "Y -4.000 ～ 2.000", "注記"}));
  picture.reason = "a.Xyz: 3 行目: X が数値ではありません";
  EXPECT_EQ(PreviewTextLines(picture),
            (std::vector<std::string>{"a.Xyz", std::string(kPreviewUnreadableText),
                                      "a.Xyz: 3 行目: X が数値ではありません"}));
}

TEST(PreviewLayoutTest, XRunsUpwardsAndYToTheRightAtOneScale) {
  // Origin, 10 m north (X) and 20 m east (Y).
  const PreviewPicture picture = Picture({{0, 0, ""}, {10, 0, ""}, {0, 20, ""}}, {{0, 2}});
  const PixelRect area{0, 0, 400, 400};
  const PreviewLayout layout = LayOutPreview(picture, area, kMetrics);
  ASSERT_EQ(layout.points.size(), 3u);
  const PixelPoint origin = layout.points[0];
  const PixelPoint north = layout.points[1];
  const PixelPoint east = layout.points[2];
  EXPECT_EQ(north.x, origin.x);
  EXPECT_LT(north.y, origin.y);  // upwards
  EXPECT_EQ(east.y, origin.y);
  EXPECT_GT(east.x, origin.x);  // to the right
  // One scale both ways: 20 m across fills the plot's width, 10 m up half of that.
  EXPECT_NEAR(east.x - origin.x, layout.plot.width, 1);
  EXPECT_NEAR(origin.y - north.y, layout.plot.width / 2, 1);
  // Inside the plot, centred up and down.
  for (const PixelPoint& p : layout.points) {
    EXPECT_GE(p.x, layout.plot.left);
    EXPECT_LE(p.x, layout.plot.left + layout.plot.width);
    EXPECT_GE(p.y, layout.plot.top);
    EXPECT_LE(p.y, layout.plot.top + layout.plot.height);
  }
  EXPECT_NEAR((north.y + origin.y) / 2.0, layout.plot.top + layout.plot.height / 2.0, 1);
  ASSERT_EQ(layout.polylines.size(), 1u);
  EXPECT_EQ(layout.polylines[0], layout.points);
  // The text lines stand above the plot.
  EXPECT_GE(layout.plot.top, static_cast<int>(layout.text_lines.size()) * kMetrics.line_height);
}

TEST(PreviewLayoutTest, SwappedColumnsShowTheSameShapeTurned) {
  // A row of points running east, and the same file read with X and Y swapped: the row
  // then runs north, which the picture shows at once.
  std::vector<PreviewPoint> east;
  std::vector<PreviewPoint> north;
  for (int i = 0; i < 5; ++i) {
    east.push_back({-100.0, 1000.0 + 10 * i, ""});
    north.push_back({1000.0 + 10 * i, -100.0, ""});
  }
  const PreviewLayout across = LayOutPreview(Picture(east), {0, 0, 300, 300}, kMetrics);
  const PreviewLayout up = LayOutPreview(Picture(north), {0, 0, 300, 300}, kMetrics);
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(across.points[i].y, across.points[0].y);
    EXPECT_GT(across.points[i].x, across.points[i - 1].x);
    EXPECT_EQ(up.points[i].x, up.points[0].x);
    EXPECT_LT(up.points[i].y, up.points[i - 1].y);
  }
}

TEST(PreviewLayoutTest, OnePointOrNoneDrawsAtTheCentreOrNothing) {
  const PreviewLayout one = LayOutPreview(Picture({{5, 5, "P"}}), {0, 0, 200, 200}, kMetrics);
  ASSERT_EQ(one.points.size(), 1u);
  EXPECT_NEAR(one.points[0].x, one.plot.left + one.plot.width / 2, 1);
  EXPECT_NEAR(one.points[0].y, one.plot.top + one.plot.height / 2, 1);
  EXPECT_EQ(one.pixels_per_unit, 0);

  PreviewPicture unreadable = Picture({{5, 5, "P"}});
  unreadable.reason = "だめ";
  const PreviewLayout none = LayOutPreview(unreadable, {0, 0, 200, 200}, kMetrics);
  EXPECT_TRUE(none.points.empty());
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(none.text_lines.back(), "だめ");
}

TEST(PreviewLayoutTest, LongTextWrapsByCharacterWidth) {
  PreviewPicture picture = Picture({});
  picture.reason = "あいうえおabcde";  // 15 cells
  const PreviewLayout layout = LayOutPreview(picture, {0, 0, 6 * 6, 300}, kMetrics);
  // Six cells a line: three full-width characters, or six half-width ones.
  ASSERT_GE(layout.text_lines.size(), 3u);
  const std::vector<std::string> last(layout.text_lines.end() - 3, layout.text_lines.end());
  EXPECT_EQ(last, (std::vector<std::string>{"あいう", "えおab", "cde"}));
  for (const std::string& line : layout.text_lines) EXPECT_LE(TextCells(line), 6) << line;
  EXPECT_EQ(TextCells("ｱｲｳ杭A"), 6);
}

TEST(PreviewLayoutTest, NamesGoWhereTheyFitAndCoverNoNameOrPoint) {
  // Two points 2 m apart at a scale that puts them a few pixels apart: the second
  // name would cover the first, so only the first is placed.
  const PreviewPicture close = Picture({{0, 0, "P1"}, {0, 2, "P2"}, {0, 1000, "FAR"}});
  const PreviewLayout layout = LayOutPreview(close, {0, 0, 400, 200}, kMetrics);
  std::vector<std::string> placed;
  for (const PlacedName& name : layout.names) placed.push_back(name.text);
  EXPECT_EQ(placed, (std::vector<std::string>{"P1", "FAR"}));
  // The last point stands at the right edge: its name goes to its left.
  const PlacedName& far = layout.names[1];
  EXPECT_LT(far.box.left + far.box.width, layout.points[2].x);
  EXPECT_EQ(far.box.width, 3 * kMetrics.half_width);
  for (const PlacedName& name : layout.names) {
    EXPECT_GE(name.box.left, 0);
    EXPECT_LE(name.box.left + name.box.width, 400);
  }

  // A name whose box would cover another point is left out; a name in code page 932 is
  // drawn as UTF-8, two cells a full-width character.
  const PreviewPicture covered =
      Picture({{0, 100, "\x8d\x59"}, {0, 103, ""}, {0, 0, ""}, {0, 200, ""}});
  const PreviewLayout second = LayOutPreview(covered, {0, 0, 400, 200}, kMetrics);
  ASSERT_EQ(second.names.size(), 1u);
  EXPECT_EQ(second.names[0].text, "杭");
  EXPECT_EQ(second.names[0].box.width, 2 * kMetrics.half_width);
  EXPECT_LT(second.names[0].box.left, second.points[0].x);  // left: the right would cover
  for (size_t k = 1; k < 4; ++k) {
    const PixelPoint p = second.points[k];
    const PixelRect b = second.names[0].box;
    EXPECT_FALSE(p.x >= b.left && p.x < b.left + b.width && p.y >= b.top && p.y < b.top + b.height);
  }
}

TEST(PreviewLayoutTest, APointRepeatedAtItsPlaceIsNamedOnce) {
  // A closed run repeats its first point, and a parcel's vertex stands where its point
  // does: each name once at its place.
  const PreviewPicture picture = Picture({{0, 0, "A"},
                                          {0, 500, "B"},
                                          {300, 0, "C"},
                                          {0, 0, "A"},
                                          {0, 500, "B"},
                                          {0, 0, "A"}},
                                         {{3, 5}});
  const PreviewLayout layout = LayOutPreview(picture, {0, 0, 400, 200}, kMetrics);
  std::vector<std::string> placed;
  for (const PlacedName& name : layout.names) placed.push_back(name.text);
  EXPECT_EQ(placed, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace survey
