// A full disk while the programs write: each write fails with its reason, the earlier file
// stays byte for byte and no temporary file is left. Runs as root on a small tmpfs that the
// test mounts and fills; skipped elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "common/text_output.h"
#include "reliability_support.h"
#include "support/outside_files_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;

// Folder of sample outside files; the tests that use it copy each one onto the mounted disk before
// reading it back through the program's own readers.
const fs::path kOutsideFixtures = fs::path(SURVEY_TEST_DATA_DIR) / "outside";
// Reason text every failure on a full disk must carry; checked with find, so it may stand anywhere
// in the reason.
constexpr std::string_view kNoSpace = "ディスクの空きがありません";

// Each test gets its own small tmpfs at <temp>/disk and skips when it cannot be mounted. The order
// is: write the files, then FillDisk, then the action, then ExpectNothingChanged.
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mount_ = std::make_unique<TmpfsMount>(disk(), 64);
    if (!mount_->ok()) GTEST_SKIP() << mount_->error();
  }
  // Drops the mount at the end of each test, before the temporary folder that holds it is removed.
  void TearDown() override { mount_.reset(); }

  fs::path disk() const { return dir_.path() / "disk"; }
  // Takes the name's bytes as UTF-8 through u8string, so a Japanese file name gives the same path
  // bytes whatever the locale; the result is the full path on the disk as UTF-8 bytes.
  std::string File(std::string_view name) const {
    const std::u8string u8(name.begin(), name.end());
    const std::u8string path = (disk() / fs::path(u8)).u8string();
    return std::string(path.begin(), path.end());
  }

  // Fills the disk; what it then holds must stay as it is.
  void FillDisk() {
    // The snapshot is taken after filling, so the filler file is part of what must stay unchanged.
    ASSERT_TRUE(mount_->Fill()) << mount_->error();
    before_ = Snapshot(disk());
  }
  void ExpectNothingChanged() {
    EXPECT_EQ(Snapshot(disk()), before_);
    // A write that failed midway must not leave a temporary file beside its target.
    EXPECT_EQ(TemporaryFiles(disk()), std::vector<std::string>{});
  }

  TempDir dir_;
  std::unique_ptr<TmpfsMount> mount_;
  std::map<std::string, std::string> before_;
};

TEST_F(FullDiskTest, VantorKeepsTheEarlierOutputAndTheSource) {
  const std::string program = BuiltProgram("Vantor");
  if (program.empty()) GTEST_SKIP() << "Vantor is not built";
  struct Case {
    std::string source;
    std::string source_bytes;
    std::string output;
  };
  // One case for each direction of conversion: csv to Xyz and Xyz to csv.
  const Case cases[] = {
      {"field.csv", Sj("杭1,1,2,3,3101,備考") + "\r\n", "field.Xyz"},
      {"points.Xyz", PointLine("P1", "1", "2", "3", "3101", Sj("備考")) + "\r\n", "points.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The source would be deleted after a successful run.
    VantorSettings settings = QuietVantorSettings();
    // With this switch a successful run would delete the source, so an unchanged snapshot also
    // shows that the source was kept.
    settings.delete_switch = "1";
    ASSERT_TRUE(SaveVantorSettings(File("Vantor.ini"), settings).ok());
    WriteBytes(File(c.source), c.source_bytes);
    // An earlier output the run would replace; the full disk must leave it byte for byte.
    WriteBytes(File(c.output), "the earlier output\r\n");
    FillDisk();

    const ProgramResult result = RunWithoutDisplay(program, {c.source}, disk());
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_FALSE(result.timed_out);
    // The disk is full before the copy of the earlier output (c.output + ".bak") is made.
    EXPECT_TRUE(result.err.starts_with("Vantor: " + c.output)) << result.err;
    EXPECT_NE(result.err.find(kNoSpace), std::string::npos) << result.err;
    EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
    ExpectNothingChanged();
    // Frees the disk so the next case can write its settings and source; that case fills the disk
    // again and takes a new snapshot.
    fs::remove(disk() / "filler");
  }
}

TEST_F(FullDiskTest, SavingVantorIniKeepsTheEarlierFile) {
  ASSERT_TRUE(SaveVantorSettings(File("Vantor.ini"), QuietVantorSettings()).ok());
  FillDisk();
  VantorSettings changed = QuietVantorSettings();
  changed.naming_mode = "2";
  changed.window_positions.settings_left = -1;
  const Status status = SaveVantorSettings(File("Vantor.ini"), changed);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("Vantor.ini"), std::string::npos) << status.reason();
  EXPECT_NE(status.reason().find(kNoSpace), std::string::npos) << status.reason();
  ExpectNothingChanged();
}

TEST_F(FullDiskTest, WritingEachOutsideFileKeepsTheEarlierFile) {
  for (const std::string_view name : {kJwfFileName, kUtilConfigFileName, kInputBatchFileName}) {
    WriteBytes(File(name), ReadBytes(kOutsideFixtures / name));
  }
  const std::string folder = disk().string();
  JwfLines jwf;
  LayerNameValues names;
  // Each outside file is read before the disk is filled, so the line structures hold the earlier
  // contents that the writes below start from.
  ASSERT_TRUE(ReadLayerNames(folder, "0", &jwf, &names).status.ok());
  CfgLines cfg;
  UtilConfigValues values;
  std::string link;
  ASSERT_TRUE(ReadUtilConfig(folder, &cfg, &values, &link).status.ok());
  BatchLines batch;
  ASSERT_TRUE(ReadInputBatch(folder, &batch).ok());
  FillDisk();

  names.layer_group_name = "changed";
  // Changed values, so that each write has new bytes to put on the full disk.
  values[CfgKey::kPointLayerNo] = "7";
  // All three writes run on the full disk before any check. The batch argument is 0 when the batch
  // already has a converter line and 3 when it has none.
  const Status results[] = {
      WriteLayerNames(folder, "0", names, &jwf),
      WriteUtilConfig(folder, values, &cfg),
      WriteInputBatch(folder, batch.has_converter_line ? 0 : 3, &batch),
  };
  const std::string_view files[] = {kJwfFileName, kUtilConfigFileName, kInputBatchFileName};
  // Each reason must name its own file as well as the lack of space.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_FALSE(results[i].ok());
    EXPECT_NE(results[i].reason().find(files[i]), std::string::npos) << results[i].reason();
    EXPECT_NE(results[i].reason().find(kNoSpace), std::string::npos) << results[i].reason();
  }
  ExpectNothingChanged();
}

// Two point rows, used as the source in both Zobrin tests.
const std::string kRun = PointLine("P1", "1", "2", "3", "3101", "R") + "\r\n" +
                         PointLine("P2", "4", "5", "6", "3101", "R") + "\r\n";

TEST_F(FullDiskTest, ZobrinKeepsTheEarlierOutput) {
  const std::string program = BuiltProgram("Zobrin");
  if (program.empty()) GTEST_SKIP() << "Zobrin is not built";
  ASSERT_TRUE(SaveZobrinSettings(File("Zobrin.ini"), QuietZobrinSettings(1)).ok());
  WriteBytes(File("points.Xyz"), kRun);
  WriteBytes(File("points.txt"), "the earlier output\r\n");
  FillDisk();
  const ProgramResult result = RunWithoutDisplay(program, {"points.Xyz"}, disk());
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_FALSE(result.timed_out);
  // Matches a reason about points.txt and also one about its copy, since "points.txt.bak" begins
  // with the same text.
  EXPECT_TRUE(result.err.starts_with("Zobrin: points.txt")) << result.err;  // or its .bak
  EXPECT_NE(result.err.find(kNoSpace), std::string::npos) << result.err;
  EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
  ExpectNothingChanged();
}

// Link mode: SU_temp.txt cannot be written in a full JW-CAD folder, or the copy over a link
// file on a full disk fails; either way the link file stays and SU_temp.txt is gone.
TEST_F(FullDiskTest, ZobrinLinkModeKeepsTheLinkFile) {
  const std::string program = BuiltProgram("Zobrin");
  if (program.empty()) GTEST_SKIP() << "Zobrin is not built";
  // A folder on the test's own file system, not on the tmpfs; it holds Zobrin.ini and is the run's
  // working folder.
  const fs::path elsewhere = dir_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  struct Case {
    std::string name;
    fs::path jw_cad;  // the JW-CAD folder, where SU_temp.txt is written
    fs::path link;    // the link file
  };
  // In the first case SU_temp.txt and the link file both fall on the full disk; in the second only
  // the link file does, and SU_temp.txt is written in elsewhere.
  const Case cases[] = {
      {"JW-CAD folder on the full disk", disk(), disk() / "IN.TXT"},
      {"link file on the full disk", elsewhere, disk() / "IN.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveZobrinSettings((elsewhere / "Zobrin.ini").string(),
                                   QuietZobrinSettings(3, c.jw_cad.string(), c.link.string()))
                    .ok());
    WriteBytes(c.link, kRun);
    FillDisk();
    // Shows that the second case leaves no SU_temp.txt in its JW-CAD folder after the failed copy.
    const auto elsewhere_before = Snapshot(elsewhere);
    const ProgramResult result = RunWithoutDisplay(program, {}, elsewhere);
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_FALSE(result.timed_out);
    EXPECT_NE(result.err.find(kNoSpace), std::string::npos) << result.err;
    EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
    ExpectNothingChanged();
    EXPECT_EQ(Snapshot(elsewhere), elsewhere_before);
    // The next case writes the link file again, so the disk is emptied of the filler first.
    fs::remove(disk() / "filler");
  }
}

TEST_F(FullDiskTest, SavingZobrinIniKeepsTheEarlierFile) {
  ASSERT_TRUE(SaveZobrinSettings(File("Zobrin.ini"), QuietZobrinSettings(1)).ok());
  FillDisk();
  ZobrinSettings changed = QuietZobrinSettings(3, "/jw", "/link/IN.TXT");
  // A changed window position, so the save would write different bytes.
  changed.window_positions.chooser_top = -32768;
  const Status status = SaveZobrinSettings(File("Zobrin.ini"), changed);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("Zobrin.ini"), std::string::npos) << status.reason();
  EXPECT_NE(status.reason().find(kNoSpace), std::string::npos) << status.reason();
  ExpectNothingChanged();
}

// The settings dialog's Save and Cancel on a full disk: Save stops at its first step with the
// message, Cancel reports its failure; every file stays as it was.
TEST_F(FullDiskTest, SettingsEditorSaveAndCancelChangeNothing) {
  for (const std::string_view name : {kJwfFileName, kUtilConfigFileName, kInputBatchFileName}) {
    WriteBytes(File(name), ReadBytes(kOutsideFixtures / name));
  }
  // The settings point at the disk, so the editor reads and writes the outside files copied there.
  ZobrinSettings settings = QuietZobrinSettings(1, disk().string());
  settings.p_util_w_path = Sj(disk().string());
  settings.message_switch = "0";
  ASSERT_TRUE(SaveZobrinSettings(File("Zobrin.ini"), settings).ok());

  struct Message {
    std::string text;
    std::string detail;
  };
  // Records every message the editor shows, so the test can require exactly one after Save.
  struct Recorder : MessageSink {
    void ShowMessage(std::string_view text, std::string_view detail) override {
      shown.push_back({std::string(text), std::string(detail)});
    }
    std::vector<Message> shown;
  } messages;
  StringOutput errors;
  // Collects the text that the editor writes on a failure; Cancel's failure is checked in it.
  SettingsEditor editor(&messages, "Kestrano", File("Zobrin.ini"), &errors);
  ASSERT_TRUE(editor.Open().ok());
  // These changes are made before the disk is filled, so Save has new values to write.
  editor.LayerGroupNameChanged("changed");
  editor.PfoxOptionChosen(3);
  // Flips whatever the view shows, so this is a change whichever state the fixture file holds.
  editor.RealPointBoxTicked(!editor.view().jitten_sw);
  FillDisk();

  // Save fails at its first step, which writes the layer-name file; that is why the reason names
  // kJwfFileName and the dialog stays open.
  const Status saved = editor.Save(1440, 1440);
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.reason().find(kJwfFileName), std::string::npos) << saved.reason();
  EXPECT_NE(saved.reason().find(kNoSpace), std::string::npos) << saved.reason();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kSettingsSaveFailedMessage);
  EXPECT_EQ(messages.shown[0].detail, saved.reason());
  EXPECT_TRUE(editor.is_open());
  ExpectNothingChanged();

  // Cancel also fails on the full disk, reports it both in its status and in the errors output,
  // and leaves every file as it was.
  const Status cancelled = editor.Cancel(720, 720);
  EXPECT_FALSE(cancelled.ok());
  EXPECT_NE(cancelled.reason().find(kNoSpace), std::string::npos) << cancelled.reason();
  EXPECT_NE(errors.str().find(kNoSpace), std::string::npos) << errors.str();
  ExpectNothingChanged();
}

}  // namespace
}  // namespace survey::testing
