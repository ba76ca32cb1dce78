// Tests of SIMA files: reading points and parcels, the point file written for them, the SIMA
// file written back from a point file, and the problems named all at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/point_file.h"
#include "common/polylines.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "support/test_files.h"
#include "vantor/sima_reader.h"
#include "vantor/sima_writer.h"
#include "vantor/vantor_settings.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

// One point-file line written out by hand: the name left-aligned in 16 bytes, X, Y and Z
// right-aligned in 20, code and remark left-aligned in 20.
std::string PointLine(std::string_view name, std::string_view x, std::string_view y,
                      std::string_view z, std::string_view code, std::string_view remark) {
  const auto left = [](std::string_view text, size_t width) {
    return std::string(text) + Spaces(width - text.size());
  };
  const auto right = [](std::string_view text, size_t width) {
    return Spaces(width - text.size()) + std::string(text);
  };
  return left(name, 16) + right(x, 20) + right(y, 20) + right(z, 20) + left(code, 20) +
         left(remark, 20);
}

// A SIMA file as a data collector writes it: spaces around items, blank Z's, a point without
// a name, a vertex given by name only, two parcels, a route and an observation that are not
// read; lines end in CR LF and, in the second half, in LF.
std::string SampleSima() {
  return CrLfLines({
             Sj("G00,01,現場,"),
             Sj("Z00, /* 座標データ */,"),
             "Z01,1,",
             "A00,",
             "A01, 1,T.1 , 1078.144, 1000.739, 268.971,",
             "A01, 29,NO.0 , 950.586, 1001.062,,",
             "A01,3,,10.5,20.25,,",
             Sj("A01,4,境界点,11,21,1.5,"),
             "A99,",
             Sj("Z00,区画データ,"),
             Sj("D00,1,一の区画,"),
         }) +
         "B01,1,T.1,\nB01,29,NO.0,\nB01,3,,\nD99,\n" + Sj("D00,2,二の区画,\n") + "B01,29,,\n" +
         Sj("B01, ,境界点,\n") + "B01,3,,\nD99,\n" + Sj("F00,1,路線,\n") + "C00,1,2,3,\n";
}

// The point file of SampleSima with the shipped codes.
std::string SamplePoints() {
  return CrLfLines({
      PointLine("T.1", "1078.144", "1000.739", "268.971", "0100", "1"),
      PointLine("NO.0", "950.586", "1001.062", "0", "0100", "29"),
      PointLine("3", "10.5", "20.25", "0", "0100", "3"),
      PointLine(Sj("境界点"), "11", "21", "1.5", "0100", "4"),
      PointLine("T.1", "1078.144", "1000.739", "268.971", "3101", "1"),
      PointLine("NO.0", "950.586", "1001.062", "0", "3101", "29"),
      PointLine("3", "10.5", "20.25", "0", "3101", "3"),
      PointLine("T.1", "1078.144", "1000.739", "268.971", "3101", "1"),
      PointLine("NO.0", "950.586", "1001.062", "0", "3102", "29"),
      PointLine(Sj("境界点"), "11", "21", "1.5", "3102", "4"),
      PointLine("3", "10.5", "20.25", "0", "3102", "3"),
      PointLine("NO.0", "950.586", "1001.062", "0", "3102", "29"),
  });
}

// The SIMA file written back from SamplePoints.
std::string SampleSimaWritten() {
  return CrLfLines({
      "G00,01,sample,",
      Sj("Z00,座標データ,"),
      "A00,",
      "A01,1,T.1,1078.144,1000.739,268.971,",
      "A01,29,NO.0,950.586,1001.062,0,",
      "A01,3,3,10.5,20.25,0,",
      Sj("A01,4,境界点,11,21,1.5,"),
      "A99,",
      Sj("Z00,区画データ,"),
      "D00,1,1,",
      "B01,1,T.1,",
      "B01,29,NO.0,",
      "B01,3,3,",
      "D99,",
      "D00,2,2,",
      "B01,29,NO.0,",
      Sj("B01,4,境界点,"),
      "B01,3,3,",
      "D99,",
  });
}

// The point file of `sima` with the shipped codes, or the failure reason after "FAIL: ".
std::string ToPoints(std::string_view sima, SimaFile* file = nullptr) {
  std::string text;
  const Status status = ConvertSimaToPointText(sima, "a.sim", kDefaultSimaPointCode,
                                               kDefaultSimaParcelLineType, &text, file);
  if (!status.ok()) return "FAIL: " + status.reason();
  return text;
}

// The SIMA file of the point file `points`, or the failure reason after "FAIL: ".
std::string ToSima(std::string_view points) {
  std::string sima;
  const Status status = ConvertPointTextToSima(points, "a.Xyz", "sample", &sima);
  if (!status.ok()) return "FAIL: " + status.reason();
  return sima;
}

// A point and a parcel as a test compares them: numbers, names and coordinates.
struct Shape {
  std::vector<std::vector<std::string>> points;   // number, name, X, Y, Z (0 for blank)
  std::vector<std::vector<std::string>> parcels;  // the vertices' point numbers
  bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const SimaFile& file) {
  Shape shape;
  for (const SimaPoint& point : file.points) {
    shape.points.push_back(
        {point.number, point.name, point.x, point.y, point.z_blank ? "0" : point.z});
  }
  for (const SimaParcel& parcel : file.parcels) {
    std::vector<std::string> numbers;
    for (const size_t vertex : parcel.vertices) numbers.push_back(file.points[vertex].number);
    shape.parcels.push_back(numbers);
  }
  return shape;
}

TEST(SimaTest, PointsAndParcelsBecomeTheExactPointFile) {
  SimaFile file;
  EXPECT_EQ(ToPoints(SampleSima(), &file), SamplePoints());
  EXPECT_EQ(file.points.size(), 4u);
  EXPECT_EQ(file.parcels.size(), 2u);
  EXPECT_EQ(file.records_not_read, 2);  // the route and the observation
  std::vector<int64_t> blank_z;
  for (const SimaPoint& point : file.points) {
    if (point.z_blank) blank_z.push_back(point.line);
  }
  EXPECT_EQ(blank_z, (std::vector<int64_t>{6, 7}));
  // Zobrin joins the two parcels as two polylines, not one.
  std::vector<PolylineRun> runs;
  ASSERT_TRUE(FindPolylineRuns(SamplePoints(), "a.Xyz", true, &runs).ok());
  EXPECT_EQ(runs, (std::vector<PolylineRun>{{5, 8}, {9, 12}}));
}

TEST(SimaTest, TheSettingsNameTheCodes) {
  std::string text;
  ASSERT_TRUE(ConvertSimaToPointText(CrLfLines({"A01,1,P,1,2,3,", "A01,2,Q,4,5,6,", "D00,1,,",
                                                "B01,1,", "B01,2,", "D99,", "D00,2,,", "B01,2,",
                                                "B01,1,", "D99,", "D00,3,,", "B01,1,", "D99,"}),
                                     "a.sim", "9", "45", &text)
                  .ok());
  std::vector<std::string> codes;
  for (const std::string_view line : SplitLines(text)) {
    codes.emplace_back(TrimSjis(line.substr(76, 20)));
  }
  // The third parcel, of one vertex, is closed by it too.
  EXPECT_EQ(codes, (std::vector<std::string>{"9", "9", "4501", "4501", "4501", "4502", "4502",
                                             "4502", "4501", "4501"}));
}

TEST(SimaTest, RoundTripGivesBackThePointsAndParcels) {
  const std::string points = ToPoints(SampleSima());
  const std::string sima = ToSima(points);
  EXPECT_EQ(sima, SampleSimaWritten());

  SimaFile original;
  SimaFile written;
  ASSERT_TRUE(ReadSima(SampleSima(), "a.sim", &original).ok());
  ASSERT_TRUE(ReadSima(sima, "sample.sim", &written).ok());
  Shape expected = ShapeOf(original);
  expected.points[2][1] = "3";  // a blank name reads as the number, and is written so
  EXPECT_EQ(ShapeOf(written), expected);

  // SIMA -> point file -> SIMA -> point file is stable.
  EXPECT_EQ(ToPoints(sima), points);
  EXPECT_EQ(ToSima(ToPoints(sima)), sima);
}

TEST(SimaTest, EncodingsAndLineEndsReadAlike) {
  const std::string utf8 =
      "G00,01,現場,\nA01, 1,T.1 , 1078.144, 1000.739, 268.971,\nA01,4,境界点,11,21,1.5,\n"
      "D00,1,区画,\nB01,1,\nB01,,境界点,\nD99,\n";
  const std::string expected = ToPoints(Sj(utf8));
  ASSERT_EQ(expected.find("FAIL"), std::string::npos) << expected;
  EXPECT_EQ(ToPoints(utf8), expected);
  EXPECT_EQ(ToPoints("\xEF\xBB\xBF" + utf8), expected);
  const std::string lf = Sj(utf8);
  std::string crlf;
  for (const std::string_view line : SplitLines(lf)) crlf += std::string(line) + "\r\n";
  EXPECT_EQ(ToPoints(crlf), expected);
  // A file saved as UTF-16 is refused as a CSV is, with how to save it again.
  const std::string utf16 = ToPoints(std::string("\xFF\xFE" "A\0" "0\0" "1\0", 8));
  EXPECT_TRUE(utf16.starts_with("FAIL: a.sim: UTF-16")) << utf16;
}

TEST(SimaTest, ParcelsCloseUnlessAlreadyClosed) {
  const struct {
    const char* name;
    std::vector<std::string> vertices;
    std::vector<std::string> rows;  // the remarks of the parcel's rows
  } kCases[] = {
      {"open list", {"1", "2", "3"}, {"1", "2", "3", "1"}},
      {"closed as it stands", {"1", "2", "3", "1"}, {"1", "2", "3", "1"}},
      {"one vertex", {"2"}, {"2", "2"}},
      {"a point twice in the middle", {"1", "2", "1", "3"}, {"1", "2", "1", "3", "1"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> lines = {"A01,1,,0,0,", "A01,2,,0,1,", "A01,3,,1,1,", "D00,1,,"};
    for (const std::string& vertex : c.vertices) lines.push_back("B01," + vertex + ",");
    lines.push_back("D99,");
    const std::string text = ToPoints(CrLfLines(lines));
    std::vector<std::string> rows;
    const std::vector<std::string_view> split = SplitLines(text);
    for (size_t k = 3; k < split.size(); ++k) rows.emplace_back(TrimSjis(split[k].substr(96)));
    EXPECT_EQ(rows, c.rows) << c.name << "\n" << text;
  }
}

TEST(SimaTest, VerticesByNumberElseByName) {
  // A vertex goes by its number even where its name is another point's; by name only when
  // the number is blank. A number written twice with the same coordinates is one point.
  SimaFile file;
  const std::string text = ToPoints(
      CrLfLines({"A01,1,P,1,1,", "A01,2,Q,2,2,", "A01,1,P2,1,1,0", "D00,1,,", "B01,1,Q,", "B01,,Q,",
                 "B01,,P2,", "D99,", "D99,", "B01,1,", " , ,", "", "D00,2,,", "D99,"}),
      &file);
  ASSERT_EQ(text.find("FAIL"), std::string::npos) << text;
  ASSERT_EQ(file.parcels.size(), 1u);
  EXPECT_EQ(file.parcels[0].vertices, (std::vector<size_t>{0, 1, 2}));
  // A D99 and a B01 outside a parcel, and a parcel without vertices; blank lines are no records.
  EXPECT_EQ(file.records_not_read, 3);
}

// The reason ReadSima gives for `sima`; empty when it reads.
std::string Problems(const std::string& sima) {
  SimaFile file;
  const Status status = ReadSima(sima, "a.sim", &file);
  EXPECT_EQ(status.ok(), file.failures.empty());
  return status.ok() ? std::string() : status.reason();
}

TEST(SimaTest, EachFailureNamesItsLine) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::string reason;
  } kCases[] = {
      {"vertex number not in the file",
       {"A01,1,P,1,1,", "D00,1,,", "B01,1,", "B01,7,", "D99,"},
       "a.sim: 4 行目: 構成点（B01）の点番号「7」の点（A01）がファイルにありません"},
      {"vertex name not in the file",
       {"A01,1,P,1,1,", "D00,1,,", "B01,,R,", "D99,"},
       "a.sim: 3 行目: 構成点（B01）の点名「R」の点（A01）がファイルにありません"},
      {"vertex with neither number nor name",
       {"A01,1,P,1,1,", "D00,1,,", "B01, , ,", "D99,"},
       "a.sim: 3 行目: 構成点（B01）に点番号も点名もありません"},
      {"parcel not closed at the end",
       {"A01,1,P,1,1,", "D00,1,,", "B01,1,"},
       "a.sim: 2 行目: 区画（D00）が D99 で閉じないままファイルが終わっています"},
      {"parcel not closed before the next",
       {"A01,1,P,1,1,", "D00,1,,", "B01,1,", "D00,2,,", "B01,1,", "D99,"},
       "a.sim: 2 行目: 区画（D00）が D99 で閉じないまま、4 行目で次の区画が始まっています"},
      {"X not a number",
       {"A01,1,P,1O.5,1,"},
       "a.sim: 1 行目: 座標（A01）の X「1O.5」は数値ではありません"},
      {"Y blank", {"A01,1,P,1,,"}, "a.sim: 1 行目: 座標（A01）の Y が空です。数値を入れてください"},
      {"Z neither blank nor a number",
       {"A01,1,P,1,1,-"},
       "a.sim: 1 行目: 座標（A01）の Z「-」は数値ではありません。Z "
       "は空にするか数値を入れてください"},
      {"number too long for the point file",
       {"A01,1,P,123456789012345678901,1,"},
       "a.sim: 1 行目: 座標（A01）の X「123456789012345678901」は点ファイルの欄（20桁）に"
       "収まりません"},
      {"same number, other coordinates",
       {"A01,1,P,1,1,", "A01,2,Q,2,2,", "A01,1,P,1,1.0006,"},
       "a.sim: 3 行目: 点番号「1」は 1 行目にもあり、座標が違います。点番号を分けてください"},
      {"same number, blank Z against 1",
       {"A01,1,P,1,1,", "A01,1,P,1,1,1"},
       "a.sim: 2 行目: 点番号「1」は 1 行目にもあり、座標が違います。点番号を分けてください"},
      {"no A01",
       {"G00,01,a,", "Z00,x,", "A00,", "A99,"},
       "a.sim: 座標（A01）の行がありません。SIMAファイルの座標データを確かめてください"},
      {"empty file",
       {},
       "a.sim: 座標（A01）の行がありません。SIMAファイルの座標データを確かめてください"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Problems(CrLfLines(c.lines)), c.reason) << c.name;
  }
}

TEST(SimaTest, SameNumberWithTheSameCoordinatesIsNoProblem) {
  // Rounded as the point file holds them, a blank Z as 0.
  EXPECT_EQ(Problems(CrLfLines({"A01,1,P,1,1,", "A01,1,Q,1.0000,1.0004,0"})), "");
}

TEST(SimaTest, UnwritableCharactersAreNamedOnEveryLine) {
  const std::string utf8 = "A01,1,P,1,1,\nA01,2,点😀,2,2,\nA01,3,Q,3,3,\nA01,4,〜🙂,4,4,\n";
  const std::string text = Problems(utf8);
  const std::vector<std::string_view> reason = SplitLines(text);
  ASSERT_EQ(reason.size(), 3u);
  EXPECT_EQ(reason[0], "a.sim: 変換できない理由が 2 件あります。何も書き込んでいません");
  EXPECT_TRUE(reason[1].starts_with("a.sim: 2 行目 3 列目: 文字「😀」")) << reason[1];
  EXPECT_TRUE(reason[2].starts_with("a.sim: 4 行目 3 列目: ")) << reason[2];
}

TEST(SimaTest, EveryProblemAtOnceInLineOrder) {
  // Problems found at the end (a vertex resolved, a parcel left open) stand in line order.
  const std::string text =
      Problems(CrLfLines({"D00,1,,", "B01,9,", "A01,1,P,x,1,", "A01,2,Q,1,1,y", "D00,2,,"}));
  const std::vector<std::string_view> reason = SplitLines(text);
  ASSERT_EQ(reason.size(), 5u);
  EXPECT_EQ(reason[0], "a.sim: 変換できない理由が 4 件あります。何も書き込んでいません");
  const char* const kLines[] = {
      "a.sim: 1 行目: ", "a.sim: 3 行目: ", "a.sim: 4 行目: ", "a.sim: 5 行目: "};
  for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(reason[k + 1].starts_with(kLines[k])) << reason[k + 1];

  // The first 20 of a kind in full, then how many more.
  std::vector<std::string> bad;
  for (int k = 1; k <= 23; ++k) bad.push_back("A01," + std::to_string(k) + ",,x,1,");
  SimaFile file;
  const Status status = ReadSima(CrLfLines(bad), "a.sim", &file);
  EXPECT_EQ(file.failures.count(), 23);
  const std::vector<std::string_view> many = SplitLines(status.reason());
  ASSERT_EQ(many.size(), 22u);
  EXPECT_EQ(many[20], "a.sim: 20 行目: 座標（A01）の X「x」は数値ではありません");
  EXPECT_EQ(many[21], "a.sim: ほかに「数値でない座標」の行が 3 行あります");
}

TEST(SimaTest, TooManyRowsForOnePointFile) {
  std::string sima;
  for (int32_t k = 1; k <= kMaxRows - 2; ++k) sima += "A01," + std::to_string(k) + ",,1,1,\r\n";
  const std::string fits = sima + "D00,1,,\r\nB01,1,\r\nD99,\r\n";  // two rows: kMaxRows in all
  EXPECT_EQ(ToPoints(fits).find("FAIL"), std::string::npos);
  const std::string over = sima + "D00,1,,\r\nB01,1,\r\nB01,2,\r\nD99,\r\n";
  EXPECT_EQ(ToPoints(over),
            "FAIL: a.sim: 点 32764 個と区画 1 個で点ファイルが 32767 行になります。"
            "書けるのは 32766 行までです。ファイルを分けてください");
}

TEST(SimaWriterTest, NumbersAreTheRemarksOnlyWhenWholeAndUnique) {
  const struct {
    const char* name;
    std::vector<std::string> remarks;  // of points P, Q, R
    std::vector<std::string> numbers;
  } kCases[] = {
      {"whole and unique", {"7", "12", "3"}, {"7", "12", "3"}},
      {"one not whole", {"7", "12a", "3"}, {"1", "2", "3"}},
      {"one negative", {"7", "-12", "3"}, {"1", "2", "3"}},
      {"one empty", {"7", "", "3"}, {"1", "2", "3"}},
      {"two alike", {"7", "3", "3"}, {"1", "2", "3"}},
  };
  for (const auto& c : kCases) {
    const std::string sima = ToSima(CrLfLines({
        PointLine("P", "1", "1", "0", "0100", c.remarks[0]),
        PointLine("Q", "2", "2", "0", "0100", c.remarks[1]),
        PointLine("R", "3", "3", "0", "0100", c.remarks[2]),
    }));
    std::vector<std::string> numbers;
    for (const std::string_view line : SplitLines(sima)) {
      if (line.starts_with("A01,")) {
        numbers.emplace_back(line.substr(4, line.find(',', 4) - 4));
      }
    }
    EXPECT_EQ(numbers, c.numbers) << c.name << "\n" << sima;
  }
}

TEST(SimaWriterTest, DistinctPointsAndThePolylineRuns) {
  // Rows of the same name and coordinates are one point; a run is rows of one four-character
  // code key and a line type of 31 to 99; rows without a line type join no run.
  const std::string sima = ToSima(CrLfLines({
      PointLine("A", "0", "0", "0", "0100", ""),
      PointLine("B", "0", "1", "0", "", ""),
      PointLine("A", "0", "0", "0", "3201", ""),
      PointLine("B", "0", "1", "0", "3201", ""),
      PointLine("C", "1", "1", "0", "3201", ""),
      PointLine("A", "0", "0", "0", "3201", ""),
      PointLine("C", "1", "1", "0", "3202", ""),
      PointLine("A", "0", "0", "0.5", "3202", ""),
      PointLine("B", "0", "1", "0", "1501", ""),
      PointLine("C", "1", "1", "0", "9901", ""),
  }));
  EXPECT_EQ(sima, CrLfLines({
                      "G00,01,sample,",
                      Sj("Z00,座標データ,"),
                      "A00,",
                      "A01,1,A,0,0,0,",
                      "A01,2,B,0,1,0,",
                      "A01,3,C,1,1,0,",
                      "A01,4,A,0,0,0.5,",
                      "A99,",
                      Sj("Z00,区画データ,"),
                      "D00,1,1,",
                      "B01,1,A,",
                      "B01,2,B,",
                      "B01,3,C,",
                      "D99,",
                      "D00,2,2,",
                      "B01,3,C,",
                      "B01,4,A,",
                      "D99,",
                      "D00,3,3,",
                      "B01,3,C,",
                      "D99,",
                  }));
}

TEST(SimaWriterTest, NoRunsNoParcelSection) {
  EXPECT_EQ(ToSima(CrLfLines({PointLine("A", "1", "2", "3", "0100", "5")})),
            CrLfLines({"G00,01,sample,", Sj("Z00,座標データ,"), "A00,", "A01,5,A,1,2,3,", "A99,"}));
}

TEST(SimaWriterTest, FailuresNameEveryLine) {
  const std::string reason = ToSima(CrLfLines({
      PointLine("A,1", "1", "2", "3", "0100", ""),
      PointLine("B", "1", "x", "3", "0100", ""),
      PointLine("C", "1", "2", "3", "0100", ""),
  }));
  EXPECT_EQ(reason,
            "FAIL: a.Xyz: 変換できない理由が 2 件あります。何も書き込んでいません\n"
            "a.Xyz: 1 行目: 点名「A,1」にコンマ（,）があります。SIMA "
            "ファイルの項目にはコンマを書けないので、点名を直してください\n"
            "a.Xyz: 2 行目: Y が数値ではありません（\"x\"）");

  std::string sima;
  const Status status = ConvertPointTextToSima(
      CrLfLines({PointLine("A", "1", "2", "3", "0100", "")}), "a.Xyz", "現場😀", &sima);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("a.Xyz: ファイル名「現場😀」を SIMA ファイルに書けません"),
            std::string::npos)
      << status.reason();
  EXPECT_EQ(sima, "");
}

}  // namespace
}  // namespace survey::testing
