// Tests of the point file: splitting, formatting, reading, counting and writing lines.
#include "common/point_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/sjis.h"
#include "support/point_file_support.h"
#include "support/test_files.h"

namespace survey {
namespace {

using ::survey::testing::CrLfLines;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

constexpr std::string_view kHyo = "\x95\x5C";  // 表, trail byte 0x5C
constexpr std::string_view kKui = "\x8D\x59";  // 杭

// Builds a run of n ASCII spaces, the padding unit for the fixed-width fields below.
std::string Spaces(size_t n) { return std::string(n, ' '); }
// Pads on the left up to width bytes; callers pass text no longer than width. For example,
// Right("12.3", 20) gives 16 spaces followed by "12.3", which is how number fields sit in a line.
std::string Right(std::string_view text, size_t width) {
  return Spaces(width - text.size()) + std::string(text);
}
// Pads on the right up to width bytes, as text fields sit in a line; text must not be longer than
// width, since the padding is width minus the byte count.
std::string Left(std::string_view text, size_t width) {
  return std::string(text) + Spaces(width - text.size());
}
// A point line from its fields: texts left-aligned, numbers right-aligned.
std::string Line(std::string_view name, std::string_view x, std::string_view y, std::string_view z,
                 std::string_view code, std::string_view remark) {
  // The name takes bytes 0 to 15, then X starts at 16, Y at 36, Z at 56, code at 76 and remark at
  // 96. That gives 16 + 5 × 20 = 116 bytes, the kPointLineBytes the formatter must produce.
  return Left(name, 16) + Right(x, 20) + Right(y, 20) + Right(z, 20) + Left(code, 20) +
         Left(remark, 20);
}

// Fills a PointRecord in its member order: name, x, y, z, code and remark.
PointRecord Record(std::string name, std::string x, std::string y, std::string z, std::string code,
                   std::string remark) {
  return {std::move(name), std::move(x),    std::move(y),
          std::move(z),    std::move(code), std::move(remark)};
}

// Compares each field on its own, so a failure names the field that differs rather than the whole
// record.
void ExpectRecord(const PointRecord& actual, const PointRecord& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
  EXPECT_EQ(actual.code, expected.code);
  EXPECT_EQ(actual.remark, expected.remark);
}

// The six widths must sum to kPointLineBytes, so the field starts used elsewhere (0, 16, 36, 56,
// 76, 96) end exactly at byte 116.
TEST(FieldWidthsTest, LayoutAddsUpToTheLine) {
  const FieldWidths& widths = InitFieldWidths();
  EXPECT_EQ(widths.width, (std::array<int16_t, 6>{16, 20, 20, 20, 20, 20}));
  int total = 0;
  for (int16_t w : widths.width) total += w;
  EXPECT_EQ(static_cast<size_t>(total), kPointLineBytes);
}

// Rows are addressed from 1 up to last_row. Growing a table clears the rows it already had: row 2
// keeps neither its line nor its code. kMaxRows is the largest size accepted, and a negative size
// fails.
TEST(PointTableTest, ResizeEmptiesRowsAndKeepsTheRowCap) {
  PointTable table;
  EXPECT_EQ(table.last_row(), 0);
  ASSERT_TRUE(table.Resize(3).ok());
  table.row(2).line = "x";
  table.row(2).record.code = "31";
  ASSERT_TRUE(table.Resize(5).ok());
  EXPECT_EQ(table.last_row(), 5);
  EXPECT_EQ(table.row(2).line, "");
  EXPECT_EQ(table.row(2).record.code, "");
  EXPECT_TRUE(table.Resize(kMaxRows).ok());
  EXPECT_FALSE(table.Resize(kMaxRows + 1).ok());
  EXPECT_FALSE(table.Resize(-1).ok());
}

// Only the line changes; the record keeps its number texts as given. Numbers are rounded to three
// decimals with trailing zeros dropped. Ties go to the even digit, so 2.0625 becomes 2.062 and
// 2.1875 becomes 2.188, and -0.0001 becomes "0" with no sign. Names are cut to 16 bytes, code and
// remark to 20. A remark of two asterisks around eight spaces is emptied in both line and record.
// A cut that would split a double-byte character leaves a space in its place.
TEST(FormatPointRecordsTest, FieldRules) {
  const struct {
    const char* name;
    PointRecord record;
    std::string line;
    PointRecord after;  // the record once formatted
  } kCases[] = {
      {"numbers", Record("P1", "12.30000", "2.0625", "2.1875", "01", "a"),
       Line("P1", "12.3", "2.062", "2.188", "01", "a"),
       Record("P1", "12.30000", "2.0625", "2.1875", "01", "a")},
      {"more numbers", Record("P2", "-0.4", "1000", "-0.0001", "", ""),
       Line("P2", "-0.4", "1000", "0", "", ""), Record("P2", "-0.4", "1000", "-0.0001", "", "")},
      {"numbers with spaces and exponent",
       Record("P3", "  1.5e2 ", "-0", "123456789.1234567", "", ""),
       Line("P3", "150", "0", "123456789.123", "", ""),
       Record("P3", "  1.5e2 ", "-0", "123456789.1234567", "", "")},
      {"17-character name and 25-character code are cut",
       Record("ABCDEFGHIJKLMNOPQ", "1", "2", "3", "0123456789012345678901234", "r"),
       Line("ABCDEFGHIJKLMNOP", "1", "2", "3", "01234567890123456789", "r"),
       Record("ABCDEFGHIJKLMNOPQ", "1", "2", "3", "0123456789012345678901234", "r")},
      {"21-character remark is cut", Record("P", "1", "2", "3", "c", "abcdefghijklmnopqrstu"),
       Line("P", "1", "2", "3", "c", "abcdefghijklmnopqrst"),
       Record("P", "1", "2", "3", "c", "abcdefghijklmnopqrstu")},
      {"control bytes other than CR and LF stay",
       Record("P\x0b\x0c\x0e\x1f"
              "GHIJKLM",
              "1", "2", "3",
              "c\t\x0e\x01\x0b"
              "23456789",
              "r"),
       Line("P\x0b\x0c\x0e\x1f"
            "GHIJKLM",
            "1", "2", "3",
            "c\t\x0e\x01\x0b"
            "23456789",
            "r"),
       Record("P\x0b\x0c\x0e\x1f"
              "GHIJKLM",
              "1", "2", "3",
              "c\t\x0e\x01\x0b"
              "23456789",
              "r")},
      {"blank remark marker becomes empty", Record("P", "1", "2", "3", "c", "*        *"),
       Line("P", "1", "2", "3", "c", ""), Record("P", "1", "2", "3", "c", "")},
      {"asterisks with seven spaces stay", Record("P", "1", "2", "3", "c", "*       *"),
       Line("P", "1", "2", "3", "c", "*       *"), Record("P", "1", "2", "3", "c", "*       *")},
      {"a double-byte character cut in half becomes a space",
       Record("ABCDEFGHIJKLMNO" + std::string(kHyo), "1", "2", "3",
              "0123456789012345678" + std::string(kKui), "0123456789012345678" + std::string(kHyo)),
       "ABCDEFGHIJKLMNO " + Right("1", 20) + Right("2", 20) + Right("3", 20) +
           "0123456789012345678 " + "0123456789012345678 ",
       Record("ABCDEFGHIJKLMNO" + std::string(kHyo), "1", "2", "3",
              "0123456789012345678" + std::string(kKui),
              "0123456789012345678" + std::string(kHyo))},
      {"a double-byte character that fits exactly stays",
       Record("ABCDEFGHIJKLMN" + std::string(kHyo), "1", "2", "3", "", ""),
       Line("ABCDEFGHIJKLMN" + std::string(kHyo), "1", "2", "3", "", ""),
       Record("ABCDEFGHIJKLMN" + std::string(kHyo), "1", "2", "3", "", "")},
      {"odd bytes pass into the line",
       Record("\xF0\x40\xB1\x80\xFF", "1", "2", "3", "31\xDF", "\x81"),
       Line("\xF0\x40\xB1\x80\xFF", "1", "2", "3", "31\xDF", "\x81"),
       Record("\xF0\x40\xB1\x80\xFF", "1", "2", "3", "31\xDF", "\x81")},
      {"twenty-character number fits",
       Record("P", "-1234567.12345678901", "12345678901234567890", "0", "", ""),
       Line("P", "-1234567.123", "12345678901234600000", "0", "", ""),
       Record("P", "-1234567.12345678901", "12345678901234567890", "0", "", "")},
  };
  // Each case is formatted alone in a one-row table, so the row it fills is row 1.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    ASSERT_TRUE(table.Resize(1).ok());
    table.row(1).record = c.record;
    // Formats rows first to last of the table: it writes each row's line and may adjust the
    // record, as with the remark marker or an empty name.
    const Status status = FormatPointRecords(1, 1, &table);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(table.row(1).line, c.line);
    EXPECT_EQ(table.row(1).line.size(), kPointLineBytes);
    ExpectRecord(table.row(1).record, c.after);
  }
}

// A row with an empty name takes its own row number as the name, in both the line and the record.
// A row that has a name keeps it.
TEST(FormatPointRecordsTest, EmptyNameBecomesTheRowNumber) {
  PointTable table;
  ASSERT_TRUE(table.Resize(5).ok());
  for (int32_t r = 1; r <= 5; ++r) table.row(r).record = Record("", "1", "2", "3", "", "");
  table.row(4).record.name = "P4";
  ASSERT_TRUE(FormatPointRecords(1, 5, &table).ok());
  // Row 5 expected: "5" padded to 16 bytes, the three numbers right-aligned in 20 bytes each, then
  // 40 spaces for the empty code and remark.
  EXPECT_EQ(table.row(5).line,
            "5" + Spaces(15) + Right("1", 20) + Right("2", 20) + Right("3", 20) + Spaces(40));
  EXPECT_EQ(table.row(5).record.name, "5");
  EXPECT_EQ(table.row(1).record.name, "1");
  EXPECT_EQ(table.row(4).record.name, "P4");
  // Row 0 exists in the table but is outside any range starting at 1, so it stays empty.
  EXPECT_EQ(table.row(0).line, "");  // row 0 is never formatted
}

// Row 1 always formats, and row 2 holds the fault, so each reason must name row 2 as the point
// number. A CR or LF anywhere in name, code or remark fails, even past the first eight bytes or at
// the very end. A number whose rounded text exceeds 20 characters fails too, and the reason quotes
// that rounded text, e.g. 21 digits rounded to 123456789012346000000.
TEST(FormatPointRecordsTest, FailuresNameTheRowAndField) {
  const struct {
    const char* name;
    PointRecord record;
    const char* reason;
  } kCases[] = {
      {"X empty", Record("P", "", "2", "3", "", ""), "2 件目の点: X が数値ではありません（\"\"）"},
      {"Y text", Record("P", "1", "Y", "3", "", ""), "2 件目の点: Y が数値ではありません（\"Y\"）"},
      {"Z with comma", Record("P", "1", "2", "3,5", "", ""),
       "2 件目の点: Z が数値ではありません（\"3,5\"）"},
      {"X too long", Record("P", "123456789012345678901", "2", "3", "", ""),
       "2 件目の点: X が長すぎて欄に入りません（\"123456789012346000000\"、20 桁まで）"},
      {"Y too long", Record("P", "1", "-12345678901234567890", "3", "", ""),
       "2 件目の点: Y が長すぎて欄に入りません（\"-12345678901234600000\"、20 桁まで）"},
      {"CR in name", Record("P\r", "1", "2", "3", "", ""), "2 件目の点: 点名に改行が入っています"},
      {"LF in code", Record("P", "1", "2", "3", "3\n1", ""),
       "2 件目の点: 点種に改行が入っています"},
      {"CR LF in remark", Record("P", "1", "2", "3", "", "a\r\nb"),
       "2 件目の点: 備考に改行が入っています"},
      {"LF past the first eight bytes of a name",
       Record("\x0b\x0c\t ABCDEFG\n", "1", "2", "3", "", ""),
       "2 件目の点: 点名に改行が入っています"},
      {"CR at the end of a long code", Record("P", "1", "2", "3", "0123456789abcdef\r", ""),
       "2 件目の点: 点種に改行が入っています"},
      {"LF in the second word of a remark", Record("P", "1", "2", "3", "", "01234567\x0e\x0d"),
       "2 件目の点: 備考に改行が入っています"},
  };
  // Table of two rows: one good row ahead of the bad one shows the reason carries the bad row's
  // number, not the first row's.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    ASSERT_TRUE(table.Resize(2).ok());
    table.row(1).record = Record("P", "1", "2", "3", "", "");
    table.row(2).record = c.record;
    const Status status = FormatPointRecords(1, 2, &table);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.reason(), c.reason);
  }
}

// Ranges must lie within 1..last_row: 1..3 on a two-row table fails, and so does a range starting
// at row 0. A range with last below first, such as 1..0, is an empty range and succeeds.
TEST(FormatPointRecordsTest, RowsOutsideTheTableFail) {
  PointTable table;
  ASSERT_TRUE(table.Resize(2).ok());
  EXPECT_FALSE(FormatPointRecords(1, 3, &table).ok());
  EXPECT_FALSE(FormatPointRecords(0, 1, &table).ok());
  EXPECT_TRUE(FormatPointRecords(1, 0, &table).ok());
}

// Round trip: format a record, then read its line back. Numbers come back in their formatted form
// ("12.30000" reads as "12.3"), and the padding after the four-byte name is trimmed off.
TEST(ReadPointLinesTest, FormattedLineReadsBackTheSame) {
  PointTable table;
  ASSERT_TRUE(table.Resize(1).ok());
  // A two-character Japanese name (4 bytes) is followed by 12 spaces; X starts at byte 17.
  const std::string name = std::string(kKui) + std::string(kHyo);
  table.row(1).record = Record(name, "12.30000", "-0.4", "1000", "31A", "\x8A\xC7\x97\x9D");
  ASSERT_TRUE(FormatPointRecords(1, 1, &table).ok());
  const std::string& line = table.row(1).line;
  EXPECT_EQ(line.substr(0, 16), name + Spaces(12));
  EXPECT_EQ(line.substr(16, 20), Right("12.3", 20));

  PointTable back;
  // Arguments are the file bytes, the file name used in messages, and the first and last row to
  // fill. The table is passed without a Resize, so the reader sizes it itself.
  ASSERT_TRUE(ReadPointLines(line + "\r\n", "a.Xyz", 1, 1, &back).ok());
  EXPECT_EQ(back.row(1).line, line);
  ExpectRecord(back.row(1).record, Record(name, "12.3", "-0.4", "1000", "31A", "\x8A\xC7\x97\x9D"));
}

// Reading trims ASCII and ideographic spaces from every field. It accepts numbers that are not
// right-aligned or that use exponents, and normalizes "-0.0000" to "0". Code and remark are empty
// when the line stops early, and bytes past 116 are dropped. In "straddling name and X", the
// character at bytes 15–16 keeps the name 17 bytes long, and X then runs 19 bytes from byte 17.
TEST(ReadPointLinesTest, SplitsFieldsOfEachLine) {
  const struct {
    const char* name;
    std::string line;
    PointRecord record;
  } kCases[] = {
      {"full line", Line(" P1 ", "-12.345", "23.456", "1.5", " 31 ", " a b "),
       Record("P1", "-12.345", "23.456", "1.5", "31", "a b")},
      {"numbers rounded to 16 places",
       Line("P", "1.23456789012345678", "0.00000000000000004", "-0.0000", "", ""),
       Record("P", "1.23456789012346", "0", "0", "", "")},
      {"numbers not aligned", Left("P", 16) + Left("1", 20) + Left(" 2", 20) + Left("3e1", 20),
       Record("P", "1", "2", "30", "", "")},
      {"line ends after byte 76", Line("P", "1", "2", "3", "", "").substr(0, 76),
       Record("P", "1", "2", "3", "", "")},
      {"line ends inside the code", Line("P", "1", "2", "3", "31", "").substr(0, 78),
       Record("P", "1", "2", "3", "31", "")},
      {"bytes after 116 ignored", Line("P", "1", "2", "3", "c", "r") + "EXTRA",
       Record("P", "1", "2", "3", "c", "r")},
      {"ideographic spaces trimmed",
       Line("\x81\x40P\x81\x40", "1", "2", "3",
            "\x81\x40"
            "31",
            "r\x81\x40"),
       Record("P", "1", "2", "3", "31", "r")},
      // A double-byte character that straddles a field boundary belongs to the field where its
      // first byte lies; the next field starts one byte later.
      {"straddling name and X",
       "ABCDEFGHIJKLMNO" + std::string(kHyo) + Right("1", 19) + Right("2", 20) + Right("3", 20),
       Record("ABCDEFGHIJKLMNO" + std::string(kHyo), "1", "2", "3", "", "")},
      {"straddling code and remark",
       Line("P", "1", "2", "3", "", "").substr(0, 76) + "0123456789012345678" + std::string(kKui) +
           "remark",
       Record("P", "1", "2", "3", "0123456789012345678" + std::string(kKui), "remark")},
      {"straddling the end of the remark",
       Line("P", "1", "2", "3", "c", "").substr(0, 96) + "0123456789012345678" + std::string(kKui) +
           "X",
       Record("P", "1", "2", "3", "c", "0123456789012345678" + std::string(kKui))},
  };
  // The stored line is the raw line without its line end, not a reformatted one.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    const Status status = ReadPointLines(c.line + "\r\n", "a.Xyz", 1, 1, &table);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(table.row(1).line, c.line);
    ExpectRecord(table.row(1).record, c.record);
  }
}

// CR LF, LF, lone CR and a mix are all accepted as line ends, and a final line with no line end
// still counts.
TEST(ReadPointLinesTest, EveryLineEnd) {
  const std::string a = Line("A", "1", "2", "3", "", "");
  const std::string b = Line("B", "4", "5", "6", "", "");
  const std::string c = Line("C", "7", "8", "9", "", "");
  for (const std::string& data : {a + "\r\n" + b + "\r\n" + c + "\r\n", a + "\n" + b + "\n" + c,
                                  a + "\r" + b + "\r" + c, a + "\r" + b + "\n" + c + "\r\n"}) {
    PointTable table;
    ASSERT_TRUE(ReadPointLines(data, "a.Xyz", 1, 3, &table).ok());
    EXPECT_EQ(table.row(1).line, a);
    EXPECT_EQ(table.row(2).line, b);
    EXPECT_EQ(table.row(3).line, c);
    EXPECT_EQ(table.row(3).record.z, "9");
    EXPECT_EQ(table.row(0).line, "");
  }
}

TEST(ReadPointLinesTest, FailuresNameFileAndLine) {
  const std::string good = Line("P", "1", "2", "3", "", "");
  const struct {
    const char* name;
    std::string data;
    int32_t last;
    const char* reason;
  } kCases[] = {
      {"X empty", CrLfLines({good, good, Line("P", "", "2", "3", "", "")}), 3,
       "a.Xyz: 3 行目: X が数値ではありません（\"\"）"},
      {"line ends after byte 56", CrLfLines({Line("P", "1", "2", "3", "", "").substr(0, 56)}), 1,
       "a.Xyz: 1 行目: Z が数値ではありません（\"\"）。見出し行は削除してください"},
      {"Y text", CrLfLines({good, Line("P", "1", "north", "3", "", "")}), 2,
       "a.Xyz: 2 行目: Y が数値ではありません（\"north\"）"},
      {"empty line", CrLfLines({good, ""}), 2, "a.Xyz: 2 行目: X が数値ではありません（\"\"）"},
      {"a CSV", CrLfLines({"name,x,y,z,code,remark"}), 1,
       "a.Xyz: 1 行目: 座標ファイル（.Xyz、1 行 116 バイトの固定幅）ではなく、CSV "
       "ファイル（コンマ区切"
       "り）のようです。Vantor で座標ファイル（.Xyz）に変換してから使ってください"},
      {"a header line", CrLfLines({std::string(16, ' ') + "X" + std::string(99, ' ')}), 1,
       "a.Xyz: 1 行目: X が数値ではありません（\"X\"）。見出し行は削除してください"},
      {"too few lines", CrLfLines({good, good}), 4,
       "a.Xyz: 3 行目: 行がありません（ファイルは 2 行、4 行のはずです）"},
      {"empty data", "", 1, "a.Xyz: 1 行目: 行がありません（ファイルは 0 行、1 行のはずです）"},
      {"beyond the row cap", CrLfLines({good}), kMaxRows + 1,
       "a.Xyz: 行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてください"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PointTable table;
    const Status status = ReadPointLines(c.data, "a.Xyz", 1, c.last, &table);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.reason(), c.reason);
  }
}

// Random pieces of field text: ASCII, spaces, Japanese characters (one with the trail byte
// 0x5C), an ideographic space, half-width katakana, bytes that are not code page 932 and
// lone lead bytes.
std::string RandomFieldText(std::mt19937& random, size_t max_bytes) {
  // Pieces of one to three bytes. Some pieces are lone lead bytes or bytes outside the code page,
  // which exercise the character-length scan at field edges.
  static const char* const kPieces[] = {"A",        "7",        " ",        "   ",  "\x8D\x59",
                                        "\x95\x5C", "\x81\x40", "\xB1",     "\x81", "\xE0",
                                        "\xFF",     "\x80",     "\xFD\x40", "-",    "*"};
  // Target is 0..max_bytes, but the loop adds whole pieces, so the text can overshoot by up to two
  // bytes. That overshoot is how a name gets past byte 16.
  const size_t target = random() % (max_bytes + 1);
  std::string text;
  while (text.size() < target) text += kPieces[random() % std::size(kPieces)];
  return text;
}

// A number text for a field: mostly plain decimals, sometimes with spaces, many digits, an
// exponent or something that is not a number at all.
std::string RandomNumberField(std::mt19937& random) {
  std::string text;
  // One text in three is negative. Three in four get a decimal point followed by 0 to 6 digits, so
  // "5." can occur.
  if (random() % 3 == 0) text.push_back('-');
  text += std::to_string(random() % 100000);
  if (random() % 4 != 0) {
    text.push_back('.');
    const size_t decimals = random() % 7;
    for (size_t i = 0; i < decimals; ++i) text.push_back(static_cast<char>('0' + random() % 10));
  }
  // Each of the odd forms comes up one time in 40: an exponent, a 21-digit prefix that is too
  // long, a leading letter, surrounding spaces, and a value lying on the halfway point of the
  // third decimal.
  switch (random() % 40) {
    case 0:
      text += "e" + std::to_string(random() % 25);
      break;
    case 1:
      text = "123456789012345678901" + text;
      break;
    case 2:
      text = "x" + text;
      break;
    case 3:
      text = "  " + text + " ";
      break;
    case 4:
      text = "9999.9995";
      break;
    default:
      break;
  }
  return text;
}

// A point line of random fields: a name that may run past byte 16, three numbers (one in six
// of them taken from `odd`, when given), a code and a remark. The boundaries are shifted in
// three of `shift_range` lines: a byte more or less, a double-byte character across a field
// start, a line cut short.
std::string RandomPointLine(std::mt19937& random, unsigned shift_range,
                            std::span<const char* const> odd = {}) {
  // The name may already be longer than 16 bytes. Only a short name is padded, so a long one
  // pushes every later field along.
  std::string line = RandomFieldText(random, 16);
  if (line.size() < 16) line.append(16 - line.size(), ' ');
  for (int k = 0; k < 3; ++k) {
    const std::string number = !odd.empty() && random() % 6 == 0
                                   ? std::string(odd[random() % odd.size()])
                                   : RandomNumberField(random);
    // A number longer than 20 bytes keeps only its last 20. For example, the 21-digit prefix plus
    // "5" (22 bytes) loses its first two digits, which tests reading rather than overflow.
    line += number.size() < 20 ? Right(number, 20) : number.substr(number.size() - 20);
  }
  // Code and remark can each reach 26 bytes, so lines often run past byte 116 and their tail must
  // be ignored.
  line += RandomFieldText(random, 24) + RandomFieldText(random, 24);
  // Only cases 0 to 2 shift the line, so with shift_range 12 that is 3 lines in 12, and with 10 it
  // is 3 in 10. The line always holds at least 76 bytes at this point, so the modulo never divides
  // by zero.
  switch (random() % shift_range) {
    case 0:
      line.insert(random() % line.size(), 1, "\x81\x95 A"[random() % 4]);
      break;
    case 1:
      line.erase(random() % line.size(), 1);
      break;
    case 2:
      // Cutting to 0..size bytes also yields empty lines and lines that end inside any field.
      line.resize(random() % (line.size() + 1));
      break;
    default:
      break;
  }
  return line;
}

// The six fields of a point line split by a plain scan of its characters from the start: a
// field runs from the first character boundary at or after its start to the first one at or
// after the next field's start.
std::array<std::string_view, 6> PlainFields(std::string_view line) {
  // Lists every character start by walking SjisCharLength from byte 0, then appends the line's end
  // as a final boundary.
  std::vector<size_t> boundaries;
  for (size_t pos = 0; pos < line.size(); pos += SjisCharLength(line, pos)) {
    boundaries.push_back(pos);
  }
  boundaries.push_back(line.size());
  // Returns the first boundary at or past pos, or the line's end when pos lies beyond the line.
  // That makes every field of a short line empty from that point on.
  const auto at_or_after = [&boundaries](size_t pos) {
    for (size_t b : boundaries) {
      if (b >= pos) return b;
    }
    return boundaries.back();
  };
  // Example: with a double-byte character at bytes 15–16, there is no boundary at 16. The name
  // then covers 0..17 and X starts at 17.
  constexpr size_t kStarts[7] = {0, 16, 36, 56, 76, 96, 116};
  std::array<std::string_view, 6> fields;
  for (size_t k = 0; k < 6; ++k) {
    const size_t begin = at_or_after(kStarts[k]);
    fields[k] = line.substr(begin, at_or_after(kStarts[k + 1]) - begin);
  }
  return fields;
}

// The rows of a point file read the plain way (trimming and number texts as the common core
// gives them, checked on their own elsewhere): the records, or the failure reason.
struct PlainRead {
  std::vector<PointRecord> records;
  std::string failure;
};
// Stops at the first line whose number does not read, leaving the records read so far. The reason
// quotes the trimmed field converted for display, and adds the header hint only on the first line.
PlainRead PlainReadLines(const std::vector<std::string>& lines) {
  PlainRead read;
  constexpr const char* kNames[3] = {"X", "Y", "Z"};
  for (size_t r = 0; r < lines.size(); ++r) {
    const std::array<std::string_view, 6> fields = PlainFields(lines[r]);
    PointRecord record;
    record.name = TrimSjis(fields[0]);
    std::string* numbers[3] = {&record.x, &record.y, &record.z};
    for (size_t k = 0; k < 3; ++k) {
      // Rounds to 16 places, the same rounding the reader applies to numbers (see "numbers rounded
      // to 16 places").
      const std::optional<std::string> number = RoundedNumberText(fields[k + 1], 16);
      if (!number) {
        read.failure = "a.Xyz: " + std::to_string(r + 1) + " 行目: " + kNames[k] +
                       " が数値ではありません（\"" + Cp932ToUtf8Lossy(TrimSjis(fields[k + 1])) +
                       "\"）" + (r == 0 ? "。見出し行は削除してください" : "");
        return read;
      }
      *numbers[k] = *number;
    }
    record.code = TrimSjis(fields[4]);
    record.remark = TrimSjis(fields[5]);
    read.records.push_back(record);
  }
  return read;
}

// A fixed seed makes every run generate the same 3000 files, so a failure repeats.
TEST(ReadPointLinesTest, AgreesWithAPlainSplitOfEachLine) {
  std::mt19937 random(31);
  int files_read = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::string> lines;
    const size_t count = 1 + random() % 6;
    for (size_t r = 0; r < count; ++r) lines.push_back(RandomPointLine(random, 12));
    SCOPED_TRACE(::testing::PrintToString(lines));
    const PlainRead expected = PlainReadLines(lines);
    PointTable table;
    const Status status =
        ReadPointLines(CrLfLines(lines), "a.Xyz", 1, static_cast<int32_t>(lines.size()), &table);
    // When the plain read fails, the reader must fail with exactly the same reason, including file
    // name, line number and hint.
    if (!expected.failure.empty()) {
      ASSERT_FALSE(status.ok());
      ASSERT_EQ(status.reason(), expected.failure);
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.reason();
    for (size_t r = 0; r < lines.size(); ++r) {
      const PointRow& row = table.row(static_cast<int32_t>(r + 1));
      ASSERT_EQ(row.line, lines[r]);
      ExpectRecord(row.record, expected.records[r]);
    }
    ++files_read;
  }
  // The check requires more than 1000 files to read cleanly, so that records are actually compared
  // and the test does not pass on failures alone.
  EXPECT_GT(files_read, 1000);  // the generator mostly makes files that read
}

// The check a conversion makes of a line it passes on gives what splitting the line gives:
// the first number that does not read, else the code.
TEST(CheckPointLineTest, AgreesWithTheSplitOfTheLine) {
  // Edge texts for the number parser: lone signs and points, doubled signs, inner spaces, long
  // digit runs, leading zeros, an exponent, tabs, ideographic spaces and double-byte text. One in
  // six numbers on a line comes from here.
  static const char* const kOddNumbers[] = {
      "",         "-",        "+",         ".",          ".5",        "5.",       "-.5",
      "+12.5",    "1.2.3",    "12-",       "1 2",        "- 5",       "123456789012345",
      "1234567890123456",     "0000000000000001", "00000000000000012.5", "\x82\x50\x82\x51",
      "1e5",      "\x81\x40" "12",        "12\x81\x40", "\t12",     "12.",      "--5"};
  std::mt19937 random(2718);
  int checked = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string line = RandomPointLine(random, 10, kOddNumbers);
    SCOPED_TRACE(::testing::PrintToString(line));
    std::array<std::string, 3> numbers;
    std::array<std::string_view, 6> fields;
    const int expected = SplitPointLine(line, &numbers, &fields);
    std::string_view code = "unset";
    std::string scratch;
    ASSERT_EQ(CheckPointLine(line, &code, &scratch), expected);
    if (expected < 0) {
      ASSERT_EQ(code, fields[4]);
      ++checked;
    }
  }
  EXPECT_GT(checked, 20000);  // most lines read
}

TEST(FormatPointRecordsTest, AgreesWithPlainFieldByFieldFormatting) {
  std::mt19937 random(47);
  constexpr const char* kNames[3] = {"X", "Y", "Z"};
  int formatted = 0;
  for (int i = 0; i < 20000; ++i) {
    PointRecord record{RandomFieldText(random, 20), RandomNumberField(random),
                       RandomNumberField(random),   RandomNumberField(random),
                       RandomFieldText(random, 24), RandomFieldText(random, 24)};
    // Roughly one record in ten gets an empty name, one in ten gets the blank-remark marker, and
    // one in fifty gets an LF in its code.
    if (random() % 10 == 0) record.name.clear();
    if (random() % 10 == 0) record.remark = "*        *";
    if (random() % 50 == 0) record.code.insert(random() % (record.code.size() + 1), "\n");
    // Rows 1 to 3 vary the row number that replaces an empty name and that prefixes failure
    // reasons.
    const int32_t row = 1 + static_cast<int32_t>(random() % 3);
    SCOPED_TRACE(::testing::PrintToString(record.name) + " " + record.x + " " + record.y + " " +
                 record.z + " " + ::testing::PrintToString(record.code) + " " +
                 ::testing::PrintToString(record.remark));

    // The line and record formatted the plain way, or the failure reason.
    PointRecord after = record;
    if (after.name.empty()) after.name = std::to_string(row);
    if (after.remark == "*        *") after.remark.clear();
    std::string line = FitSjis(after.name, 16);
    std::string failure;
    // Order of checks: newline in the name, then in the code, then each number in turn. Random
    // remarks never contain CR or LF, so the remark check is not reached here.
    if (after.name.find_first_of("\r\n") != std::string::npos) {
      failure = "点名に改行が入っています";
    } else if (after.code.find_first_of("\r\n") != std::string::npos) {
      failure = "点種に改行が入っています";
    }
    const std::string* numbers[3] = {&after.x, &after.y, &after.z};
    for (size_t k = 0; k < 3 && failure.empty(); ++k) {
      // Three decimals for the line, with a length limit of 20. The too-long reason quotes the
      // rounded text.
      const std::optional<std::string> number = RoundedNumberText(*numbers[k], 3);
      if (!number) {
        failure = std::string(kNames[k]) + " が数値ではありません（\"" +
                  Cp932ToUtf8Lossy(TrimSjis(*numbers[k])) + "\"）";
      } else if (number->size() > 20) {
        failure =
            std::string(kNames[k]) + " が長すぎて欄に入りません（\"" + *number + "\"、20 桁まで）";
      } else {
        line += Right(*number, 20);
      }
    }
    // Code and remark are appended even after a failure, but the expected line is only compared
    // when formatting succeeds.
    line += FitSjis(after.code, 20) + FitSjis(after.remark, 20);

    PointTable table;
    ASSERT_TRUE(table.Resize(3).ok());
    table.row(row).record = record;
    const Status status = FormatPointRecords(row, row, &table);
    if (!failure.empty()) {
      ASSERT_FALSE(status.ok());
      // The reason is the row number and a fixed separator followed by the field message, as in
      // FailuresNameTheRowAndField.
      ASSERT_EQ(status.reason(), std::to_string(row) + " 件目の点: " + failure);
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.reason();
    ASSERT_EQ(table.row(row).line, line);
    ExpectRecord(table.row(row).record, after);
    ++formatted;
  }
  EXPECT_GT(formatted, 10000);  // and records that format
}

// Bytes that are not valid double-byte text pass through reading untouched. That includes a lone
// lead byte at the end of a name after ten spaces.
TEST(ReadPointFileTest, OddBytesPassThroughByteForByte) {
  const std::string fixture = std::string(SURVEY_TEST_DATA_DIR) + "/common/odd_bytes.Xyz";
  const std::string bytes = ReadBytes(fixture);
  ASSERT_FALSE(bytes.empty());
  const int32_t count = CountLines(fixture);
  ASSERT_EQ(count, 3);
  PointTable table;
  const Status status = ReadPointFile(fixture, 1, count, &table);
  ASSERT_TRUE(status.ok()) << status.reason();
  ExpectRecord(table.row(1).record, Record("\xF0\x40\xF9\xFC", "-12.345", "23.456", "1.5",
                                           "31\xB1\xB2", "\xF5\x80\xDF"));
  ExpectRecord(table.row(2).record, Record("\x80\xA0\xFD\xFE\xFF" + Spaces(10) + "\x81", "0.001",
                                           "-0.0004", "1000", "\x85\x40\x81", "\x82"));
  ExpectRecord(table.row(3).record,
               Record(std::string(kHyo), "5", "6", "7", "", std::string(kHyo)));

  TempDir dir;
  // Writing the rows back must reproduce the fixture byte for byte, which requires the stored
  // lines to be the raw lines. JoinRowLines must give the same bytes as the file written.
  ASSERT_TRUE(WriteLines(dir.File("copy.Xyz"), 1, count, table).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "copy.Xyz"), bytes);
  EXPECT_EQ(JoinRowLines(table, 1, count), bytes);
}

// An empty file counts 0 lines, and reading rows 1..0 succeeds with an empty table. A missing file
// also counts 0, so only the read tells the two apart: it fails with a reason that starts with the
// path and ": ".
TEST(ReadPointFileTest, EmptyAndMissingFiles) {
  TempDir dir;
  WriteBytes(dir.path() / "empty.Xyz", "");
  EXPECT_EQ(CountLines(dir.File("empty.Xyz")), 0);
  PointTable table;
  EXPECT_TRUE(ReadPointFile(dir.File("empty.Xyz"), 1, 0, &table).ok());
  EXPECT_EQ(table.last_row(), 0);

  const std::string missing = dir.File("missing.Xyz");
  EXPECT_EQ(CountLines(missing), 0);
  const Status status = ReadPointFile(missing, 1, 1, &table);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason().rfind(missing + ": ", 0), 0u) << status.reason();
}

// A CR, an LF or a CR LF each end one line, and trailing text with no line end adds a line. So
// "a\nb\rc" counts 3 and "\r\n\r\n" counts 2.
TEST(CountLinesTest, LastLineWithoutLineEndCounts) {
  TempDir dir;
  const struct {
    std::string_view bytes;
    int32_t lines;
  } kCases[] = {
      {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\nb\rc", 3}, {"\r\n\r\n", 2},
  };
  for (const auto& c : kCases) {
    WriteBytes(dir.path() / "f.txt", c.bytes);
    EXPECT_EQ(CountLines(dir.File("f.txt")), c.lines) << ::testing::PrintToString(c.bytes);
  }
}

// Each row written ends in CR LF, including the last, and an empty row gives an empty line. Rows
// 1..0 still create the file, empty. Only out.txt remains afterwards, with no other file in the
// folder.
TEST(WriteLinesTest, WritesRowsWithCrLf) {
  TempDir dir;
  PointTable table;
  ASSERT_TRUE(table.Resize(3).ok());
  table.row(1).line = "one";
  table.row(2).line = "";
  table.row(3).line = "th\x95\x5Cree";
  ASSERT_TRUE(WriteLines(dir.File("out.txt"), 1, 3, table).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "one\r\n\r\nth\x95\x5Cree\r\n");
  ASSERT_TRUE(WriteLines(dir.File("out.txt"), 2, 3, table).ok());
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "\r\nth\x95\x5Cree\r\n");
  ASSERT_TRUE(WriteLines(dir.File("out.txt"), 1, 0, table).ok());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.txt"));
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

// A write to a folder that does not exist fails. A write naming row 2 of a one-row table also
// fails, and the existing out.txt keeps its earlier contents with no other file left beside it.
TEST(WriteLinesTest, FailureLeavesEarlierFile) {
  TempDir dir;
  PointTable table;
  ASSERT_TRUE(table.Resize(1).ok());
  table.row(1).line = "new";
  EXPECT_FALSE(WriteLines(dir.File("no/such/folder.txt"), 1, 1, table).ok());
  WriteBytes(dir.path() / "out.txt", "old\r\n");
  EXPECT_FALSE(WriteLines(dir.File("out.txt"), 1, 2, table).ok());  // row 2 does not exist
  EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), "old\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace survey
