// Tests of the conversion run: both directions, the end-of-run table, the failure
// path and the naming messages, with a sink that records the messages.
#include "vantor/vantor_run.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/paths.h"
#include "support/test_files.h"
#include "vantor/menu_naming.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

// A small field CSV with Japanese names and remarks, and its point file.
std::string SampleCsv() {
  // Two rows: a full one, and one with an empty name, values with a fourth decimal, and a remark
  // of two asterisks around spaces.
  return CrLfLines({
      Sj("杭1,-12.345,23.456,1.5,3101,コンクリート杭"),
      Sj(",2.0625,2.1875,-0.4,3101,*        *"),
  });
}
std::string SamplePoints() {
  return CrLfLines({
      Cat({Sj("杭1"), Spaces(13), Spaces(13), "-12.345", Spaces(14), "23.456", Spaces(17), "1.5",
           "3101", Spaces(16), Sj("コンクリート杭"), Spaces(6)}),
      Cat({"2", Spaces(15), Spaces(15), "2.062", Spaces(15), "2.188", Spaces(16), "-0.4", "3101",
           Spaces(16), Spaces(20)}),
  });
}
// The CSV that SamplePoints() converts back into with columns 1 to 6.
std::string SampleCsvBack() {
  // The padding is dropped. The row-number name and the rounded values stay as they were written.
  // The blank remark comes back as an empty last field.
  return CrLfLines({
      Sj("杭1,-12.345,23.456,1.5,3101,コンクリート杭"),
      "2,2.062,2.188,-0.4,3101,",
  });
}

// The folder of the user's trash that the runs of a test use: $XDG_DATA_HOME/Trash. Linux
// tests point XDG_DATA_HOME into their own folder; under wine the test run sets it (wine's
// Recycle Bin is that trash), and the Unix path is reached through drive Z:.
std::filesystem::path TrashFolder() {
  // When the variable is unset, an empty path is returned, and the trash test skips itself instead
  // of guessing a location.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home == nullptr) return {};
#ifdef _WIN32
  // Under Windows the Unix path from the environment is reached by putting "Z:" in front of it.
  return std::filesystem::path(std::string("Z:") + data_home) / "Trash";
#else
  return std::filesystem::path(data_home) / "Trash";
#endif
}

// Each test gets a fresh folder, the quiet settings and a sink that records every message. Run
// converts one file of that folder with settings_, so a test changes settings_ before calling it.
class VantorRunTest : public ::testing::Test {
 protected:
  // This runs after the members are built, so data_home_ already exists. It is set with overwrite
  // before any run, so every trash move in this fixture lands in the test's own folder.
  VantorRunTest() {
#ifndef _WIN32
    // A source "deleted" by a run goes to this test's own trash, not the user's.
    ::setenv("XDG_DATA_HOME", data_home_.path().c_str(), 1);
#endif
  }

#ifndef _WIN32
  TempDir data_home_;
#endif
  std::string Path(std::string_view name) const { return dir_.File(name); }
  // The expected lists are written in byte order, with uppercase before lowercase, so "data.Xyz"
  // is listed before "data.csv".
  std::vector<std::string> Files() const { return ListFolder(dir_.path()); }
  RunOutcome Run(std::string_view name) { return RunConversion(settings_, Path(name), &sink_); }

  TempDir dir_;
  // With these defaults a successful run shows nothing and keeps the source, as the first test
  // checks.
  VantorSettings settings_ = QuietSettings();
  RecordingSink sink_;
};

// The output takes the source's stem with ".Xyz", byte for byte, and the CSV stays beside it.
TEST_F(VantorRunTest, CsvBecomesTheExactPointFile) {
  WriteBytes(Path("data.csv"), SampleCsv());
  const RunOutcome outcome = Run("data.csv");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.reason;
  EXPECT_EQ(outcome.output_path, Path("data.Xyz"));
  EXPECT_EQ(ReadBytes(Path("data.Xyz")), SamplePoints());
  EXPECT_EQ(Files(), (std::vector<std::string>{"data.Xyz", "data.csv"}));
  EXPECT_TRUE(sink_.shown.empty());
}

// csv_extension names the output only in the point-file-to-CSV direction; here it gives
// "survey1.txt".
TEST_F(VantorRunTest, PointFileBecomesTheCsvOfTheExtensionSetting) {
  settings_.csv_extension = ".txt";
  WriteBytes(Path("survey1.Xyz"), SamplePoints());
  const RunOutcome outcome = Run("survey1.Xyz");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.reason;
  EXPECT_EQ(outcome.output_path, Path("survey1.txt"));
  EXPECT_EQ(ReadBytes(Path("survey1.txt")), SampleCsvBack());
  EXPECT_EQ(Files(), (std::vector<std::string>{"survey1.Xyz", "survey1.txt"}));
}

// Only ".xyz" in any letter case is read as a point file and gives ".csv" under the default
// extension. Any other extension, including ".txt" and none at all, is read as CSV and gives
// ".Xyz".
TEST_F(VantorRunTest, TheExtensionChoosesTheDirection) {
  struct Case {
    std::string source;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"a.CSV", "a.Xyz"}, {"b.txt", "b.Xyz"}, {"c", "c.Xyz"},
      {"d.xyz", "d.csv"}, {"e.XYZ", "e.csv"}, {"f.xYz", "f.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The direction of each case is taken from its expected output, which picks both the sample to
    // write and the bytes to expect.
    const bool to_csv = c.output.ends_with(".csv");
    WriteBytes(Path(c.source), to_csv ? SamplePoints() : SampleCsv());
    const RunOutcome outcome = Run(c.source);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.reason;
    EXPECT_EQ(ReadBytes(Path(c.output)), to_csv ? SampleCsvBack() : SamplePoints());
  }
}

// Only the exact texts act. The success message appears only with message switch "0", and its text
// says whether the source was deleted. The source is deleted only with delete switch "1" and a
// message switch of "0" or "1". "x" or "" there stops the deletion, as does " 1" or "2" for
// deletion.
TEST_F(VantorRunTest, EndOfRunTable) {
  const std::string ok(kSuccessMessage);
  const std::string deleted(kSuccessTrashedMessage);
  struct Case {
    std::string message_switch;
    std::string delete_switch;
    bool source_deleted;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"0", "0", false, {ok}}, {"0", "1", true, {deleted}}, {"0", "2", false, {}},
      {"0", "", false, {}},    {"1", "1", true, {}},        {"1", "0", false, {}},
      {"1", " 1", false, {}},  {"x", "1", false, {}},       {"", "0", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("MessageSwitch \"" + c.message_switch + "\", DeleteSwitch \"" + c.delete_switch +
                 "\"");
    // Each case has its own folder, settings and sink, so a source deleted by one case cannot
    // affect the next.
    const TempDir dir;
    const std::string source = dir.File("data.csv");
    WriteBytes(source, SampleCsv());
    VantorSettings settings = QuietSettings();
    settings.message_switch = c.message_switch;
    settings.delete_switch = c.delete_switch;
    RecordingSink sink;
    const RunOutcome outcome = RunConversion(settings, source, &sink);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.reason;
    EXPECT_EQ(ReadBytes(dir.File("data.Xyz")), SamplePoints());
    EXPECT_EQ(std::filesystem::exists(ToFsPath(source)), !c.source_deleted);
    EXPECT_EQ(sink.texts(), c.shown);
  }
}

// With the switches at "0" and "1", the point file is deleted just like a CSV source, and the
// message is the trashed variant.
TEST_F(VantorRunTest, ReverseConversionAlsoDeletesTheSource) {
  settings_.message_switch = "0";
  settings_.delete_switch = "1";
  WriteBytes(Path("a.Xyz"), SamplePoints());
  ASSERT_EQ(Run("a.Xyz").exit_code, 0);
  EXPECT_EQ(Files(), std::vector<std::string>{"a.csv"});
  EXPECT_EQ(sink_.texts(), std::vector<std::string>{std::string(kSuccessTrashedMessage)});
}

// "消去する" moves the source to the trash, from where it can be restored: the file and a
// record of where it came from are there, and the message says where it went. A second
// source of the same name does not replace the first one there.
TEST_F(VantorRunTest, TheDeletedSourceGoesToTheTrash) {
  // Under wine the Recycle Bin is this same folder, so the entries are checked in the same way on
  // both platforms.
  const std::filesystem::path trash = TrashFolder();
  if (trash.empty()) GTEST_SKIP() << "XDG_DATA_HOME is not set for this run";
  // What the runs put in the trash: the entries of this test's source, whose name no other
  // test uses (the trash is shared with every test, and tests run side by side).
  const auto added = [&trash](const char* folder, const std::vector<std::string>& before) {
    std::vector<std::string> now = ListFolder(trash / folder);
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    // rfind with position 0 is a prefix test: names that do not start with "trashed" are dropped.
    std::erase_if(added, [](const std::string& name) { return name.rfind("trashed", 0) != 0; });
    return added;
  };
  const std::vector<std::string> files_before = ListFolder(trash / "files");
  const std::vector<std::string> info_before = ListFolder(trash / "info");
  settings_.message_switch = "0";
  settings_.delete_switch = "1";
  WriteBytes(Path("trashed.csv"), SampleCsv());
  ASSERT_EQ(Run("trashed.csv").exit_code, 0);
  EXPECT_EQ(Files(), std::vector<std::string>{"trashed.Xyz"});
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, kSuccessTrashedMessage);
  // The detail must begin with the full source path followed by the word for the trash, and must
  // end with the phrase saying it was moved there.
  EXPECT_EQ(sink_.shown[0].detail.rfind("元ファイル " + Path("trashed.csv") + " はごみ箱", 0), 0u)
      << sink_.shown[0].detail;
  EXPECT_NE(sink_.shown[0].detail.find("に移しました。"), std::string::npos);

  std::vector<std::string> trashed = added("files", files_before);
  ASSERT_EQ(trashed.size(), 1u);
  EXPECT_EQ(ReadBytes(trash / "files" / trashed[0]), SampleCsv());
  // Every trashed file must have exactly one record of its origin in "info".
  ASSERT_EQ(added("info", info_before).size(), 1u);
#ifndef _WIN32
  // The first entry keeps its name on Linux. The name is not checked under Windows.
  EXPECT_EQ(trashed[0], "trashed.csv");
  const std::string record = ReadBytes(trash / "info" / "trashed.csv.trashinfo");
  // The record starts with its section header, then the canonical folder plus the file name, then
  // the deletion date. canonical is used because the temporary folder may be reached through a
  // symbolic link.
  EXPECT_EQ(record.rfind("[Trash Info]\nPath=" + std::filesystem::canonical(dir_.path()).string() +
                             "/trashed.csv\n"
                             "DeletionDate=",
                         0),
            0u)
      << record;
#endif

  // The same name again: both stay in the trash, each with its own bytes.
  WriteBytes(Path("trashed.csv"), SampleCsv() + SampleCsv());
  // The sink is cleared so the second run's message is not added to the first one's.
  sink_.shown.clear();
  ASSERT_EQ(Run("trashed.csv").exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(Path("trashed.csv"))));
  // Still compared with the listing from before both runs, so both entries are counted.
  trashed = added("files", files_before);
  ASSERT_EQ(trashed.size(), 2u);
  std::vector<std::string> contents;
  for (const std::string& name : trashed) contents.push_back(ReadBytes(trash / "files" / name));
  // The names the trash gives are not known, so the contents are sorted. SampleCsv() sorts first
  // because it is a prefix of its doubled copy.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{SampleCsv(), SampleCsv() + SampleCsv()}));
  EXPECT_EQ(added("info", info_before).size(), 2u);
}

// "x" in column 2 is not a number. The reason names the path, row 1 and column 2 (the X column).
TEST_F(VantorRunTest, FailureMessageOnlyWhenMessageSwitchIsExactlyZero) {
  WriteBytes(Path("bad.csv"), "P,x,2,3,c,r\r\n");
  // "00" and "" are not taken as "0", so they show nothing, just like "1".
  for (const std::string message_switch : {"0", "1", "00", ""}) {
    SCOPED_TRACE(message_switch);
    settings_.message_switch = message_switch;
    sink_.shown.clear();
    const RunOutcome outcome = Run("bad.csv");
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.reason, Path("bad.csv") + ": 1 行目 2 列目（X）: 「x」は数値ではありません");
    if (message_switch == "0") {
      EXPECT_EQ(sink_.shown,
                (std::vector<ShownMessage>{{std::string(kFailureMessage), outcome.reason}}));
    } else {
      EXPECT_TRUE(sink_.shown.empty());
    }
    // A failed run writes no output whatever the message switch holds.
    EXPECT_EQ(Files(), std::vector<std::string>{"bad.csv"});
  }
}

// Each case checks that a failure gives exit 1, an empty output_path and a reason containing the
// expected part, and leaves the folder exactly as it was.
TEST_F(VantorRunTest, FailuresLeaveNoOutput) {
  struct Case {
    std::string name;
    std::string source;
    std::string content;  // empty: no source file
    std::string reason_part;
  };
  const std::vector<Case> cases = {
      {"missing source", "missing.csv", "", "missing.csv"},
      {"empty source", "empty.csv", "", "empty.csv"},
      {"too few items", "short.csv", "P,1,2,3,c,r\r\nQ,1\r\n",
       "short.csv: 2 行目: 項目が2個あります。1行目の項目は6個です"},
      {"point file with a short line", "short.Xyz", "P1   1\r\n", "short.Xyz: 1 行目"},
      {"name with quote and comma", "q.Xyz",
       Cat({"A\",B", Spaces(12), Spaces(19), "1", Spaces(19), "2", Spaces(19), "3\r\n"}),
       "q.Xyz: 1 行目: "
       "点名「A\",B」は二重引用符（\"）とコンマの両方を含むため、CSVに書くと読み戻せません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    // An empty content means no file is written, except for the "empty source" case, which writes
    // a file of zero bytes. So a missing CSV and an empty CSV both fail.
    if (!c.content.empty() || c.name == "empty source") WriteBytes(dir.File(c.source), c.content);
    const std::vector<std::string> before = ListFolder(dir.path());
    const RunOutcome outcome = RunConversion(settings_, dir.File(c.source), &sink_);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.output_path, "");
    EXPECT_NE(outcome.reason.find(c.reason_part), std::string::npos) << outcome.reason;
    // The unchanged listing shows that no partial output, temporary file or .bak was left behind.
    EXPECT_EQ(ListFolder(dir.path()), before);
  }
}

// A run writes its output a block at a time: a failure in the last row of a source whose
// output fills many blocks still leaves the earlier output as it was, no .bak and no
// temporary file, in both directions.
TEST_F(VantorRunTest, AFailureInTheLastRowOfALargeSourceLeavesTheEarlierOutput) {
  const std::string csv_line = Sj("杭1,-12.345,23.456,1.5,3101,コンクリート杭") + "\r\n";
  // Taken as the first record with its line end, assuming 118 bytes like the second record: 116
  // characters plus CRLF.
  const std::string point_line = SamplePoints().substr(0, 118);
  struct Case {
    std::string source;
    std::string content;
    std::string output;
    std::string reason_part;
  };
  std::string csv;
  std::string points;
  // 3000 good rows, so the bad row appended afterwards is row 3001 in every case.
  for (int i = 0; i < 3000; ++i) {
    csv += csv_line;
    points += point_line;
  }
  // The third case has a final row of four items where the first row had six.
  const std::vector<Case> cases = {
      {"big.csv", csv + "P,1,2,x,c,r\r\n", "big.Xyz", "big.csv: 3001 行目 4 列目（Z）"},
      {"big.Xyz", points + "P1   1\r\n", "big.csv", "big.Xyz: 3001 行目"},
      {"tail.csv", csv + "P,1,2,3\r\n", "tail.Xyz", "tail.csv: 3001 行目: 項目が4個あります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const TempDir dir;
    WriteBytes(dir.File(c.source), c.content);
    // This is an earlier output. It must survive the failed run with its bytes and without a .bak
    // copy.
    WriteBytes(dir.File(c.output), "earlier\r\n");
    const std::vector<std::string> before = ListFolder(dir.path());
    const RunOutcome outcome = RunConversion(settings_, dir.File(c.source), &sink_);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.reason.find(c.reason_part), std::string::npos) << outcome.reason;
    EXPECT_EQ(ListFolder(dir.path()), before);
    EXPECT_EQ(ReadBytes(dir.File(c.output)), "earlier\r\n");
  }
}

// There is no menu file in the folder, so modes "1" and "2" report that it is missing. Modes "3"
// and "7" are rejected. The message is shown even with message switch "1" or "x", its detail is
// empty, and deletion is switched on yet the source stays.
TEST_F(VantorRunTest, NamingMessagesAreShownWhateverMessageSwitchHoldsAndNothingIsWritten) {
  struct Case {
    std::string message_switch;
    std::string naming_mode;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {"1", "1", kNoMenuFileMessage},
      {"0", "2", kNoMenuFileMessage},
      {"1", "3", kBadNamingModeMessage},
      {"x", "7", kBadNamingModeMessage},
  };
  WriteBytes(Path("data.csv"), SampleCsv());
  for (const Case& c : cases) {
    settings_.message_switch = c.message_switch;
    settings_.naming_mode = c.naming_mode;
    settings_.delete_switch = "1";
    sink_.shown.clear();
    const RunOutcome outcome = Run("data.csv");
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(sink_.shown, (std::vector<ShownMessage>{{std::string(c.message), ""}}));
    EXPECT_EQ(Files(), std::vector<std::string>{"data.csv"});
  }
}

TEST_F(VantorRunTest, NamedFromTheMenuFile) {
  settings_.naming_mode = "2";
  std::string menu;
  for (int n = 0; n <= 250; ++n) {
    menu += n == 12 ? "GM012  " + Sj("ＮＯ．１２　杭") + "\r\n" : "GM     other\r\n";
  }
  WriteBytes(Path("GM.DAT"), menu);
  WriteBytes(Path("GM012.DAT"), SampleCsv());
  const RunOutcome outcome = Run("GM012.DAT");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.reason;
  EXPECT_EQ(outcome.output_path, Path("012NO.12 杭.Xyz"));
  EXPECT_EQ(ReadBytes(ToFsPath(outcome.output_path)), SamplePoints());
}

TEST_F(VantorRunTest, AnExistingOutputIsReplacedAndKeptAsBak) {
  settings_.message_switch = "0";
  // This is longer than the new output, so any leftover bytes would show if the file were not
  // wholly replaced.
  const std::string earlier = "old contents, much longer than the new ones ...........\r\n";
  WriteBytes(Path("data.csv"), SampleCsv());
  WriteBytes(Path("data.Xyz"), earlier);
  const RunOutcome outcome = Run("data.csv");
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(ReadBytes(Path("data.Xyz")), SamplePoints());
  EXPECT_EQ(ReadBytes(Path("data.Xyz.bak")), earlier);
  EXPECT_EQ(Files(), (std::vector<std::string>{"data.Xyz", "data.Xyz.bak", "data.csv"}));
  const std::string note =
      "以前の " + Path("data.Xyz") + " は " + Path("data.Xyz.bak") + " に残しました。";
  // The warning about the rounded numbers of the sample comes first.
  const std::string rounded =
      Path("data.csv") +
      ": 小数第 4 位より下のある値を小数 3 桁に丸めました（5 ちょうどは偶数の"
      "側へ）（2 行目 \"X 2.0625 → 2.062\"、2 行目 \"Y 2.1875 → 2.188\"）";
  // The notes keep their order, rounding first and the .bak note second. The message detail joins
  // them with a newline.
  EXPECT_EQ(outcome.notes, (std::vector<std::string>{rounded, note}));
  EXPECT_EQ(sink_.shown,
            (std::vector<ShownMessage>{{std::string(kSuccessMessage), rounded + "\n" + note}}));
}

// An empty point file converts to an empty CSV with a success message, while an empty CSV source
// is a failure.
TEST_F(VantorRunTest, AnEmptyPointFileGivesAnEmptyCsv) {
  settings_.message_switch = "0";
  WriteBytes(Path("empty.Xyz"), "");
  ASSERT_EQ(Run("empty.Xyz").exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(Path("empty.csv"))));
  EXPECT_EQ(ReadBytes(Path("empty.csv")), "");
  EXPECT_EQ(sink_.texts(), std::vector<std::string>{std::string(kSuccessMessage)});
}

// The first pass rewrites the values: 12.30000 becomes 12.3 and -0.0001 rounds to 0. The spaces
// around " 1 " and the full-width spaces around 境界 are trimmed, and the empty name becomes row
// number 3. After that, each further pass reproduces the same bytes.
TEST_F(VantorRunTest, RoundTripIsStableAlsoForANameWithAComma) {
  const std::string csv = CrLfLines({
      Sj("\"杭,1\",12.30000,-0.0001,7,3101,\"備考,ａ\""),
      Sj("A\"B, 1 ,2,3,3101,　境界　"),
      Sj(",4,5,6,3201,*        *"),
  });
  WriteBytes(Path("r.csv"), csv);
  ASSERT_EQ(Run("r.csv").exit_code, 0);
  const std::string points1 = ReadBytes(Path("r.Xyz"));
  ASSERT_EQ(Run("r.Xyz").exit_code, 0);
  const std::string csv2 = ReadBytes(Path("r.csv"));
  EXPECT_EQ(csv2, CrLfLines({
                      Sj("\"杭,1\",12.3,0,7,3101,\"備考,ａ\""),
                      Sj("A\"B,1,2,3,3101,境界"),
                      "3,4,5,6,3201,",
                  }));
  ASSERT_EQ(Run("r.csv").exit_code, 0);
  EXPECT_EQ(ReadBytes(Path("r.Xyz")), points1);
  ASSERT_EQ(Run("r.Xyz").exit_code, 0);
  EXPECT_EQ(ReadBytes(Path("r.csv")), csv2);
}

#ifdef __linux__
// Makes a file impossible to delete, even for the superuser, while it lives.
class UndeletableFile {
 public:
  // ok_ records whether the immutable flag was set, so the destructor clears it only in that case.
  explicit UndeletableFile(const std::string& path) : path_(path) { ok_ = SetImmutable(true); }
  ~UndeletableFile() {
    if (ok_) SetImmutable(false);
  }
  bool ok() const { return ok_; }

 private:
  // Reads the inode flags, sets or clears FS_IMMUTABLE_FL, and writes them back. It returns false
  // if the open or either ioctl fails, for example on a file system without the flag.
  bool SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string path_;
  bool ok_ = false;
};

// Deleting the source fails after the output is written. The run exits 1 with the source path in
// its reason, and both files keep their bytes.
TEST_F(VantorRunTest, AFailedDeletionKeepsBothFilesAndFails) {
  WriteBytes(Path("data.csv"), SampleCsv());
  settings_.delete_switch = "1";
  for (const std::string message_switch : {"0", "1"}) {
    SCOPED_TRACE(message_switch);
    settings_.message_switch = message_switch;
    sink_.shown.clear();
    // Without this, the second pass would find the first pass's output and keep it as a .bak.
    std::filesystem::remove(ToFsPath(Path("data.Xyz")));
    // The lock lives only for one pass, and its destructor lifts the flag so the folder can be
    // removed. GTEST_SKIP ends the whole test, not just this pass.
    const UndeletableFile lock(Path("data.csv"));
    if (!lock.ok()) GTEST_SKIP() << "this system cannot make a file undeletable";
    const RunOutcome outcome = Run("data.csv");
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(outcome.reason.find(Path("data.csv")), std::string::npos) << outcome.reason;
    EXPECT_EQ(ReadBytes(Path("data.Xyz")), SamplePoints());
    EXPECT_EQ(ReadBytes(Path("data.csv")), SampleCsv());
    // As with the other failures, the failure message is shown only when the message switch is
    // exactly "0".
    if (message_switch == "0") {
      EXPECT_EQ(sink_.texts(), std::vector<std::string>{std::string(kFailureMessage)});
    } else {
      EXPECT_TRUE(sink_.shown.empty());
    }
  }
}
#endif

}  // namespace
}  // namespace survey::testing
