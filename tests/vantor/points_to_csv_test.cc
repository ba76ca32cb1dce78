// Tests of the point file to CSV steps: the CSV lines and the CSV's name.
#include "vantor/points_to_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/point_file.h"
#include "reference_conversion.h"
#include "support/test_files.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

using Columns = std::array<std::string, 6>;

PointTable OneRow(const PointRecord& record) {
  PointTable table;
  EXPECT_TRUE(table.Resize(1).ok());
  // Only row 1 gets the record. Row 0 is left for the check that BuildCsvLines leaves its line
  // empty.
  table.row(1).record = record;
  return table;
}

const PointRecord kP1 = {"P1", "-12.345", "23.456", "1.5", "01", "\x8DY"};  // remark 杭

TEST(PointsToCsvTest, FieldsGoIntoTheirColumns) {
  struct Case {
    Columns columns;
    std::string line;
  };
  // The six settings are the 1-based columns of name, X, Y, Z, code and remark. In the third case
  // the name and X share column 1 and the later field, X, wins. In the last case 2.5 lands in
  // column 2 and 3.5 in column 4, leaving column 3 empty.
  const std::vector<Case> cases = {
      {{"1", "2", "3", "4", "5", "6"}, "P1,-12.345,23.456,1.5,01,\x8DY"},
      {{"2", "3", "4", "5", "1", "7"}, "01,P1,-12.345,23.456,1.5,,\x8DY"},
      {{"1", "1", "2", "3", "4", "5"}, "-12.345,23.456,1.5,01,\x8DY"},
      {{"6", "5", "4", "3", "2", "1"}, "\x8DY,01,1.5,23.456,-12.345,P1"},
      {{"1", "2", "3", "4", "5", "9"}, "P1,-12.345,23.456,1.5,01,,,,\x8DY"},
      {{"1", "2.5", "3.5", "5", "6", "7"}, "P1,-12.345,,23.456,1.5,01,\x8DY"},
  };
  for (const Case& c : cases) {
    PointTable table = OneRow(kP1);
    const Status status = BuildCsvLines(c.columns, &table);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(table.row(1).line, c.line);
    EXPECT_EQ(table.row(0).line, "");
  }
}

TEST(PointsToCsvTest, EveryColumnMustBeANumberFromOne) {
  struct Case {
    Columns columns;
    std::string reason_part;
  };
  const std::vector<Case> cases = {
      {{"1", "2", "3", "4", "5", ""}, "Vantor.ini: 13 行目（備考の列）: 列が設定されていません"},
      {{"1", "2", "x", "4", "5", "6"},
       "Vantor.ini: 10 行目（Yの列）: 「x」は列の番号ではありません"},
      {{"0", "2", "3", "4", "5", "6"}, "Vantor.ini: 8 行目（点名の列）: 列の番号0は使えません"},
      {{"1", "2", "3", "-1", "5", "6"}, "Vantor.ini: 11 行目（Zの列）"},
      {{"1", "2", "3", "4", "99999", "6"}, "Vantor.ini: 12 行目（点種の列）"},
  };
  for (const Case& c : cases) {
    PointTable table = OneRow(kP1);
    const Status status = BuildCsvLines(c.columns, &table);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
  }
}

TEST(PointsToCsvTest, FieldsAreWrittenSoThatTheyReadBackTheSame) {
  struct Case {
    std::string name;
    std::string written;  // empty: cannot be written
  };
  const std::vector<Case> cases = {
      {"A,1", "\"A,1\""},
      {",", "\",\""},
      {"A\"1", "A\"1"},  // a quote inside an unquoted item is a character
      {"A\"1,2", ""},    // quote and comma: no faithful form
      {"\"A", ""},       // would open a quoted item
      {"\x83\x5C,\x95\x5C", "\"\x83\x5C,\x95\x5C\""},  // ソ,表: trail bytes 0x5C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointRecord record = kP1;
    record.name = c.name;
    PointTable table = OneRow(record);
    const Status status = BuildCsvLines({"1", "2", "3", "4", "5", "6"}, &table);
    // An empty `written` marks a refusal. Its reason starts with the row and the field label and
    // ends with the fixed phrase.
    if (c.written.empty()) {
      ASSERT_FALSE(status.ok());
      EXPECT_TRUE(status.reason().starts_with("1 行目: 点名「" + Cp932ToUtf8Lossy(c.name) +
                                              "」は二重引用符"))
          << status.reason();
      EXPECT_TRUE(status.reason().ends_with("ため、CSVに書くと読み戻せません")) << status.reason();
    } else {
      ASSERT_TRUE(status.ok()) << status.reason();
      // Only the name differs from kP1, so the rest of the line is fixed.
      EXPECT_EQ(table.row(1).line, c.written + ",-12.345,23.456,1.5,01,\x8DY");
    }
  }
}

TEST(PointsToCsvTest, TheCsvIsNamedAfterThePointFileWithTheExtensionSetting) {
  const struct {
    std::string_view source;
    std::string_view extension;  // CsvExtension
    std::string_view path;       // empty: refused
    std::string_view reason;
  } kCases[] = {
      {"survey1.XYZ", ".csv", "survey1.csv", ""},
      {"/data/genba/a.b.Xyz", ".csv", "/data/genba/a.b.csv", ""},
      {"survey1.Xyz", ".txt", "survey1.txt", ""},
      {"survey1.Xyz", "txt", "survey1.txt", ""},  // the dot is put in front
      {"survey1.Xyz", " .CSV ", "survey1.CSV", ""},
      {"survey1.Xyz", "", "survey1.csv", ""},  // an empty setting: the shipped .csv
      {"survey1.Xyz", ".xyz", "", "座標ファイルの拡張子です"},
      {"survey1.Xyz", ".c*v", "", "ファイル名に使えません"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.source) + " " + std::string(c.extension));
    std::string path;
    const Status status = CsvOutputPath(c.source, c.extension, &path);
    if (c.path.empty()) {
      ASSERT_FALSE(status.ok());
      EXPECT_NE(status.reason().find(c.reason), std::string::npos) << status.reason();
      EXPECT_TRUE(status.reason().starts_with("Vantor.ini: 逆変換時の拡張子")) << status.reason();
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.reason();
    const std::string_view source = c.source;
    const size_t slash = c.path.rfind('/');
    // The expected folder and name are rejoined with JoinPath, so the separator matches what
    // CsvOutputPath uses on this platform.
    EXPECT_EQ(path, slash == std::string_view::npos
                        ? std::string(c.path)
                        : JoinPath(c.path.substr(0, slash), c.path.substr(slash + 1)))
        << source;
  }
}

}  // namespace
}  // namespace survey::testing
