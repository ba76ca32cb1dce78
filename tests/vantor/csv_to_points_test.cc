// Tests of the CSV to point-file steps: cells, column mapping and the lines built.
#include "vantor/csv_to_points.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/point_file.h"
#include "common/text_file.h"
#include "reference_conversion.h"
#include "support/point_file_support.h"
#include "support/test_files.h"
#include "vantor/points_to_csv.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

using Columns = std::array<std::string, 6>;
const Columns kColumns1To6 = {"1", "2", "3", "4", "5", "6"};

// Converts `csv` and returns the point-file text, or the failure reason after "FAIL: ".
std::string Convert(const std::string& csv, const Columns& columns = kColumns1To6) {
  PointTable table;
  const Status status = ConvertCsvToPoints(csv, "data.csv", columns, &table);
  if (!status.ok()) return "FAIL: " + status.reason();
  return JoinRowLines(table, 1, table.last_row());
}

// The records of `csv` after conversion; a test failure when it fails.
std::vector<PointRecord> Records(const std::string& csv, const Columns& columns = kColumns1To6) {
  PointTable table;
  const Status status = ConvertCsvToPoints(csv, "data.csv", columns, &table);
  EXPECT_TRUE(status.ok()) << status.reason();
  std::vector<PointRecord> records;
  for (int32_t r = 1; r <= table.last_row(); ++r) records.push_back(table.row(r).record);
  return records;
}

TEST(CsvToPointsTest, JapaneseCsvGivesTheExactPointFile) {
  const std::string csv = CrLfLines({
      Sj("杭1,-12.345,23.456,1.5,01,杭"),
      Sj("境界点ＡＢ,100.1234,200.5678,11.25,3101,コンクリート杭"),
      Sj(",2.0625,2.1875,-0.4,3101,*        *"),
      Sj("P4 , 1000 ,12.30000,-0.0001,3201,\"プラ杭,赤\""),
  });
  const std::string expected = CrLfLines({
      Cat({Sj("杭1"), Spaces(13), Spaces(13), "-12.345", Spaces(14), "23.456", Spaces(17), "1.5",
           "01", Spaces(18), Sj("杭"), Spaces(18)}),
      Cat({Sj("境界点ＡＢ"), Spaces(6), Spaces(13), "100.123", Spaces(13), "200.568", Spaces(15),
           "11.25", "3101", Spaces(16), Sj("コンクリート杭"), Spaces(6)}),
      Cat({"3", Spaces(15), Spaces(15), "2.062", Spaces(15), "2.188", Spaces(16), "-0.4", "3101",
           Spaces(16), Spaces(20)}),
      Cat({"P4", Spaces(14), Spaces(16), "1000", Spaces(16), "12.3", Spaces(19), "0", "3201",
           Spaces(16), Sj("プラ杭,赤"), Spaces(11)}),
  });
  EXPECT_EQ(Convert(csv), expected);
  for (const std::string_view line : SplitLines(expected)) EXPECT_EQ(line.size(), 116u);
}

TEST(CsvToPointsTest, EmptyNamesTakeTheRowNumberAndTheStarRemarkIsCleared) {
  const std::vector<PointRecord> records = Records(CrLfLines({
      "A,1,1,1,c,*        *",
      ",2,2,2,c,*       *",
      "  ,3,3,3,c,r",
  }));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].remark, "");
  EXPECT_EQ(records[1].name, "2");
  EXPECT_EQ(records[1].remark, "*       *");  // seven spaces: kept
  EXPECT_EQ(records[2].name, "3");
}

TEST(CsvToPointsTest, FieldCountComesFromTheItemsOfTheFirstLine) {
  // A quoted comma in the first line belongs to its item and shifts no row.
  const std::vector<PointRecord> records = Records(CrLfLines({
      Sj("\"A,1\",10,20,3,3101,杭"),
      Sj("B,11,21,4,3101,\"杭,2\""),
  }));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "A,1");
  EXPECT_EQ(records[0].remark, Sj("杭"));
  EXPECT_EQ(records[1].name, "B");
  EXPECT_EQ(records[1].x, "11");
  EXPECT_EQ(records[1].remark, Sj("杭,2"));
}

// Each line is one row; a line with another number of items than the first fails, named
// with both numbers, and so does a double quote left open at the end of its line.
TEST(CsvToPointsTest, RowsAreLines) {
  const struct {
    const char* name;
    std::string csv;
    std::string expect_fail;  // the whole reason, or empty for success
    size_t rows;
  } kCases[] = {
      {"one item too many", CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d,P3", "P4,7,8,9,e,f"}),
       "data.csv: 2 行目: 項目が7個あります。1行目の項目は6個です。どの行も同じ数の項目にして"
       "ください（1行目が見出し行なら削除してください）",
       0},
      {"one item too few", CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d", "P3,7,8,e,f"}),
       "data.csv: 3 行目: 項目が5個あります。1行目の項目は6個です。どの行も同じ数の項目にして"
       "ください（コンマが抜けたり増えたりしていないか確かめてください）",
       0},
      {"an empty line between rows", CrLfLines({"P1,1,2,3,a,b", "", "P2,4,5,6,c,d"}),
       "data.csv: 2 行目: 項目が1個あります。1行目の項目は6個です。どの行も同じ数の項目にして"
       "ください（空の行は削除してください）",
       0},
      {"a quoted item over a line end", "P1,1,2,3,a,\"r1\r\nr2\"\r\nP2,4,5,6,c,d\r\n",
       "data.csv: 1 行目 6 列目: 二重引用符（\"）で始まる項目が、その行のうちに閉じていません。"
       "セルの中の改行は点ファイルに書けないので、改行を除いてください",
       0},
      {"a quote left open on line 3", CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d", "\"P3,7,8,9,e,f"}),
       "data.csv: 3 行目 1 列目: 二重引用符（\"）で始まる項目が、その行のうちに閉じていません。"
       "セルの中の改行は点ファイルに書けないので、改行を除いてください",
       0},
      {"empty lines at the end are not rows", "P1,1,2,3,a,b\r\n\r\n\n\r\n", "", 1},
      {"nor are lines of commas and spaces at the end",
       CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d", ",,,,,", " , ,,,,", ""}), "", 2},
      {"only empty lines", "\r\n,,,\r\n  \r\n",
       "data.csv: 点のデータがありません（ファイルが空です）", 0},
      {"an empty first line", "\r\nP1,1,2,3,a,b\r\n",
       "data.csv: 1 行目: "
       "空の行です。点のデータは1行目から書いてください（空の行は削除してください）",
       0},
      {"every line end ends a row", "P1,1,2,3,a,b\nP2,4,5,6,c,d\rP3,7,8,9,e,f", "", 3},
      {"quoted commas in the first line", CrLfLines({"\"P,1\",1,2,3,a,\"b,c\"", "P2,4,5,6,c,d"}),
       "", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    const Status status = ConvertCsvToPoints(c.csv, "data.csv", kColumns1To6, &table);
    CsvCells cells;
    const Status cells_status = ReadCsvCells(c.csv, "data.csv", kColumns1To6, &cells);
    if (!c.expect_fail.empty()) {
      ASSERT_FALSE(status.ok());
      EXPECT_EQ(status.reason(), c.expect_fail);
      EXPECT_EQ(cells_status.reason(), c.expect_fail);
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(table.last_row(), static_cast<int32_t>(c.rows));
    EXPECT_EQ(cells.row_count(), static_cast<int32_t>(c.rows));
  }
}

// A value that is not a number is named by its line and column, with the hint about a
// header line where it stands in the first line.
TEST(CsvToPointsTest, NumberFaultsNameTheLineTheColumnAndTheValue) {
  const struct {
    std::string csv;
    Columns columns;
    std::string reason;
  } kCases[] = {
      {Sj("点名,X,Y,Z,点種,備考\r\nP,1,2,3,c,r\r\n"), kColumns1To6,
       "data.csv: 1 行目 2 列目（X）: 「X」は数値ではありません。見出し行なら、設定の「先頭の読み飛"
       "ばす行数」で読み飛ばすか、削除してください"},
      // Text where no later line holds a number is no header.
      {Sj("点名,X,Y,Z,点種,備考\r\nP,abc,2,3,c,r\r\n"), kColumns1To6,
       "data.csv: 1 行目 2 列目（X）: 「X」は数値ではありません"},
      {CrLfLines({"P1,1,2,3,a,b", "P2,abc,5,6,c,d"}), kColumns1To6,
       "data.csv: 2 行目 2 列目（X）: 「abc」は数値ではありません"},
      {CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d", "P3,7,8,abc,e,f"}), kColumns1To6,
       "data.csv: 3 行目 4 列目（Z）: 「abc」は数値ではありません"},
      {CrLfLines({"P1,1,2,3,a,b", "P2,4,,6,c,d"}), kColumns1To6,
       "data.csv: 2 行目 3 列目（Y）: 値が空です。数値を入れてください"},
      {"P1,1,1e30,3\r\n",
       {"1", "2", "3", "4", "", ""},
       "data.csv: 1 行目 3 列目（Y）: 「1e30」は点ファイルの欄（20桁）に収まりません"},
      {"P1,1,2\r\n",
       {"1", "2", "3", "", "", ""},
       "data.csv: 1 行目: Zの列が設定されていません（Vantor.ini: 11 行目（Zの列））"},
      {"P1,1,2\r\n",
       {"1", "2", "3", "6", "", ""},
       "data.csv: 1 行目: Zの列（6列目）がありません。各行の項目は3個です（Vantor.ini: 11 行目（Zの"
       "列））"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(Convert(c.csv, c.columns), "FAIL: " + c.reason);
  }
}

// A UTF-8 CSV, with or without the byte-order mark, gives what the same text in code page
// 932 gives: half-width katakana, NEC special and IBM extension characters included.
TEST(CsvToPointsTest, Utf8TextIsReadAsItsCodePage932Twin) {
  // 境界①,1,2,3,ｶﾞ,髙﨑ⅰ㈱～ in UTF-8 and in code page 932 (0xFBFC, 0xFAB1, 0xFA40: the IBM
  // extension codes, as Windows writes them).
  const std::string utf8 =
      "\xE5\xA2\x83\xE7\x95\x8C\xE2\x91\xA0,1,2,3,\xEF\xBD\xB6\xEF\xBE\x9E,"
      "\xE9\xAB\x99\xEF\xA8\x91\xE2\x85\xB0\xE3\x88\xB1\xEF\xBD\x9E";
  const std::string cp932 =
      "\x8B\xAB\x8A\x45\x87\x40,1,2,3,\xB6\xDE,\xFB\xFC\xFA\xB1\xFA\x40\x87\x8A\x81\x60";
  const std::string expected = Convert(cp932 + "\r\nP2," + cp932.substr(7) + "\r\n");
  ASSERT_EQ(expected.size(), 236u) << expected;
  for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    for (const std::string& end : {std::string("\r\n"), std::string("\n")}) {
      SCOPED_TRACE(::testing::PrintToString(bom + end));
      const std::string csv = bom + utf8 + end + "P2," + utf8.substr(10) + end;
      EXPECT_EQ(Convert(csv), expected);
      std::string text;
      ASSERT_TRUE(ConvertCsvToPointText(csv, "data.csv", kColumns1To6, &text).ok());
      EXPECT_EQ(text, expected);
    }
  }
  // Plain ASCII is the same either way; a mark before ASCII is dropped.
  EXPECT_EQ(Convert("\xEF\xBB\xBFP,1,2,3,c,r\r\n"), Convert("P,1,2,3,c,r\r\n"));
}

TEST(CsvToPointsTest, EncodingFaults) {
  const struct {
    const char* name;
    std::string csv;
    std::string reason;
  } kCases[] = {
      {"a character code page 932 cannot hold",
       "P1,1,2,3,a,\xE6\x9D\xAD\r\nP2,4,5,6,c,\xF0\x9F\x98\x80\r\n",
       "data.csv: 2 行目 6 列目: "
       "文字「\xF0\x9F\x98\x80」（U+1F600）はシフトJIS（コードページ932）で"
       "書けません"},
      {"the wave dash of other tables",
       "\xEF\xBB\xBFP1,1,2,3,a,b\nP2,4,5,6,1\xE3\x80\x9C"
       "2,d\n",
       "data.csv: 2 行目 5 列目: "
       "文字「\xE3\x80\x9C」（U+301C）はシフトJIS（コードページ932）で書けま"
       "せん。「～」（U+FF5E）に置き換えてください"},
      {"ill-formed UTF-8 after the mark", "\xEF\xBB\xBFP1,1,2,3,a,b\r\nP2,4,5,6,\x8D\x59,d\r\n",
       "data.csv: 2 行目 5 列目: "
       "UTF-8として読めないバイト（0x8D）があります。UTF-8の印（BOM）で始まる"
       "ファイルですが、中身はUTF-8ではありません"},
      {"UTF-16, little end first", std::string("\xFF\xFEP\0,\0", 6),
       "data.csv: UTF-16（Unicodeテキスト）で保存されたファイルは読めません。表計算ソフトで"
       "「CSV（コンマ区切り）」（Shift_JIS）か「CSV UTF-8（コンマ区切り）」の形式で保存し直して"
       "ください"},
      {"UTF-16, big end first", std::string("\xFE\xFF\0P\0,", 6),
       "data.csv: UTF-16（Unicodeテキスト）で保存されたファイルは読めません。表計算ソフトで"
       "「CSV（コンマ区切り）」（Shift_JIS）か「CSV UTF-8（コンマ区切り）」の形式で保存し直して"
       "ください"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.csv), "FAIL: " + c.reason);
    std::string text;
    EXPECT_EQ(ConvertCsvToPointText(c.csv, "data.csv", kColumns1To6, &text).reason(), c.reason);
  }
}

// A text cut to its field can end in a space (an ideographic one too); the point file holds
// the text as reading it gives it back, so that point file -> CSV -> point file keeps it.
TEST(CsvToPointsTest, AFieldCutToItsWidthIsWhatReadingItGivesBack) {
  const std::string csv = "ABCDEFGHIJKLMN" + Sj("　") + "X,1,2,3,123456789012345678" + Sj("　") +
                          "Y,*        *" + Spaces(10) + "x\r\n";
  const std::string points = Convert(csv);
  EXPECT_EQ(points, Cat({"ABCDEFGHIJKLMN", Spaces(2), Spaces(19), "1", Spaces(19), "2", Spaces(19),
                         "3", "123456789012345678", Spaces(2), Spaces(20), "\r\n"}));
  PointTable read_back;
  ASSERT_TRUE(ReadPointLines(points, "data.Xyz", 1, 1, &read_back).ok());
  ASSERT_TRUE(BuildCsvLines(kColumns1To6, &read_back).ok());
  EXPECT_EQ(Convert(JoinRowLines(read_back, 1, 1)), points);
  EXPECT_EQ(Records(csv)[0].code, "123456789012345678");
}

TEST(CsvToPointsTest, ColumnMappingEdges) {
  struct Case {
    std::string name;
    std::string csv;
    Columns columns;
    std::string expect_fail;  // part of the reason, or empty for success
    PointRecord expect;       // the first row on success
  };
  const std::vector<Case> cases = {
      {"code beyond the data, remark unmapped",
       "P,1,2,3\r\n",
       {"1", "2", "3", "4", "7", ""},
       "",
       {"P", "1", "2", "3", "", ""}},
      {"no Z column",
       "P,1,2\r\n",
       {"1", "2", "3", "", "", ""},
       "data.csv: 1 行目: Zの列が設定されていません",
       {}},
      {"column 0",
       "P,1,2,3\r\n",
       {"0", "2", "3", "4", "", ""},
       "Vantor.ini: 8 行目（点名の列）: "
       "列の番号0は使えません。1から始まる列の番号を設定してください",
       {}},
      {"negative column",
       "P,1,2,3\r\n",
       {"1", "2", "3", "4", "-2", ""},
       "Vantor.ini: 12 行目（点種の列）: 列の番号-2は使えません",
       {}},
      {"past the table",
       "P,1,2,3\r\n",
       {"1", "2", "3", "4", "8", ""},
       "Vantor.ini: 12 行目（点種の列）: 8列目は読めません。このファイルの項目は1行に4個で、読める"
       "列は7列目までです",
       {}},
      {"wide CSV, last column of the table",
       "P,1,2,3,4,5,6,7\r\n",
       {"1", "2", "3", "4", "9", "8"},
       "",
       {"P", "1", "2", "3", "", "7"}},
      {"not a number",
       "P,1,2,3\r\n",
       {"1", "x", "3", "4", "", ""},
       "Vantor.ini: 9 行目（Xの列）: 「x」は列の番号ではありません",
       {}},
      {"halves round to even",
       "P,1,2,3,4,5\r\n",
       {"1.4", "2.5", "3.5", "3.5", "", ""},
       "",
       {"P", "1", "3", "3", "", ""}},
      {"same column twice",
       "P,1,2,3\r\n",
       {"2", "2", "3", "4", "1", ""},
       "",
       {"1", "1", "2", "3", "P", ""}},
      {"header line",
       "name,x,y,z,code,remark\r\nP,1,2,3,c,r\r\n",
       kColumns1To6,
       "見出し行なら、設定の「先頭の読み飛ばす行数」で読み飛ばすか、削除してください",
       {}},
      {"empty last line", "P,1,2,3,c,r\r\n\r\n", kColumns1To6, "", {"P", "1", "2", "3", "c", "r"}},
      {"empty file", "", kColumns1To6, "data.csv: 点のデータがありません", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    const Status status = ConvertCsvToPoints(c.csv, "data.csv", c.columns, &table);
    if (!c.expect_fail.empty()) {
      ASSERT_FALSE(status.ok());
      EXPECT_NE(status.reason().find(c.expect_fail), std::string::npos) << status.reason();
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.reason();
    const PointRecord& record = table.row(1).record;
    EXPECT_EQ(record.name, c.expect.name);
    EXPECT_EQ(record.x, c.expect.x);
    EXPECT_EQ(record.y, c.expect.y);
    EXPECT_EQ(record.z, c.expect.z);
    EXPECT_EQ(record.code, c.expect.code);
    EXPECT_EQ(record.remark, c.expect.remark);
  }
}

TEST(CsvToPointsTest, CellTableHasRoomForSixFieldsAndTheEmptyColumn) {
  CsvCells cells;
  ASSERT_TRUE(ReadCsvCells("a,b\r\nc,d\r\n", "data.csv", {"1", "2", "", "", "", ""}, &cells).ok());
  EXPECT_EQ(cells.row_count(), 2);
  EXPECT_EQ(cells.field_count(), 2);
  EXPECT_EQ(cells.last_column(), 6);
  EXPECT_EQ(cells.column_index, (std::array<int32_t, 6>{0, 1, 2, 2, 2, 2}));
  EXPECT_EQ(cells.cell(2, 1), "d");
  EXPECT_EQ(cells.cell(2, 2), "");
  EXPECT_EQ(cells.cell(0, 0), "");
}

TEST(CsvToPointsTest, ItemReadingDetails) {
  const std::vector<PointRecord> records = Records(
      // Lone LF and lone CR end lines; a quote inside an unquoted item is a character;
      // text after a closing quote is dropped; a tab is not a space; U+3000 is trimmed.
      "P\"1,1,2,3,c,r\nQ,4,5,6,\"c2\"junk,r2\r\tR,7,8,9,c3," + Sj("　杭　") + "\r\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "P\"1");
  EXPECT_EQ(records[1].code, "c2");
  EXPECT_EQ(records[2].name, "\tR");
  EXPECT_EQ(records[2].remark, Sj("杭"));
}

TEST(CsvToPointsTest, BytesThatAreNotCodePage932PassThrough) {
  const std::string odd = "\xFD\xFE\x80";  // not valid code page 932
  const std::string text = Convert("P,1,2,3,c," + odd + "\r\n");
  ASSERT_EQ(text.size(), 118u) << text;
  EXPECT_EQ(text.substr(96, 3), odd);
}

TEST(CsvToPointsTest, AtMost32766Rows) {
  std::string csv;
  for (int i = 0; i < kMaxRows; ++i) csv += "P,1,2,3,c,r\r\n";
  PointTable table;
  EXPECT_TRUE(ConvertCsvToPoints(csv, "data.csv", kColumns1To6, &table).ok());
  EXPECT_EQ(table.last_row(), kMaxRows);
  csv += "P,1,2,3,c,r\r\n";
  const Status status = ConvertCsvToPoints(csv, "data.csv", kColumns1To6, &table);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(),
            "data.csv: 行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてく"
            "ださい");
  // Empty lines at the end are no rows.
  csv.resize(csv.size() - 13);
  csv += "\r\n,,,,,\r\n";
  EXPECT_TRUE(ConvertCsvToPoints(csv, "data.csv", kColumns1To6, &table).ok());
}

}  // namespace
}  // namespace survey::testing

namespace survey {
namespace {

// Names used twice are found among thousands of rows wherever they stand: the first and the
// last row, rows far apart, and a row number given as a name that a named point also has (that
// row is told, the named point is not).
TEST(CsvSharedNamesTest, FoundAmongManyRowsWhereverTheyStand) {
  constexpr int kRows = 20000;
  std::vector<std::string> names(kRows + 1);
  for (int row = 1; row <= kRows; ++row) names[row] = "N" + std::to_string(row);
  names[kRows] = "N1";      // with row 1
  names[12345] = "N7";      // with row 7
  names[300] = "";          // written as 300 ...
  names[18000] = "300";     // ... which row 18000 is named
  std::string csv;
  for (int row = 1; row <= kRows; ++row) csv += names[row] + ",1,2,3,3101,\r\n";
  ReadingReport report;
  std::string text;
  const Status status = ConvertCsvToPointText(
      csv, "a.csv", DefaultCsvReading({"1", "2", "3", "4", "5", "6"}), &text, &report);
  ASSERT_TRUE(status.ok()) << status.reason();
  const std::vector<std::string> warnings = report.changes.Warnings("a.csv");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("（1 行目、7 行目、12345 行目、20000 行目）"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("（300 行目）"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace survey
