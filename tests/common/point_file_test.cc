// Tests of the point file: splitting, formatting, reading, counting and writing lines.
#include "common/point_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace survey {
namespace {

using ::survey::testing::CrLfLines;
using ::survey::testing::ReadBytes;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// A point line built from its six fields, each already padded to its width.
std::string Line(std::string name, std::string x, std::string y, std::string z, std::string code,
                 std::string remark) {
  return name + x + y + z + code + remark;
}

TEST(FormatPointRecordsTest, TwoJapaneseCharactersNameReadsBackTheSame) {
  PointTable table;
  ASSERT_TRUE(table.Resize(1).ok());
  PointRecord& record = table.row(1).record;
  record.name =
      "\x8d\x59\x93\x5f";  // 杭点: two double-byte characters, the second with a 0x5C-range trail
  record.x = "12.30000";
  record.y = "-0.4";
  record.z = "1000";
  record.code = "31A";
  record.remark = "\x8a\xc7\x97\x9d";
  ASSERT_TRUE(FormatPointRecords(1, 1, &table).ok());
  const std::string expected = std::string("\x8d\x59\x93\x5f") + std::string(12, ' ') +
                               std::string(16, ' ') + "12.3" + std::string(16, ' ') + "-0.4" +
                               std::string(16, ' ') + "1000" + "31A" + std::string(17, ' ') +
                               "\x8a\xc7\x97\x9d" + std::string(16, ' ');
  EXPECT_EQ(table.row(1).line, expected);
  ASSERT_EQ(table.row(1).line.size(), kPointLineBytes);

  PointTable back;
  ASSERT_TRUE(ReadPointLines(table.row(1).line + "\r\n", "a.Xyz", 1, 1, &back).ok());
  const PointRecord& read = back.row(1).record;
  EXPECT_EQ(read.name, record.name);
  EXPECT_EQ(read.x, "12.3");
  EXPECT_EQ(read.y, "-0.4");
  EXPECT_EQ(read.z, "1000");
  EXPECT_EQ(read.code, "31A");
  EXPECT_EQ(read.remark, record.remark);
  EXPECT_EQ(back.row(1).line, table.row(1).line);
}

TEST(ReadPointLinesTest, XNotANumberNamesFileAndLine) {
  PointTable table;
  const std::string good = Line(std::string(16, 'P'), std::string(19, ' ') + "1",
                                std::string(19, ' ') + "2", std::string(19, ' ') + "3", "", "");
  const std::string bad = Line(std::string(16, 'P'), std::string(20, ' '),
                               std::string(19, ' ') + "2", std::string(19, ' ') + "3", "", "");
  const Status status = ReadPointLines(CrLfLines({good, good, bad}), "a.Xyz", 1, 3, &table);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(), "a.Xyz: line 3: X is not a number");
}

TEST(WriteLinesTest, WritesRowsWithCrLf) {
  TempDir dir;
  PointTable table;
  ASSERT_TRUE(table.Resize(2).ok());
  table.row(1).line = "one";
  table.row(2).line = "two";
  ASSERT_TRUE(WriteLines(dir.File("out.txt"), 1, 2, table).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "one\r\ntwo\r\n");
  ASSERT_TRUE(WriteLines(dir.File("out.txt"), 1, 0, table).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "");
  EXPECT_EQ(CountLines(dir.File("out.txt")), 0);
  WriteBytes(dir.path() / "three.txt", "a\r\nb\nc");
  EXPECT_EQ(CountLines(dir.File("three.txt")), 3);
  EXPECT_EQ(CountLines(dir.File("missing.txt")), 0);
}

}  // namespace
}  // namespace survey
