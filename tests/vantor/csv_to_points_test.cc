// Tests of the CSV to point-file steps: cells, column mapping and the lines built.
#include "vantor/csv_to_points.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/point_file.h"
#include "common/text_file.h"
#include "support/test_files.h"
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

TEST(CsvToPointsTest, RowsAreFormedByCountingItems) {
  const std::vector<PointRecord> records = Records(CrLfLines({
      "P1,1,2,3,a,b",
      "P2,4,5,6,c,d,P3",
      "7,8,9,e,f",
      "P4,10,11",
      "12,g,h,P5,1,2,3,i,j",
  }));
  ASSERT_EQ(records.size(), 5u);  // five lines, five rows
  EXPECT_EQ(records[2].name, "P3");
  EXPECT_EQ(records[2].remark, "f");
  EXPECT_EQ(records[3].name, "P4");
  EXPECT_EQ(records[3].z, "12");
  EXPECT_EQ(records[3].remark, "h");
  EXPECT_EQ(records[4].name, "P5");
  EXPECT_EQ(records[4].remark, "j");
  // The third row finds only one item left.
  EXPECT_NE(Convert(CrLfLines({"P1,1,2,3,a,b", "P2,4,5,6,c,d", "P3"}))
                .find("data.csv: line 3: row 3 has only 1 of its 6 items"),
            std::string::npos);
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
       "1 件目の点: Z が数値ではありません",
       {}},
      {"column 0",
       "P,1,2,3\r\n",
       {"0", "2", "3", "4", "", ""},
       "Vantor.ini: line 8: the column of point name 0 lies before the first column",
       {}},
      {"negative column",
       "P,1,2,3\r\n",
       {"1", "2", "3", "4", "-2", ""},
       "Vantor.ini: line 12: the column of code -2 lies before",
       {}},
      {"past the table",
       "P,1,2,3\r\n",
       {"1", "2", "3", "4", "8", ""},
       "Vantor.ini: line 12: the column of code 8 lies past the last column (7)",
       {}},
      {"wide CSV, last column of the table",
       "P,1,2,3,4,5,6,7\r\n",
       {"1", "2", "3", "4", "9", "8"},
       "",
       {"P", "1", "2", "3", "", "7"}},
      {"not a number",
       "P,1,2,3\r\n",
       {"1", "x", "3", "4", "", ""},
       "Vantor.ini: line 9: the column of X \"x\" is not a number",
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
       "1 件目の点: X が数値ではありません（\"x\"）",
       {}},
      {"empty last line",
       "P,1,2,3,c,r\r\n\r\n",
       kColumns1To6,
       "row 2 has only 1 of its 6 items",
       {}},
      {"empty file", "", kColumns1To6, "data.csv: the file is empty", {}},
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
  EXPECT_NE(status.reason().find("32767 lines"), std::string::npos) << status.reason();
}

}  // namespace
}  // namespace survey::testing
