// Tests of Zobrin's conversion run: the output text, the output path, link mode,
// messages, exit codes and every failure leaving nothing behind.
#include "zobrin/zobrin_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/sjis.h"
#include "common/text_output.h"
#include "support/cp932_text.h"
#include "support/test_files.h"
#include "support/zobrin_text_support.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::CrLfLines;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::ScopedWorkingDir;
using ::survey::testing::Sj;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// `text` padded with spaces on the right (left = false: on the left) to `width` bytes.
std::string Pad(const std::string& text, size_t width, bool left = true) {
  // Text already at or over `width` comes back unchanged and is never cut, so an over-long field
  // pushes every later field of a point line to the right.
  if (text.size() >= width) return text;
  const std::string spaces(width - text.size(), ' ');
  return left ? text + spaces : spaces + text;
}

// A 116-byte point line (code page 932 name, code and remark).
std::string PointLine(const std::string& name, const std::string& code,
                      const std::string& remark = "", const std::string& x = "1.5") {
  // The fields are 16 + 20 + 20 + 20 + 20 + 20 = 116 bytes: name, code and remark are
  // left-aligned, while X, Y and Z are right-aligned. Widths count bytes, so each two-byte code
  // page 932 character from Sj takes two of a field's places.
  return Pad(name, 16) + Pad(x, 20, false) + Pad("-2.25", 20, false) + Pad("10", 20, false) +
         Pad(code, 20) + Pad(remark, 20);
}

// Records each ShowMessage call in order as a (text, detail) pair, so tests can count the dialogs
// and compare their text. Nothing clears `messages` except the tests themselves.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    messages.emplace_back(std::string(text), std::string(detail));
  }
  std::vector<std::pair<std::string, std::string>> messages;
};

// The message switch stays text because the run parses it itself; tests pass forms such as "00",
// "0.0", "" and "x". Only line types 31 and 40 get a layer ("5" and "A"). Every other entry is
// left as constructed, so a run of line type 32 is opened with a bare "SOL". The JW-CAD path only
// matters in link modes 2 and 3.
ZobrinSettings Settings(int16_t mode, const std::string& message_switch = "1") {
  ZobrinSettings s;
  s.jw_cad_path = "C:\\JWW";
  s.p_util_w_path = "C:\\P_UtilW";
  s.message_switch = message_switch;
  s.pfox_mode = mode;
  s.layer_group_no = "0";
  s.line_type_layers[31] = "5";
  s.line_type_layers[40] = "A";
  s.window_positions = {1, 2, 3, 4, 5, 6, 7, 8};
  return s;
}

// The settings object is static, so it is built once and the returned reference stays valid for
// every test that passes it as the layer table.
const std::array<std::string, 100>& Layers() {
  static const ZobrinSettings settings = Settings(1);
  return settings.line_type_layers;
}

// The point lines of the worked example: codes 0100 3101 3101 3201 3201 0500 3101.
std::vector<std::string> ExampleRows() {
  // The line types are the first two characters of each code: 01, 31, 31, 32, 32, 05 and 31. Rows
  // 2 and 3 form a run under layer 5, and rows 4 and 5 form a run with a bare SOL. Row 7 starts a
  // new run because row 6 (0500) breaks the chain.
  return {PointLine("P1", "0100"),
          PointLine(Sj("杭1"), "3101", Sj("境界")),
          PointLine(Sj("杭2"), "3101"),
          PointLine("P4", "3201"),
          PointLine("P5", "3201", Sj("ソ表")),
          PointLine("P6", "0500"),
          PointLine(Sj("基準点"), "3101")};
}

// The expected text shows that a run opens with "SOL" plus the layer of its line type and closes
// with "EOL" after its last row. Rows outside runs are copied as they are.
TEST(BuildZobrinTextTest, WrapsEveryPolylineRunOfTheExample) {
  const std::vector<std::string> rows = ExampleRows();
  std::string out;
  const Status status = BuildZobrinText(CrLfLines(rows), "a.Xyz", true, Layers(), &out);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(out, CrLfLines({rows[0], "SOL 5", rows[1], rows[2], "EOL", "SOL", rows[3], rows[4],
                            "EOL", rows[5], "SOL 5", rows[6], "EOL"}));
}

// Each of CR LF, LF and CR is tried as the line end. The output always ends every line, including
// the last, in CR LF.
TEST(BuildZobrinTextTest, WithoutPolylinesCopiesTheLinesEndingEachInCrLf) {
  const std::vector<std::string> rows = ExampleRows();
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    std::string data;
    for (const std::string& row : rows) data += row + end;
    data.pop_back();  // the last line without its line end (or with half of CR LF)
    std::string out;
    ASSERT_TRUE(BuildZobrinText(data, "a.Xyz", false, Layers(), &out).ok());
    EXPECT_EQ(out, CrLfLines(rows));
  }
}

// Runs are keyed on the first four characters of the code, or on the whole code when it is
// shorter. Only line types 31 to 99 open a run.
TEST(BuildZobrinTextTest, MarksRunsByLineTypeAndCodePrefix) {
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::vector<std::string> expected;  // "#n" stands for the point line of row n
  };
  const Case cases[] = {
      {"single row run", {"0100", "4000", "0100"}, {"#1", "SOL A", "#2", "EOL", "#3"}},
      {"same prefix separated by another row",
       {"3101", "0100", "3101"},
       {"SOL 5", "#1", "EOL", "#2", "SOL 5", "#3", "EOL"}},
      {"same line type, other prefix",
       {"3101", "3102", "3102A"},
       {"SOL 5", "#1", "EOL", "SOL 5", "#2", "#3", "EOL"}},
      {"line types 30 and less never", {"3000", "00", "-1", "0999"}, {"#1", "#2", "#3", "#4"}},
      {"99 is the last", {"99X", "99X", "99Y"}, {"SOL", "#1", "#2", "EOL", "SOL", "#3", "EOL"}},
      {"short codes compare whole",
       {"32", "32", "320"},
       {"SOL", "#1", "#2", "EOL", "SOL", "#3", "EOL"}},
      {"prefixes are case-sensitive",
       {"31ab", "31AB"},
       {"SOL 5", "#1", "EOL", "SOL 5", "#2", "EOL"}},
      {"a space in a code", {"3 01", "3 01"}, {"#1", "#2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (const std::string& code : c.codes) rows.push_back(PointLine("P", code));
    std::vector<std::string> expected;
    for (const std::string& e : c.expected) {
      // "#n" picks row n by its single digit, so `e[1] - '1'` turns "#1" into index 0. Only rows 1
      // to 9 can be named this way.
      expected.push_back(e[0] == '#' ? rows[static_cast<size_t>(e[1] - '1')] : e);
    }
    std::string out;
    const Status status = BuildZobrinText(CrLfLines(rows), "a.Xyz", true, Layers(), &out);
    ASSERT_TRUE(status.ok()) << c.what << ": " << status.reason();
    EXPECT_EQ(out, CrLfLines(expected)) << c.what;
  }
}

TEST(BuildZobrinTextTest, CodePrefixesCountCharactersNotBytes) {
  // "31ソ1" and "31ソ2" share their first four bytes but not their first four
  // characters (ソ is 0x83 0x5C); "3ソ" is not a line type, and no byte of it is
  // taken alone.
  const std::vector<std::string> rows = {PointLine("P", Sj("31ソ1")), PointLine("P", Sj("31ソ2"))};
  // With byte-wise prefixes, both rows would fall into one run. Counting characters keeps them
  // apart, as the two separate SOL/EOL pairs show.
  std::string out;
  ASSERT_TRUE(BuildZobrinText(CrLfLines(rows), "a.Xyz", true, Layers(), &out).ok());
  EXPECT_EQ(out, CrLfLines({"SOL 5", rows[0], "EOL", "SOL 5", rows[1], "EOL"}));

  out.clear();
  // This call uses polyline mode off. It still fails, so the line type is parsed even when no runs
  // are written.
  const Status status =
      BuildZobrinText(CrLfLines({PointLine("P", Sj("3ソ01"))}), "a.Xyz", false, Layers(), &out);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("a.Xyz: 1 行目: 点種 \"3ソ01\""), std::string::npos)
      << status.reason();
}

TEST(BuildZobrinTextTest, PassesOddBytesThroughUnchanged) {
  // User-defined characters, half-width katakana, bytes that are not code page 932,
  // a lone lead byte, a control byte, and bytes after byte 116.
  const std::string odd_name = std::string("\xF0\x40\xF9\xFC\xB1\xB2", 6);
  const std::string odd_remark = std::string("\x80\xA0\xFD\xFE\xFF\x1A\x7F\x81", 8);
  std::vector<std::string> rows = {PointLine(odd_name, "3101", odd_remark),
                                   PointLine(Sj("表"), "3101", Sj("能ソ十")) + "\xE0",
                                   PointLine("P", "0100") + "extra bytes \x82"};
  // Rows 1 and 2 both have code 3101, so in polyline mode they share one run. Row 3 (0100) is
  // copied unchanged, along with its bytes past the 116th.
  for (bool polylines : {false, true}) {
    std::string out;
    const Status status = BuildZobrinText(CrLfLines(rows), "a.Xyz", polylines, Layers(), &out);
    ASSERT_TRUE(status.ok()) << status.reason();
    EXPECT_EQ(out,
              polylines ? CrLfLines({"SOL 5", rows[0], rows[1], "EOL", rows[2]}) : CrLfLines(rows));
  }
}

TEST(BuildZobrinTextTest, ReadsNumbersAndCodesAsThePointFileReaderDoes) {
  // Number fields and codes of unusual forms: the run must accept, reject and
  // trim them exactly as the point-file reader does.
  const std::string ideographic_space = "\x81\x40";
  const std::vector<std::string> numbers = {"1e3",
                                            "+5",
                                            ".5",
                                            "5.",
                                            "1.2.3",
                                            "",
                                            "-",
                                            "1234567890123456789",
                                            "0.0000000000000001",
                                            ideographic_space + "12",
                                            "12" + ideographic_space,
                                            "0x10",
                                            "1,5",
                                            " - 1",
                                            "1e999",
                                            "\x82\x4f"};
  const std::vector<std::string> codes = {ideographic_space + "3101",
                                          "3101" + ideographic_space,
                                          " 31 ",
                                          "+31",
                                          "-1",
                                          "3",
                                          "1.5",
                                          "99",
                                          Sj("ソ31"),
                                          "3" + ideographic_space + "1"};
  std::vector<std::string> lines;
  for (const std::string& x : numbers) lines.push_back(PointLine("P", "3101", "", x));
  for (const std::string& code : codes) lines.push_back(PointLine("P", code));
  // The point-file reader is the reference. When it rejects a line, the run must fail with exactly
  // the same reason. When it accepts the line, the line type comes from the first two characters
  // of the code as the reader stored it.
  for (const std::string& line : lines) {
    PointTable table;
    const Status read = ReadPointLines(line, "a.Xyz", 1, 1, &table);
    std::string out;
    const Status built = BuildZobrinText(line + "\r\n", "a.Xyz", true, Layers(), &out);
    if (!read.ok()) {
      ASSERT_FALSE(built.ok()) << line;
      EXPECT_EQ(built.reason(), read.reason());
      continue;
    }
    // This is the reader's stored code, after whatever trimming the reader applied, not the raw
    // 20-byte field.
    const std::string& code = table.row(1).record.code;
    const std::optional<int16_t> line_type = ParseInt16(SjisFirstChars(code, 2));
    // A code the reader accepts but whose first two characters are not an int16 (for example the
    // one starting with ソ) must still make the run fail.
    if (!line_type) {
      EXPECT_FALSE(built.ok()) << line;
      continue;
    }
    ASSERT_TRUE(built.ok()) << line << ": " << built.reason();
    // In the range 31 to 99, the line is wrapped in "SOL <layer>" and "EOL", or a bare "SOL" when
    // the layer entry is empty. Outside that range, the line is copied alone.
    if (*line_type >= 31 && *line_type <= 99) {
      const std::string& layer = Layers()[static_cast<size_t>(*line_type)];
      EXPECT_EQ(out, CrLfLines({layer.empty() ? "SOL" : "SOL " + layer, line, "EOL"})) << line;
    } else {
      EXPECT_EQ(out, CrLfLines({line})) << line;
    }
  }
}

// Each reason names the file, the 1-based row and the field at fault, and quotes the offending
// text.
TEST(BuildZobrinTextTest, FailsNamingFileLineAndWhatIsWrong) {
  struct Case {
    std::vector<std::string> rows;
    std::string reason_part;
  };
  const std::string good = PointLine("P", "3101");
  // An empty row fails on X with "". A row cut to 56 bytes (name, X and Y only) fails on Z,
  // because the Z field is absent. Every case fails in both modes.
  const Case cases[] = {
      {{good, PointLine("P", "AB01")}, "a.Xyz: 2 行目: 点種 \"AB01\" が結線番号"},
      {{good, good, PointLine("P", "")}, "a.Xyz: 3 行目: 点種 \"\" が結線番号"},
      {{PointLine("P", "0100", "", "1.2.3")}, "a.Xyz: 1 行目: X が数値ではありません（\"1.2.3\"）"},
      {{good, ""}, "a.Xyz: 2 行目: X が数値ではありません（\"\"）"},
      {{good, good.substr(0, 56)}, "a.Xyz: 2 行目: Z が数値ではありません（\"\"）"},
  };
  for (const Case& c : cases) {
    for (bool polylines : {false, true}) {
      std::string out;
      const Status status = BuildZobrinText(CrLfLines(c.rows), "a.Xyz", polylines, Layers(), &out);
      ASSERT_FALSE(status.ok()) << c.reason_part;
      EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
    }
  }
}

// The output may hold at most 32766 lines, counted as rows plus two lines (SOL and EOL) for each
// run.
TEST(BuildZobrinTextTest, LimitsRowsPlusTwiceTheRunsTo32766) {
  auto many = [](int32_t rows, const std::string& code) {
    const std::string line = PointLine("P", code) + "\r\n";
    std::string data;
    data.reserve(line.size() * static_cast<size_t>(rows));
    for (int32_t i = 0; i < rows; ++i) data += line;
    return data;
  };
  std::string out;
  // One run over every row: N + 2 output lines.
  EXPECT_TRUE(BuildZobrinText(many(32764, "3101"), "a.Xyz", true, Layers(), &out).ok());
  // The 32764 rows of one run give 32766 lines. Each row is 116 bytes plus CR LF, which is 118.
  // "SOL 5\r\n" adds 7 bytes and "EOL\r\n" adds 5.
  EXPECT_EQ(out.size(), 32764 * 118 + 7 + 5);
  out.clear();
  // Adding one row to the single run gives 32765 + 2 = 32767 output lines, one over the limit. The
  // message states both counts.
  Status status = BuildZobrinText(many(32765, "3101"), "a.Xyz", true, Layers(), &out);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("32765 行と連続線 1 本で出力が 32767 行になります"),
            std::string::npos)
      << status.reason();
  // Without lines only the rows count.
  EXPECT_TRUE(BuildZobrinText(many(32765, "3101"), "a.Xyz", false, Layers(), &out).ok());
  out.clear();
  // Code 0100 never opens a run, so 32766 rows pass even in polyline mode. At 32767 rows, the run
  // fails on the row count alone, with its own message.
  EXPECT_TRUE(BuildZobrinText(many(32766, "0100"), "a.Xyz", true, Layers(), &out).ok());
  status = BuildZobrinText(many(32767, "0100"), "a.Xyz", false, Layers(), &out);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(
      status.reason().find(
          "行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてください"),
      std::string::npos)
      << status.reason();
}

// A point file on a network share: the output lies beside it in the same network folder;
// in link mode SU_temp.txt goes into a JW-CAD folder on a share.
TEST(ZobrinPathsTest, NetworkPathsStayInTheirNetworkFolder) {
  // The output is joined with this platform's separator, while the input's own backslashes stay.
  // Only the last extension is replaced, so "a.b.Xyz" becomes "a.b.txt", and spaces in the name
  // are kept.
  const std::string sep(1, kPathSeparator);
  ZobrinSettings s = Settings(0);
  std::string output;
  ASSERT_TRUE(ZobrinOutputPath(s, "\\\\server\\share\\調査\\杭 1.Xyz", &output).ok());
  EXPECT_EQ(output, "\\\\server\\share\\調査" + sep + "杭 1.txt");
  ASSERT_TRUE(ZobrinOutputPath(s, "\\\\server\\share\\a.b.Xyz", &output).ok());
  EXPECT_EQ(output, "\\\\server\\share" + sep + "a.b.txt");
  // In mode 3, the source is the link file no matter which path is given (here ""). The output is
  // SU_temp.txt in the JW-CAD folder.
  s.pfox_mode = 3;
  s.jw_cad_path = Sj("\\\\cad\\jww\\図面");
  s.link_file_path = Sj("\\\\cad\\putilw\\IN.TXT");
  std::string source;
  ASSERT_TRUE(ZobrinSourcePath(s, "", &source).ok());
  EXPECT_EQ(source, "\\\\cad\\putilw\\IN.TXT");
  ASSERT_TRUE(ZobrinOutputPath(s, source, &output).ok());
  EXPECT_EQ(output, "\\\\cad\\jww\\図面" + sep + "SU_temp.txt");
}

TEST(ZobrinPathsTest, ChoosesSourceAndOutputByMode) {
#ifdef _WIN32
  // The expected paths below use "/", which only matches where kPathSeparator is "/".
  GTEST_SKIP() << "the expected paths are joined with \"/\"; Windows joins with \"\\\"";
#endif
  ZobrinSettings s = Settings(0);
  // The two leading spaces must survive into the source path, so ZobrinSourcePath does not trim
  // the link path.
  s.link_file_path = Sj("  /p/入力.TXT");
  s.jw_cad_path = Sj("/jw/図面");
  std::string source;
  std::string output;
  for (int16_t mode : {0, 1}) {
    s.pfox_mode = mode;
    ASSERT_TRUE(ZobrinSourcePath(s, "/data/a.b.Xyz", &source).ok());
    EXPECT_EQ(source, "/data/a.b.Xyz");
    ASSERT_TRUE(ZobrinOutputPath(s, source, &output).ok());
    EXPECT_EQ(output, "/data/a.b.txt");
  }
  for (int16_t mode : {2, 3}) {
    s.pfox_mode = mode;
    ASSERT_TRUE(ZobrinSourcePath(s, "/ignored.Xyz", &source).ok());
    EXPECT_EQ(source, "  /p/入力.TXT");
    ASSERT_TRUE(ZobrinOutputPath(s, source, &output).ok());
    EXPECT_EQ(output, "/jw/図面/SU_temp.txt");
  }
  // Modes outside 0 to 3 give an empty source with an ok status, but asking for an output path
  // then fails.
  for (int16_t mode : {-1, 4}) {
    s.pfox_mode = mode;
    ASSERT_TRUE(ZobrinSourcePath(s, "/ignored.Xyz", &source).ok());
    EXPECT_EQ(source, "");
    EXPECT_FALSE(ZobrinOutputPath(s, "/a.Xyz", &output).ok());
  }
  s.pfox_mode = 0;
  // A backslash counts as a folder separator, and the result is joined with "/". A name without an
  // extension gets ".txt" appended, "a.txt" maps to itself, and a dot in a folder name is not
  // taken as an extension.
  for (const auto& [in, out] :
       std::vector<std::pair<std::string, std::string>>{{"a.Xyz", "a.txt"},
                                                        {"data\\a.Xyz", "data/a.txt"},
                                                        {"/a", "/a.txt"},
                                                        {"a.txt", "a.txt"},
                                                        {"/d.x/a", "/d.x/a.txt"}}) {
    ASSERT_TRUE(ZobrinOutputPath(s, in, &output).ok());
    EXPECT_EQ(output, out) << in;
  }
  s.pfox_mode = 3;
  s.jw_cad_path = "";
  const Status status = ZobrinOutputPath(s, "/p/in.txt", &output);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("Zobrin.ini: 5 行目: JW-CADのパス名が空です"), std::string::npos)
      << status.reason();
}

// The sample file and Zobrin.ini come from the shipped examples folder named by
// SURVEY_EXAMPLES_DIR, so the layers used are the shipped ones.
TEST(ZobrinExampleTest, TheSampleConvertsWithTheShippedSettings) {
  const std::string examples = SURVEY_EXAMPLES_DIR;
  ZobrinSettings s;
  ASSERT_TRUE(LoadZobrinSettings(examples + "/Zobrin.ini", &s).ok());
  const std::string data = ReadBytes(examples + "/sample.Xyz");
  std::vector<std::string> rows;
  // Every record must be exactly 116 bytes plus CR LF. Only the 116-byte bodies are kept for
  // building the expected text.
  for (size_t start = 0; start < data.size(); start += 118) {
    ASSERT_EQ(data.substr(start + 116, 2), "\r\n");
    rows.push_back(data.substr(start, 116));
  }
  ASSERT_EQ(rows.size(), 12u);
  std::string out;
  ASSERT_TRUE(BuildZobrinText(data, "sample.Xyz", true, s.line_type_layers, &out).ok());
  EXPECT_EQ(out, CrLfLines({rows[0], "SOL 1", rows[1], rows[2],  rows[3],  "EOL",   "SOL 1",
                            rows[4], rows[5], "EOL",   rows[6],  "SOL 1",  rows[7], rows[8],
                            "EOL",   rows[9], "SOL 2", rows[10], rows[11], "EOL"}));
}

// Whole runs in a fresh folder.
class ZobrinRunTest : public ::testing::Test {
 protected:
  // Writes the rows as CR LF lines into the test's fresh folder and returns the full path of the
  // file.
  std::string Source(const std::vector<std::string>& rows, const std::string& name = "a.Xyz") {
    const std::string path = dir_.File(name);
    WriteBytes(path, CrLfLines(rows));
    return path;
  }

  // err_ is cleared before each run so that assertions see only this run's standard error. sink_
  // is not cleared here, so tests that run more than once clear its messages themselves.
  int Run(const ZobrinSettings& settings, const std::string& source) {
    err_.clear();
    return RunZobrinConversion(settings, source, &sink_, err_);
  }

  TempDir dir_;
  RecordingSink sink_;
  StringOutput err_;
};

TEST_F(ZobrinRunTest, StandaloneWritesBesideTheInputAndReports) {
  const std::vector<std::string> rows = ExampleRows();
  const std::string source = Source(rows);
  // Mode 1 with switch "0" shows one success dialog with an empty detail and writes nothing to
  // standard error. Only the input and a.txt are left in the folder.
  ASSERT_EQ(Run(Settings(1, "0"), source), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")),
            CrLfLines({rows[0], "SOL 5", rows[1], rows[2], "EOL", "SOL", rows[3], rows[4], "EOL",
                       rows[5], "SOL 5", rows[6], "EOL"}));
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"a.Xyz", "a.txt"}));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].first, "変換成功！！");
  EXPECT_EQ(sink_.messages[0].second, "");
  EXPECT_EQ(err_.str(), "");

  // A second run in mode 0 overwrites the existing a.txt with a plain CR LF copy of the rows.
  ASSERT_EQ(Run(Settings(0, "0"), source), kExitSuccess);
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), CrLfLines(rows));
}

// Codes a spreadsheet cut convert as they are (501 is line type 50); the warning goes to
// standard error and into the success message's detail, in every mode.
// The text is written a block at a time: a failure in the last row of a file whose text
// fills many blocks leaves the earlier output as it was, no .bak and no temporary file.
TEST_F(ZobrinRunTest, AFailureInTheLastRowOfALargeFileLeavesTheEarlierOutput) {
  // Three thousand rows cycle through the example, so the bad row added after them is row 3001. It
  // fails either on its line type ("XY") or on its X ("x").
  std::vector<std::string> rows;
  for (int i = 0; i < 3000; ++i) rows.push_back(ExampleRows()[static_cast<size_t>(i % 7)]);
  for (const std::string& last : {PointLine("P", "XY"), PointLine("P", "3101", "", "x")}) {
    SCOPED_TRACE(last);
    std::vector<std::string> bad = rows;
    bad.push_back(last);
    const std::string source = Source(bad);
    // A prior a.txt is written first so the test can show that a failed run leaves it byte for
    // byte.
    WriteBytes(dir_.File("a.txt"), "earlier\r\n");
    EXPECT_EQ(Run(Settings(1), source), kExitRunFailed);
    EXPECT_NE(err_.str().find("a.Xyz: 3001 行目"), std::string::npos) << err_.str();
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), "earlier\r\n");
    EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"a.Xyz", "a.txt"}));
  }
}

// Lines, double-byte characters and CR LF cut by the ends of reads and blocks: the same text.
TEST(BuildZobrinTextTest, TheTextIsTheSameWhereverReadsAndBlocksEnd) {
  // An extra line ending in a bare CR and a last one ending in LF give mixed line ends.
  // Double-byte characters also sit where small reads can split them.
  std::string data = CrLfLines(ExampleRows());
  data += PointLine(Sj("表ソ"), "3101", Sj("能予")) + "\r" + PointLine("Q", "3101") + "\n";
  std::string whole;
  ASSERT_TRUE(BuildZobrinText(data, "a.Xyz", true, Layers(), &whole).ok());
  // Read sizes of 1, 4, 7, 10 and 13 bytes are combined with block sizes around one 118-byte line.
  // Each pairing must reproduce the text built from the whole buffer at once.
  for (size_t chunk = 1; chunk <= 13; chunk += 3) {
    for (size_t block : {size_t{1}, size_t{2}, size_t{117}, size_t{118}, size_t{119}}) {
      SCOPED_TRACE(std::to_string(chunk) + " " + std::to_string(block));
      std::string out;
      ASSERT_TRUE(BuildZobrinText(data, "a.Xyz", true, Layers(), &out, nullptr, chunk, block).ok());
      EXPECT_EQ(out, whole);
    }
  }
}

TEST_F(ZobrinRunTest, CodesThatLookCutConvertWithAWarning) {
  // "501" and "  12 " are one to three digits after trimming, so they trigger the warning, which
  // quotes "12" trimmed. "0501" has four digits and does not.
  const std::vector<std::string> rows = {PointLine("P1", "501"), PointLine("P2", "3101"),
                                         PointLine("P3", "  12 "), PointLine("P4", "0501")};
  const std::string source = Source(rows);
  const std::string warning = source +
                              ": 点種が 1～3 桁の数字だけです（1 行目 \"501\"、3 行目 \"12\"）。"
                              "表計算ソフトで先頭の 0 が落ちた可能性があります（0501 が 501 "
                              "になる等）。そのまま変換しましたので、点種を確かめ、元のデータは"
                              "点種の列を文字列にして保存し直してください";
  struct Case {
    int16_t mode;
    const char* message_switch;
    std::string output;
    bool shown;
  };
  // In mode 1, "501" is line type 50, which has no layer, so it gets a bare SOL. "3101" gets SOL
  // 5, while 12 and 05 stay outside runs. In both cases the warning goes to standard error, but
  // only switch "0" shows it as the dialog's detail.
  const Case cases[] = {
      {1, "0", CrLfLines({"SOL", rows[0], "EOL", "SOL 5", rows[1], "EOL", rows[2], rows[3]}), true},
      {0, "1", CrLfLines(rows), false},
  };
  for (const Case& c : cases) {
    sink_.messages.clear();
    std::filesystem::remove(dir_.path() / "a.txt");  // no earlier output to keep
    ASSERT_EQ(Run(Settings(c.mode, c.message_switch), source), kExitSuccess) << err_.str();
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), c.output);
    EXPECT_EQ(err_.str(), "Zobrin: " + warning + "\n");
    ASSERT_EQ(sink_.messages.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(sink_.messages[0].first, "変換成功！！");
      EXPECT_EQ(sink_.messages[0].second, warning);
    }
  }
}

// The switch is read as a number, so any text that parses as zero shows the success dialog. "1"
// and "2" show nothing.
TEST_F(ZobrinRunTest, SuccessMessageWhenMessageSwitchReadsAsZero) {
  const std::string source = Source(ExampleRows());
  struct Case {
    const char* message_switch;
    bool shown;
  };
  for (const Case& c : {Case{"0", true}, Case{"00", true}, Case{"0.0", true}, Case{"-0", true},
                        Case{"1", false}, Case{"2", false}}) {
    sink_.messages.clear();
    EXPECT_EQ(Run(Settings(1, c.message_switch), source), kExitSuccess) << c.message_switch;
    EXPECT_EQ(sink_.messages.size(), c.shown ? 1u : 0u) << c.message_switch;
  }
}

TEST_F(ZobrinRunTest, MessageSwitchThatIsNotANumberFailsAfterWriting) {
  const std::string source = Source(ExampleRows());
  for (const std::string message_switch : {"", "x"}) {
    fs::remove(dir_.File("a.txt"));
    EXPECT_EQ(Run(Settings(0, message_switch), source), kExitRunFailed);
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), CrLfLines(ExampleRows()));
    EXPECT_TRUE(sink_.messages.empty());
    EXPECT_EQ(err_.str(),
              "Zobrin: Zobrin.ini: 7 行目: 作業中のメッセージ \"" + message_switch +
                  "\" が数値ではありません（出力は書き込み済みです）。0 か 1 を指定してください\n");
  }
}

// Every conversion failure must leave only the input file behind. It must write exactly one line
// to standard error, starting with "Zobrin: " and the source path.
TEST_F(ZobrinRunTest, EveryFailureLeavesNoOutputAndOneLineOnStandardError) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string reason_part;
  };
  const Case cases[] = {
      {"letters as line type", {PointLine("P", "0100"), PointLine("P", "AB")}, "2 行目: 点種"},
      {"empty code", {PointLine("P", "")}, "1 行目: 点種 \"\""},
      {"X not a number", {PointLine("P", "0100", "", "x")}, "1 行目: X が数値ではありません"},
  };
  for (const Case& c : cases) {
    for (const std::string message_switch : {"0", "00", "1"}) {
      sink_.messages.clear();
      const std::string source = Source(c.rows);
      EXPECT_EQ(Run(Settings(1, message_switch), source), kExitRunFailed) << c.what;
      EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"a.Xyz"}) << c.what;
      const std::string err = err_.str();
      EXPECT_EQ(err.rfind("Zobrin: " + source + ": ", 0), 0u) << err;
      EXPECT_NE(err.find(c.reason_part), std::string::npos) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      // The failure dialog is expected only when the switch text is exactly "0"; "00" and "1" show
      // none here.
      if (message_switch == "0") {
        ASSERT_EQ(sink_.messages.size(), 1u) << c.what;
        EXPECT_EQ(sink_.messages[0].first, "変換できません！！");
        // The dialog's detail equals the standard-error line without its 8-byte "Zobrin: " prefix
        // and its newline.
        EXPECT_EQ(sink_.messages[0].second + "\n", err.substr(8));
      } else {
        EXPECT_TRUE(sink_.messages.empty()) << c.what << " " << message_switch;
      }
    }
  }
}

TEST_F(ZobrinRunTest, MissingInputAndUnwritableOutputFailWithoutLeftovers) {
  // A missing input fails, names the file and creates nothing. The switch "0" dialog still
  // appears.
  EXPECT_EQ(Run(Settings(0, "0"), dir_.File("missing.Xyz")), kExitRunFailed);
  EXPECT_NE(err_.str().find("missing.Xyz: 開けません"), std::string::npos) << err_.str();
  EXPECT_TRUE(ListFolder(dir_.path()).empty());
  ASSERT_EQ(sink_.messages.size(), 1u);

  // The output name is taken by a folder.
  const std::string source = Source(ExampleRows());
  // A folder takes the output name, so writing fails, and the folder is left in place.
  fs::create_directory(dir_.File("a.txt"));
  EXPECT_EQ(Run(Settings(1, "1"), source), kExitRunFailed);
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"a.Xyz", "a.txt"}));
  EXPECT_TRUE(fs::is_directory(dir_.File("a.txt")));
}

// An empty input still succeeds and creates an empty a.txt, rather than leaving no file.
TEST_F(ZobrinRunTest, AnEmptyInputGivesAnEmptyOutput) {
  const std::string source = Source({});
  EXPECT_EQ(Run(Settings(1, "0"), source), kExitSuccess);
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), "");
  EXPECT_TRUE(fs::exists(dir_.File("a.txt")));
  EXPECT_EQ(sink_.messages.size(), 1u);
}

// Here the output path equals the input path, so the whole input is read before the converted text
// replaces it.
TEST_F(ZobrinRunTest, AnInputNamedLikeItsOutputIsReplacedAfterReading) {
  const std::vector<std::string> rows = ExampleRows();
  const std::string source = Source(rows, "a.txt");
  EXPECT_EQ(Run(Settings(1), source), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(source), CrLfLines({rows[0], "SOL 5", rows[1], rows[2], "EOL", "SOL", rows[3],
                                          rows[4], "EOL", rows[5], "SOL 5", rows[6], "EOL"}));
}

// A relative input path is resolved against the working directory, and the output lands beside it
// there.
TEST_F(ZobrinRunTest, ARelativePathWritesInTheWorkingDirectory) {
  Source(ExampleRows());
  ScopedWorkingDir cwd(dir_.path());
  EXPECT_EQ(Run(Settings(0), "a.Xyz"), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), CrLfLines(ExampleRows()));
}

// Link mode: the link file is converted in place through SU_temp.txt in JwCadPath.
class ZobrinLinkTest : public ZobrinRunTest {
 protected:
  // The settings hold paths in code page 932, so the UTF-8 test paths are converted first. The
  // switch is "0", yet link mode must still show nothing.
  ZobrinSettings LinkSettings(int16_t mode, const fs::path& jw, const std::string& link) {
    ZobrinSettings s = Settings(mode, "0");
    EXPECT_TRUE(Utf8ToCp932(jw.string(), &s.jw_cad_path).ok());
    EXPECT_TRUE(Utf8ToCp932(link, &s.link_file_path).ok());
    return s;
  }

  // The source comes from the link file path in the settings, so "ignored.Xyz" is never opened.
  int RunLink(const ZobrinSettings& s) {
    std::string source;
    EXPECT_TRUE(ZobrinSourcePath(s, "ignored.Xyz", &source).ok());
    return Run(s, source);
  }

  // This is the expected polyline text of the example rows, the same as in the standalone tests.
  std::vector<std::string> Converted() {
    const std::vector<std::string> rows = ExampleRows();
    return {rows[0], "SOL 5", rows[1], rows[2], "EOL",   "SOL", rows[3],
            rows[4], "EOL",   rows[5], "SOL 5", rows[6], "EOL"};
  }
};

TEST_F(ZobrinLinkTest, ReplacesTheLinkFileInTheSameFolder) {
#ifdef _WIN32
  // The test's file helpers take a name in the ANSI code page there, not UTF-8.
  const std::string link = Source(ExampleRows(), "IN.TXT");
#else
  const std::string link = Source(ExampleRows(), "入力.TXT");
#endif
  // The JW-CAD folder is the link file's own folder, so SU_temp.txt is created beside it.
  // Afterwards only the link file may remain.
  ASSERT_EQ(RunLink(LinkSettings(3, dir_.path(), link)), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(link), CrLfLines(Converted()));
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{fs::path(link).filename().string()});
  EXPECT_TRUE(sink_.messages.empty());  // link mode shows nothing, MessageSwitch "0" or not

  // Mode 2 copies the lines only.
  WriteBytes(link, CrLfLines(ExampleRows()));
  ASSERT_EQ(RunLink(LinkSettings(2, dir_.path(), link)), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(link), CrLfLines(ExampleRows()));
}

TEST_F(ZobrinLinkTest, ReplacesTheLinkFileInAnotherFolder) {
  TempDir jw;
  const std::string link = Source(ExampleRows(), "IN.TXT");
  // With the JW-CAD folder elsewhere, that folder must be empty after the hand-over, so
  // SU_temp.txt does not stay there.
  ASSERT_EQ(RunLink(LinkSettings(3, jw.path(), link)), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(link), CrLfLines(Converted()));
  EXPECT_TRUE(ListFolder(jw.path()).empty());
}

TEST_F(ZobrinLinkTest, ReplacesTheLinkFileOnAnotherFileSystem) {
#ifdef _WIN32
  GTEST_SKIP() << "the second file system is Linux's /dev/shm";
#else
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  struct stat a;
  struct stat b;
  // The test runs only when /dev/shm is a folder on a different device (st_dev) from the test
  // folder. That makes the hand-over cross file systems.
  if (!fs::is_directory(shm, ec) || ::stat(shm.c_str(), &a) != 0 ||
      ::stat(dir_.path().c_str(), &b) != 0 || a.st_dev == b.st_dev) {
    GTEST_SKIP() << "no second file system beside " << dir_.path();
  }
  // The folder name borrows the temporary folder's name so that concurrent runs do not collide in
  // /dev/shm.
  const fs::path jw = shm / ("zobrin-test-" + dir_.path().filename().string());
  ASSERT_TRUE(fs::create_directory(jw, ec)) << ec.message();
  const std::string link = Source(ExampleRows(), "IN.TXT");
  const int code = RunLink(LinkSettings(3, jw, link));
  // The folder is listed before remove_all so that cleanup happens even when the assertions below
  // fail.
  const std::vector<std::string> left_in_jw = ListFolder(jw);
  fs::remove_all(jw, ec);
  ASSERT_EQ(code, kExitSuccess) << err_.str();
  EXPECT_EQ(ReadBytes(link), CrLfLines(Converted()));
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"IN.TXT"});
  EXPECT_TRUE(left_in_jw.empty());
#endif
}

TEST_F(ZobrinLinkTest, AFailedRunLeavesTheLinkFileAsItWas) {
  TempDir jw;
  const std::vector<std::string> bad = {PointLine("P", "3101"), PointLine("P", "XY")};
  const std::string link = Source(bad, "IN.TXT");
  // A bad row stops the run before any hand-over: the link file is unchanged, no SU_temp.txt is
  // left, and link mode shows no dialog.
  EXPECT_EQ(RunLink(LinkSettings(3, jw.path(), link)), kExitRunFailed);
  EXPECT_EQ(ReadBytes(link), CrLfLines(bad));
  EXPECT_TRUE(ListFolder(jw.path()).empty());
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_NE(err_.str().find("IN.TXT: 2 行目: 点種 \"XY\""), std::string::npos) << err_.str();

  // JwCadPath that does not exist: nothing written, link file untouched.
  const std::string good_link = Source(ExampleRows(), "IN2.TXT");
  // When the JW-CAD folder does not exist, SU_temp.txt cannot be written, so the link file keeps
  // its text.
  EXPECT_EQ(RunLink(LinkSettings(3, jw.path() / "missing", good_link)), kExitRunFailed);
  EXPECT_EQ(ReadBytes(good_link), CrLfLines(ExampleRows()));
  EXPECT_NE(err_.str().find("SU_temp.txt: 書き込めません"), std::string::npos) << err_.str();

  // The link file cannot be read: nothing is written anywhere.
  EXPECT_EQ(RunLink(LinkSettings(3, jw.path(), dir_.File("gone.TXT"))), kExitRunFailed);
  EXPECT_TRUE(ListFolder(jw.path()).empty());
}

TEST_F(ZobrinLinkTest, HandOverThatCannotReplaceKeepsTheLinkAndRemovesSuTemp) {
  // The link file's name is taken by a folder holding a file: no rename or copy can
  // replace it.
  TempDir jw;
  const std::string temp = jw.File("SU_temp.txt");
  WriteBytes(temp, "text\r\n");
  const std::string link = dir_.File("IN.TXT");
  // Writing a file inside makes IN.TXT a non-empty folder. HandOverLinkFile must fail, yet still
  // remove SU_temp.txt and leave the folder's content untouched.
  WriteBytes(link + "/inside", "x");
  const Status status = HandOverLinkFile(temp, link);
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(ListFolder(jw.path()).empty());
  EXPECT_EQ(ReadBytes(link + "/inside"), "x");
}

TEST_F(ZobrinLinkTest, HandOverPutsTheTextUnderTheNameOfAVanishedLinkFile) {
  TempDir jw;
  const std::string temp = jw.File("SU_temp.txt");
  WriteBytes(temp, "text\r\n");
  const std::string link = dir_.File("IN.TXT");
  // When no link file exists, the hand-over creates it with the temporary text and removes
  // SU_temp.txt.
  ASSERT_TRUE(HandOverLinkFile(temp, link).ok());
  EXPECT_EQ(ReadBytes(link), "text\r\n");
  EXPECT_TRUE(ListFolder(jw.path()).empty());
}

}  // namespace
}  // namespace survey
