// Bad input given to the real programs: binary files, one huge line, lines of every
// interesting length, bytes that are not code page 932 in every field, the row limit, broken
// settings files and awkward paths. Each run ends (no crash, no hang) with the documented
// exit code, one reason line on standard error when it fails, and no file changed but the
// one it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "reliability_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;

// One run of a program on prepared files.
struct BadInputCase {
  std::string name;                          // what the case shows
  std::map<std::string, std::string> files;  // created before the run: path -> bytes
  std::vector<std::string> args;             // the command line
  // A value of 0 means the run must succeed, and then reason is not looked at.
  int exit_code = 0;
  std::string reason;                               // part of the reason line when the run fails
  // Merged over the snapshot taken before the run. A run that rewrites one of its own input files
  // lists it here with the new bytes.
  std::map<std::string, std::string> written = {};  // files the run writes: path -> bytes
  // With exit_code 0 and no warning, standard error must be empty. A non-empty warning requires
  // exactly one line containing it.
  std::string warning = {};  // part of the one warning line of a run that succeeds, if any
};

// Runs every case in a fresh folder (its working directory) and checks the outcome.
void RunCases(const std::string& program_name, const std::vector<BadInputCase>& cases) {
  const std::string program = BuiltProgram(program_name);
  // GTEST_SKIP inside this void helper returns from RunCases, so the whole list of cases is
  // skipped when the program is absent.
  if (program.empty()) GTEST_SKIP() << program_name << " is not built";
  for (const BadInputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new folder, so outputs and leftovers from one case never reach the next.
    TempDir dir;
    for (const auto& [path, bytes] : c.files) {
      // Case paths are UTF-8 text such as "現場/測点.csv". Building the path from a u8string keeps
      // them UTF-8 whatever the narrow encoding is.
      const std::u8string u8(path.begin(), path.end());
      WriteBytes(dir.path() / fs::path(u8), bytes);
    }
    // The expected end state is every file present before the run, including the ini and the
    // inputs, with the written files added or replaced.
    std::map<std::string, std::string> expected = Snapshot(dir.path());
    for (const auto& [path, bytes] : c.written) expected[path] = bytes;

    // The folder is the working directory, so relative arguments and the program's ini resolve
    // inside it.
    const ProgramResult result = RunWithoutDisplay(program, c.args, dir.path());
    // A run that had to be stopped counts as a failure, which is how hangs are caught.
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    if (c.exit_code == 0 && c.warning.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      // Every line names the program: a run tells every failing line of its input at once.
      for (const std::string_view line : SplitLines(result.err)) {
        // Every stderr line must start with the program name and ": ", whether it is a warning or
        // one of several reasons.
        EXPECT_TRUE(line.starts_with(program_name + ": ")) << result.err;
      }
      if (c.exit_code == 0) {
        EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
      }
      // Only a fragment is searched for, so a case's reason or warning may be a prefix or an inner
      // part of the line.
      EXPECT_NE(result.err.find(c.exit_code == 0 ? c.warning : c.reason), std::string::npos)
          << result.err;
    }
    const std::map<std::string, std::string> after = Snapshot(dir.path());
    // Together with the two loops below, this catches files that went missing, files that changed
    // and files that appeared.
    EXPECT_EQ(after.size(), expected.size());
    for (const auto& [path, bytes] : expected) {
      const auto found = after.find(path);
      if (found == after.end()) {
        ADD_FAILURE() << path << " is missing";
      } else if (found->second != bytes) {
        // Only sizes are reported, because contents can be megabytes of binary.
        ADD_FAILURE() << path << " holds " << found->second.size() << " bytes, " << bytes.size()
                      << " expected";
      }
    }
    for (const auto& [path, bytes] : after) {
      // Any unexpected file fails the case, including a temporary file the program left behind.
      if (expected.count(path) == 0) ADD_FAILURE() << path << " was not expected";
    }
  }
}

// Every line is ended with CR LF to match the files the programs read and write.
std::string Crlf(std::string_view line) { return std::string(line) + "\r\n"; }

std::string Ini(const VantorSettings& settings) { return FormatVantorSettings(settings); }

// Vantor.ini of the quiet settings changed by `change`.
template <typename Change>
std::string IniWith(Change change) {
  // Each settings case starts from the quiet Vantor settings, so only the changed field can cause
  // the outcome.
  VantorSettings settings = QuietVantorSettings();
  change(&settings);
  return Ini(settings);
}

// The lines of the quiet Vantor.ini, the first `count` of them.
std::string IniLines(int32_t count) {
  const std::string ini = Ini(QuietVantorSettings());
  const std::vector<std::string_view> lines = SplitLines(ini);
  std::string out;
  // Each kept line is ended again with CR LF when the prefix is rebuilt.
  for (int32_t i = 0; i < count; ++i) out += Crlf(lines[static_cast<size_t>(i)]);
  return out;
}

// Every byte value, four times over: control bytes, line ends, commas, quotes, lead bytes.
std::string BinaryBytes() {
  std::string out;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) out.push_back(static_cast<char>(b));
  }
  return out;
}

// This is the point line expected from the CSV row "P1,1,2,3,3101,R", which most path cases
// convert.
const std::string kPoint = PointLine("P1", "1", "2", "3", "3101", "R");

// `rows` CSV rows and the point file made from them.
std::pair<std::string, std::string> Rows(int rows) {
  std::pair<std::string, std::string> files;
  for (int i = 1; i <= rows; ++i) {
    const std::string n = std::to_string(i);
    files.first += Crlf("P" + n + "," + n + ",2,3,3101,R");
    files.second += Crlf(PointLine("P" + n, n, "2", "3", "3101", "R"));
  }
  return files;
}

TEST(BadInputTest, Vantor) {
  const std::string ini = Ini(QuietVantorSettings());
  const std::string bad = "\x80\xA0\xFD\xFE\xFF";  // bytes that are no code page 932 character
  const std::string line = PointLine("P1", "1.5", "2.5", "3.5", "3101", "REMARK1234567890ABCD");
  // 32766 rows is the most one run accepts. One more row must fail with the row-limit message and
  // write nothing.
  const auto [rows_at_limit, points_at_limit] = Rows(32766);
  const auto [rows_over_limit, points_over_limit] = Rows(32767);

  // In the point-line cases, 116 bytes is the full fixed width and converts whole. At 115 bytes
  // the remark loses its last byte ("…ABC"). At 117 bytes the extra byte is ignored. At 76 bytes
  // the code and remark are empty but the line still converts. The huge CSV line succeeds with its
  // remark cut to 20 'x' bytes and one warning.
  std::vector<BadInputCase> cases = {
      {"binary CSV",
       {{"Vantor.ini", ini}, {"b.csv", BinaryBytes()}},
       {"b.csv"},
       1,
       "b.csv: 3 行目: 項目が2個あります。1行目の項目は1個です"},
      {"binary point file",
       {{"Vantor.ini", ini}, {"b.Xyz", BinaryBytes()}},
       {"b.Xyz"},
       1,
       "b.Xyz: 1 行目: 座標ファイル（.Xyz、1 行 116 バイトの固定幅）ではなく、"},
      {"one huge line",
       {{"Vantor.ini", ini}, {"h.csv", "P1,1,2,3,3101," + std::string(4 << 20, 'x')}},
       {"h.csv"},
       0,
       "",
       {{"h.Xyz", Crlf(PointLine("P1", "1", "2", "3", "3101", std::string(20, 'x')))}},
       "h.csv: 備考が 20 バイトを超えるため、入る文字までで切りました（1 行目 "},
      {"one huge line of commas",
       {{"Vantor.ini", ini}, {"c.csv", std::string(100000, ',') + "x"}},
       {"c.csv"},
       1,
       "c.csv: 1 行目: 項目が100001個あります。読める項目は32766個までです"},
      {"an empty CSV",
       {{"Vantor.ini", ini}, {"e.csv", ""}},
       {"e.csv"},
       1,
       "e.csv: 点のデータがありません（ファイルが空です）"},
      {"a CSV row short of items",
       {{"Vantor.ini", ini}, {"s.csv", "P1,1,2,3,3101,R\r\nP2,1\r\n"}},
       {"s.csv"},
       1,
       "s.csv: 2 行目: 項目が2個あります。1行目の項目は6個です"},
      // Point lines of every length that matters, converted back to a CSV.
      {"point line of 0 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", "\r\n"}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: X が数値ではありません"},
      {"point line of 1 byte",
       {{"Vantor.ini", ini}, {"l.Xyz", "P\r\n"}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: X が数値ではありません"},
      {"point line of 57 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 57))}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: Z が数値ではありません"},
      {"point line of 76 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 76))}},
       {"l.Xyz"},
       0,
       "",
       {{"l.csv", "P1,1.5,2.5,3.5,,\r\n"}}},
      {"point line of 115 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 115))}},
       {"l.Xyz"},
       0,
       "",
       {{"l.csv", "P1,1.5,2.5,3.5,3101,REMARK1234567890ABC\r\n"}}},
      {"point line of 116 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", Crlf(line)}},
       {"l.Xyz"},
       0,
       "",
       {{"l.csv", "P1,1.5,2.5,3.5,3101,REMARK1234567890ABCD\r\n"}}},
      {"point line of 117 bytes",
       {{"Vantor.ini", ini}, {"l.Xyz", Crlf(line + "Z")}},
       {"l.Xyz"},
       0,
       "",
       {{"l.csv", "P1,1.5,2.5,3.5,3101,REMARK1234567890ABCD\r\n"}}},
      // Bytes that are not code page 932: text fields pass them through, numbers refuse them.
      {"odd bytes in the text fields of a CSV",
       {{"Vantor.ini", ini}, {"o.csv", Crlf("N" + bad + ",1,2,3,C" + bad + ",R" + bad)}},
       {"o.csv"},
       0,
       "",
       {{"o.Xyz", Crlf(PointLine("N" + bad, "1", "2", "3", "C" + bad, "R" + bad))}},
       "o.csv: 点種が結線番号（先頭 2 文字の数字）で始まっていません"},
      {"odd bytes in X",
       {{"Vantor.ini", ini}, {"o.csv", Crlf("N,1" + bad + ",2,3,C,R")}},
       {"o.csv"},
       1,
       "o.csv: 1 行目 2 列目（X）: 「1\xEF\xBF\xBD"},
      {"odd bytes in Y",
       {{"Vantor.ini", ini}, {"o.csv", Crlf("N,1,2" + bad + ",3,C,R")}},
       {"o.csv"},
       1,
       "o.csv: 1 行目 3 列目（Y）: 「2\xEF\xBF\xBD"},
      {"odd bytes in Z",
       {{"Vantor.ini", ini}, {"o.csv", Crlf("N,1,2," + bad + "3,C,R")}},
       {"o.csv"},
       1,
       "o.csv: 1 行目 4 列目（Z）: 「\xEF\xBF\xBD"},
      {"odd bytes in the text fields of a point file",
       {{"Vantor.ini", ini},
        {"o.Xyz", Crlf(PointLine("N" + bad, "1", "2", "3", "C" + bad, "R" + bad))}},
       {"o.Xyz"},
       0,
       "",
       {{"o.csv", Crlf("N" + bad + ",1,2,3,C" + bad + ",R" + bad)}}},
      // The 16-bit row limit.
      {"32766 CSV rows",
       {{"Vantor.ini", ini}, {"r.csv", rows_at_limit}},
       {"r.csv"},
       0,
       "",
       {{"r.Xyz", points_at_limit}}},
      {"32767 CSV rows",
       {{"Vantor.ini", ini}, {"r.csv", rows_over_limit}},
       {"r.csv"},
       1,
       "r.csv: 行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてください"},
      {"32766 point lines",
       {{"Vantor.ini", ini}, {"r.Xyz", points_at_limit}},
       {"r.Xyz"},
       0,
       "",
       {{"r.csv", rows_at_limit}}},
      {"32767 point lines",
       {{"Vantor.ini", ini}, {"r.Xyz", points_over_limit}},
       {"r.Xyz"},
       1,
       "r.Xyz: 行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてください"},
      // Settings that are missing, empty or out of range.
      {"no Vantor.ini",
       {{"p.csv", Crlf("P1,1,2,3,3101,R")}},
       {"p.csv"},
       2,
       "Vantor.ini: ファイルが見つかりません"},
      {"an empty Vantor.ini",
       {{"Vantor.ini", ""}, {"p.csv", Crlf("P1,1,2,3,3101,R")}},
       {"p.csv"},
       2,
       "Vantor.ini: 1 行目: 行がありません"},
      {"Vantor.ini of 16 lines",
       {{"Vantor.ini", IniLines(16)}, {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       2,
       "Vantor.ini: 17 行目: 行がありません"},
      {"Vantor.ini without positions",
       {{"Vantor.ini", IniLines(17)}, {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       2,
       "設定画面の左端 がありません"},
      {"a position beyond 16 bits",
       {{"Vantor.ini", IniLines(17) + "1440,1080,1440,32768\r\n"}, {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       2,
       "ファイル選択画面の上端 \"32768\" が -32768～32767 の整数ではありません"},
      {"a position below 16 bits",
       {{"Vantor.ini", IniLines(17) + "-32769,0,0,0\r\n"}, {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       2,
       "設定画面の左端 \"-32769\" が -32768～32767 の整数ではありません"},
      {"an empty NamingMode",
       {{"Vantor.ini", IniWith([](VantorSettings* s) { s->naming_mode = ""; })},
        {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       1,
       "Vantor.ini: 7 行目（変換後のファイル名の設定）: 「」は数字ではありません"},
      {"NamingMode 3",
       {{"Vantor.ini", IniWith([](VantorSettings* s) { s->naming_mode = "3"; })},
        {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       1,
       "Vantor.ini: 7 行目（変換後のファイル名の設定）: 3は使えません"},
      {"an empty column of X",
       {{"Vantor.ini", IniWith([](VantorSettings* s) { s->source_columns[1] = ""; })},
        {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       1,
       "p.csv: Xの列が設定されていません（Vantor.ini: 9 行目（Xの列））"},
      {"a column of X that is no number",
       {{"Vantor.ini", IniWith([](VantorSettings* s) { s->source_columns[1] = "abc"; })},
        {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       1,
       "Vantor.ini: 9 行目（Xの列）: 「abc」は列の番号ではありません"},
      {"an empty column when converting back",
       {{"Vantor.ini", IniWith([](VantorSettings* s) { s->source_columns[5] = ""; })},
        {"p.Xyz", Crlf(kPoint)}},
       {"p.Xyz"},
       1,
       "Vantor.ini: 13 行目（備考の列）: 列が設定されていません"},
      {"empty MessageSwitch and DeleteSwitch",
       {{"Vantor.ini", IniWith([](VantorSettings* s) {
           // Vantor accepts empty switches, and this run must succeed with no stderr at all. An
           // empty MessageSwitch makes Zobrin fail with exit 1 after writing.
           s->message_switch = "";
           s->delete_switch = "";
         })},
        {"p.csv", "P1,1,2,3,3101,R"}},
       {"p.csv"},
       0,
       "",
       {{"p.Xyz", Crlf(kPoint)}}},
      {"no input", {{"Vantor.ini", ini}}, {}, 2, "変換するファイルが指定されていません"},
      {"an input of quotes and spaces",
       {{"Vantor.ini", ini}},
       {" \"\" "},
       2,
       "変換するファイルが指定されていません"},
      // Paths.
      {"a path with spaces, given as several arguments",
       {{"Vantor.ini", ini}, {"my data/field 1.csv", "P1,1,2,3,3101,R"}},
       {"my", "data/field", "1.csv"},
       0,
       "",
       {{"my data/field 1.Xyz", Crlf(kPoint)}}},
      {"a quoted path with spaces",
       {{"Vantor.ini", ini}, {"my data/field 1.csv", "P1,1,2,3,3101,R"}},
       {"\"my data/field 1.csv\""},
       0,
       "",
       {{"my data/field 1.Xyz", Crlf(kPoint)}}},
      {"a path with double quotes inside",
       {{"Vantor.ini", ini}, {"say \"hi\".csv", "P1,1,2,3,3101,R"}},
       {"say \"hi\".csv"},
       0,
       "",
       {{"say \"hi\".Xyz", Crlf(kPoint)}}},
      {"a Japanese path",
       {{"Vantor.ini", ini}, {"現場/測点データ.csv", "P1,1,2,3,3101,R"}},
       {"現場/測点データ.csv"},
       0,
       "",
       {{"現場/測点データ.Xyz", Crlf(kPoint)}}},
      {"a Japanese point file path",
       {{"Vantor.ini", ini}, {"現場/測点.Xyz", Crlf(kPoint)}},
       {"現場\\測点.Xyz"},
       0,
       "",
       {{"現場/測点.csv", "P1,1,2,3,3101,R\r\n"}}},
      {"a file name with a trailing dot",
       {{"Vantor.ini", ini}, {"field.csv.", "P1,1,2,3,3101,R"}},
       {"field.csv."},
       0,
       "",
       {{"field.csv.Xyz", Crlf(kPoint)}}},
      {"a folder name with trailing dots",
       {{"Vantor.ini", ini}, {"data../a.csv", "P1,1,2,3,3101,R"}},
       {"data../a.csv"},
       0,
       "",
       {{"data../a.Xyz", Crlf(kPoint)}}},
      {"a missing file in a Japanese folder",
       {{"Vantor.ini", ini}},
       {"無い/a.csv"},
       1,
       "無い/a.csv: 開けません: ファイルまたはフォルダーがありません"},
  };
  // The row-limit cases make this list slow, because each one writes and converts tens of
  // thousands of lines.
  RunCases("Vantor", cases);
}

std::string ZIni(const ZobrinSettings& settings) { return FormatZobrinSettings(settings); }

// Zobrin.ini of the quiet standalone settings changed by `change`.
template <typename Change>
std::string ZIniWith(Change change) {
  // The Zobrin settings cases start from QuietZobrinSettings(1), the same base as ini in the
  // Zobrin test, so only the changed field differs.
  ZobrinSettings settings = QuietZobrinSettings(1);
  change(&settings);
  return ZIni(settings);
}

// The lines of the quiet Zobrin.ini, the first `count` of them, then `more`.
std::string ZIniLines(int32_t count, std::string_view more = "") {
  const std::string ini = ZIni(QuietZobrinSettings(1));
  const std::vector<std::string_view> lines = SplitLines(ini);
  std::string out;
  for (int32_t i = 0; i < count; ++i) out += Crlf(lines[static_cast<size_t>(i)]);
  return out + std::string(more);
}

// `rows` point lines, every tenth row starting a polyline run of code 3101..3901 (`runs`
// counts them), and Zobrin's text for them.
std::pair<std::string, std::string> ZobrinRows(int rows, int* runs) {
  std::pair<std::string, std::string> files;
  *runs = 0;
  bool in_run = false;
  for (int i = 1; i <= rows; ++i) {
    // Rows 10, 20, 30 and so on are outside any run, so each block of ten has rows 1–9 in one run.
    const bool run = i % 10 != 0;
    // i/10 picks the block, and % 9 cycles the second digit. For example, rows 1–9 get 3101, rows
    // 11–19 get 3201, and rows 91–99 wrap back to 3101. Rows outside a run get 0100.
    const std::string code = run ? "3" + std::to_string(1 + (i / 10) % 9) + "01" : "0100";
    const std::string line = PointLine("P" + std::to_string(i), "1", "2", "3", code, "R");
    // A run is closed with EOL before the next row if that row is outside the run or starts a new
    // block.
    if (in_run && (!run || i % 10 == 1)) files.second += "EOL\r\n";
    if (run && (!in_run || i % 10 == 1)) {
      // Only runs whose code begins "31" open with "SOL 5". The others open with a plain "SOL".
      files.second += code.substr(0, 2) == "31" ? "SOL 5\r\n" : "SOL\r\n";
      ++*runs;
    }
    in_run = run;
    files.first += Crlf(line);
    files.second += Crlf(line);
  }
  // Closes a run still open after the last row. With 29000 rows the last row is a multiple of 10,
  // so in_run is false by then.
  if (in_run) files.second += "EOL\r\n";
  return files;
}

TEST(BadInputTest, Zobrin) {
  const std::string ini = ZIni(QuietZobrinSettings(1));
  // The plain settings are used where lines must pass through unchanged, with no SOL or EOL added.
  const std::string plain_ini = ZIni(QuietZobrinSettings(0));  // no polylines
  const std::string bad = "\x80\xA0\xFD\xFE\xFF";
  const std::string line = PointLine("P1", "1.5", "2.5", "3.5", "0101", "REMARK1234567890ABCD");
  const std::string run_line = PointLine("P1", "1", "2", "3", "3101", "R");
  std::string at_limit;
  std::string over_limit;
  // Code 0100 starts no run, so the 32766-row output is the input byte for byte.
  for (int i = 1; i <= 32767; ++i) {
    const std::string row = Crlf(PointLine("P" + std::to_string(i), "1", "2", "3", "0100", "R"));
    if (i <= 32766) at_limit += row;
    over_limit += row;
  }
  int runs = 0;
  const auto [run_rows, run_text] = ZobrinRows(29000, &runs);
  // 29000 rows give 2900 runs, each adding one SOL and one EOL line: 29000 + 2 × 2900 = 34800
  // lines, over the 32766 limit. With plain_ini the same rows succeed.
  const std::string need_lines = std::to_string(29000 + 2 * runs);

  // Unlike Vantor, Zobrin copies point lines through as they are, including the 115- and 117-byte
  // ones and the 4 MiB line. An empty point file succeeds and writes an empty .txt. A 76-byte line
  // fails because its empty code has no line type.
  const std::vector<BadInputCase> cases = {
      {"binary point file",
       {{"Zobrin.ini", ini}, {"b.Xyz", BinaryBytes()}},
       {"b.Xyz"},
       1,
       "b.Xyz: 1 行目: 座標ファイル（.Xyz、1 行 116 バイトの固定幅）ではなく、"},
      {"one huge line",
       {{"Zobrin.ini", plain_ini}, {"h.Xyz", line + std::string(4 << 20, 'x')}},
       {"h.Xyz"},
       0,
       "",
       {{"h.txt", Crlf(line + std::string(4 << 20, 'x'))}}},
      {"an empty point file",
       {{"Zobrin.ini", ini}, {"e.Xyz", ""}},
       {"e.Xyz"},
       0,
       "",
       {{"e.txt", ""}}},
      {"point line of 0 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", "\r\n"}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: X が数値ではありません"},
      {"point line of 1 byte",
       {{"Zobrin.ini", ini}, {"l.Xyz", "P\r\n"}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: X が数値ではありません"},
      {"point line of 57 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 57))}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: Z が数値ではありません"},
      {"point line of 76 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 76))}},
       {"l.Xyz"},
       1,
       "l.Xyz: 1 行目: 点種 \"\" が結線番号（先頭 2 文字の数字）で始まっていません"},
      {"point line of 115 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", Crlf(line.substr(0, 115))}},
       {"l.Xyz"},
       0,
       "",
       {{"l.txt", Crlf(line.substr(0, 115))}}},
      {"point line of 116 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", Crlf(line)}},
       {"l.Xyz"},
       0,
       "",
       {{"l.txt", Crlf(line)}}},
      {"point line of 117 bytes",
       {{"Zobrin.ini", ini}, {"l.Xyz", Crlf(line + "Z")}},
       {"l.Xyz"},
       0,
       "",
       {{"l.txt", Crlf(line + "Z")}}},
      // Bytes that are not code page 932 pass through in the texts; numbers and a code
      // without a line type refuse them.
      {"odd bytes in the name, code and remark",
       {{"Zobrin.ini", plain_ini},
        {"o.Xyz", Crlf(PointLine("N" + bad, "1", "2", "3", "01" + bad, "R" + bad))}},
       {"o.Xyz"},
       0,
       "",
       {{"o.txt", Crlf(PointLine("N" + bad, "1", "2", "3", "01" + bad, "R" + bad))}}},
      {"odd bytes in X",
       {{"Zobrin.ini", ini}, {"o.Xyz", Crlf(PointLine("N", "1" + bad, "2", "3", "01", "R"))}},
       {"o.Xyz"},
       1,
       "o.Xyz: 1 行目: X が数値ではありません"},
      {"odd bytes in Y",
       {{"Zobrin.ini", ini}, {"o.Xyz", Crlf(PointLine("N", "1", bad + "2", "3", "01", "R"))}},
       {"o.Xyz"},
       1,
       "o.Xyz: 1 行目: Y が数値ではありません"},
      {"odd bytes in Z",
       {{"Zobrin.ini", ini}, {"o.Xyz", Crlf(PointLine("N", "1", "2", "3" + bad, "01", "R"))}},
       {"o.Xyz"},
       1,
       "o.Xyz: 1 行目: Z が数値ではありません"},
      {"odd bytes at the start of the code",
       {{"Zobrin.ini", ini}, {"o.Xyz", Crlf(PointLine("N", "1", "2", "3", bad, "R"))}},
       {"o.Xyz"},
       1,
       "o.Xyz: 1 行目: 点種"},
      // The 16-bit row limit, for the rows and for the output lines.
      {"32766 point lines",
       {{"Zobrin.ini", ini}, {"r.Xyz", at_limit}},
       {"r.Xyz"},
       0,
       "",
       {{"r.txt", at_limit}}},
      {"32767 point lines",
       {{"Zobrin.ini", ini}, {"r.Xyz", over_limit}},
       {"r.Xyz"},
       1,
       "r.Xyz: 行が32767行あります。一度に変換できるのは32766行までです。ファイルを分けてください"},
      {"polylines needing more than 32766 lines",
       {{"Zobrin.ini", ini}, {"r.Xyz", run_rows}},
       {"r.Xyz"},
       1,
       "出力が " + need_lines + " 行になります。書けるのは 32766 行までです"},
      {"the same rows without polylines",
       {{"Zobrin.ini", plain_ini}, {"r.Xyz", run_rows}},
       {"r.Xyz"},
       0,
       "",
       {{"r.txt", run_rows}}},
      // Settings that are missing, empty or out of range.
      {"no Zobrin.ini",
       {{"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: ファイルが見つかりません"},
      {"an empty Zobrin.ini",
       {{"Zobrin.ini", ""}, {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: ファイルが 0 行で終わっています"},
      {"Zobrin.ini of 100 lines",
       {{"Zobrin.ini", ZIniLines(100)}, {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: ファイルが 100 行で終わっています"},
      {"Zobrin.ini without positions",
       {{"Zobrin.ini", ZIniLines(113)}, {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "ウィンドウ位置の 1 番目（8 個中）の前でファイルが終わっています"},
      {"a position beyond 16 bits",
       {{"Zobrin.ini", ZIniLines(113, "0,0,0,0,0,0,0,32768\r\n")}, {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "ウィンドウ位置の 8 番目（8 個中）\"32768\" が -32768～32767 の整数ではありません"},
      {"a position below 16 bits",
       {{"Zobrin.ini", ZIniLines(113, "-32769,0,0,0,0,0,0,0\r\n")}, {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "ウィンドウ位置の 1 番目（8 個中）\"-32769\" が -32768～32767 の整数ではありません"},
      {"an empty PfoxMode",
       {{"Zobrin.ini", ZIniLines(7, "PfOX=\r\n") + ZIniLines(114).substr(ZIniLines(8).size())},
        {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: 8 行目: PfOX連携モード \"\" が -32768～32767 の整数ではありません"},
      {"PfoxMode beyond 16 bits",
       {{"Zobrin.ini", ZIniLines(7, "PfOX=65536\r\n") + ZIniLines(114).substr(ZIniLines(8).size())},
        {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: 8 行目: PfOX連携モード \"65536\" が -32768～32767 の整数ではありません"},
      {"PfoxMode 7",
       {{"Zobrin.ini", ZIniWith([](ZobrinSettings* s) { s->pfox_mode = 7; })},
        {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       2,
       "Zobrin.ini: PfOX連携モード 7 は 0、1、2、3 のどれでもありません"},
      {"an empty MessageSwitch (the output is written, the run fails)",
       {{"Zobrin.ini", ZIniWith([](ZobrinSettings* s) { s->message_switch = ""; })},
        {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       1,
       "Zobrin.ini: 7 行目: 作業中のメッセージ \"\" が数値ではありません（出力は書き込み済みです）",
       {{"p.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"an empty layer of a line type",
       {{"Zobrin.ini", ZIniWith([](ZobrinSettings* s) { s->line_type_layers[31] = ""; })},
        {"p.Xyz", Crlf(run_line)}},
       {"p.Xyz"},
       0,
       "",
       {{"p.txt", "SOL\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"link mode with an empty JwCadPath",
       {{"Zobrin.ini", ZIni(QuietZobrinSettings(3, "", "IN.TXT"))}, {"IN.TXT", Crlf(run_line)}},
       {},
       1,
       "Zobrin.ini: 5 行目: JW-CADのパス名が空です"},
      {"link mode with an empty LinkFilePath",
       {{"Zobrin.ini", ZIni(QuietZobrinSettings(3, "jw", ""))}},
       {},
       2,
       "Zobrin.ini の PfOX連携ファイルのパスが空です"},
      {"link mode with a LinkFilePath that is not code page 932",
       {{"Zobrin.ini", ZIniWith([](ZobrinSettings* s) {
           s->pfox_mode = 3;
           s->jw_cad_path = "jw";
           s->link_file_path = "IN\x80.TXT";
         })}},
       {},
       2,
       "Zobrin.ini: 113 行目: PfOX連携ファイルのパス はパスとして使えません"},
      {"link mode with a missing link file",
       {{"Zobrin.ini", ZIni(QuietZobrinSettings(3, ".", "IN.TXT"))}},
       {},
       1,
       "IN.TXT: 開けません: ファイルまたはフォルダーがありません"},
      {"no input", {{"Zobrin.ini", ini}}, {}, 2, "変換する座標ファイルが指定されていません"},
      {"an input of quotes and spaces",
       {{"Zobrin.ini", ini}},
       {" \"\" "},
       2,
       "変換する座標ファイルが指定されていません"},
      // Paths.
      {"a path with spaces, given as several arguments",
       {{"Zobrin.ini", ini}, {"my data/field 1.Xyz", Crlf(run_line)}},
       {"my", "data/field", "1.Xyz"},
       0,
       "",
       {{"my data/field 1.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"a quoted path with spaces",
       {{"Zobrin.ini", ini}, {"my data/field 1.Xyz", Crlf(run_line)}},
       {"\"my data/field 1.Xyz\""},
       0,
       "",
       {{"my data/field 1.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"a path with double quotes inside",
       {{"Zobrin.ini", ini}, {"say \"hi\".Xyz", Crlf(run_line)}},
       {"say \"hi\".Xyz"},
       0,
       "",
       {{"say \"hi\".txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"a Japanese path with backslashes",
       {{"Zobrin.ini", ini}, {"現場/測点.Xyz", Crlf(run_line)}},
       {"現場\\測点.Xyz"},
       0,
       "",
       {{"現場/測点.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"a file name with a trailing dot",
       {{"Zobrin.ini", ini}, {"field.Xyz.", Crlf(run_line)}},
       {"field.Xyz."},
       0,
       "",
       {{"field.Xyz.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"a folder name with trailing dots",
       {{"Zobrin.ini", ini}, {"data../a.Xyz", Crlf(run_line)}},
       {"data../a.Xyz"},
       0,
       "",
       {{"data../a.txt", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
      {"link mode with Japanese paths and spaces",
       {{"Zobrin.ini", ZIni(QuietZobrinSettings(3, "図面 フォルダ", "連携 データ/IN.TXT"))},
        {"図面 フォルダ/.keep", ""},
        {"連携 データ/IN.TXT", Crlf(run_line)}},
       {},
       0,
       "",
       {{"連携 データ/IN.TXT", "SOL 5\r\n" + Crlf(run_line) + "EOL\r\n"}}},
  };
  // Zobrin's list also contains the 29000- and 32767-row inputs, which are built once above and
  // shared by several cases.
  RunCases("Zobrin", cases);
}

}  // namespace
}  // namespace survey::testing
