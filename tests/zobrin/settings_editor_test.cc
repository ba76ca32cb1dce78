// Tests of the settings editor: opening, the path change, the check boxes and options,
// Save and its failures, Cancel, the layer dialog and the folder chooser.
#include "zobrin/forms/settings_editor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>

#include <thread>
#endif

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/text_output.h"
#include "support/cp932_text.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ListFolder;
using testing::ReadBytes;
using testing::Sj;
using testing::TempDir;
using testing::WriteBytes;

// Folder of files the constructor copies, by name, into each test's own temporary folders; the
// tests change only the copies, so the files here stay as they are.
const fs::path kFixtures = fs::path(SURVEY_TEST_DATA_DIR) / "outside";

// Replaces only the first match of from. When from is not found, the current test fails with the
// text shown as UTF-8 and the text is returned unchanged, so the comparison that follows fails as
// well.
std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
  const size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << Cp932ToUtf8Lossy(from);
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

// Used on Save reasons, questions and the error stream, so tests check only a part of a message,
// such as a file name or a key, and not its whole wording.
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Keeps each message the editor shows as a (text, detail) pair, in order. Tests count them, or
// compare the detail with the reason of the failed Save.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    // Copies both views into strings, so the pair is still valid after the call returns.
    shown.emplace_back(std::string(text), std::string(detail));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// Group 3 line of the second jw folder: no quotes, the group name and then sixteen names x0 to xF.
// Its names show which folder's file was read, and ",x0," gives ReplaceOnce a unique match.
const std::string kJw2Group3 = Sj("LAYNAM_3 =別,x0,x1,x2,x3,x4,x5,x6,x7,x8,x9,xA,xB,xC,xD,xE,xF");

// Group 3 line of the fixture as it stands in the file: quotes, spaces around the commas, an empty
// quoted name, and only fifteen names after the group name. On opening, the quotes go, "境界点 "
// keeps its trailing space and the missing sixteenth name is empty. Save writes the line back
// without quotes or spaces.
const std::string kGroup3Line = Sj(
    "LAYNAM_3 =  \"測量図\" , 境界点 ,\"測点名\",\"\",Ｚ値,ソ能,～波,表示,８,９,Ａ,Ｂ,Ｃ,Ｄ,Ｅ,Ｆ");

// Each test gets a new TempDir holding the folders jw, pu and ini, with fresh copies of the
// fixture files. Tests share no files, and the editor reads only what the disk holds.
class SettingsEditorTest : public ::testing::Test {
 public:
  SettingsEditorTest() {
    jw_ = dir_.File("jw");
    pu_ = dir_.File("pu");
    ini_ = dir_.File("ini/Zobrin.ini");
    // Only Jw_win.jwf goes into jw, and only S_Util.cfg and XYZ_IN.BAT go into pu. These four
    // paths, together with Zobrin.ini, are everything Files() compares.
    for (const char* name : {"Jw_win.jwf"}) {
      WriteBytes(fs::path(jw_) / name, ReadBytes(kFixtures / name));
    }
    for (const char* name : {"S_Util.cfg", "XYZ_IN.BAT"}) {
      WriteBytes(fs::path(pu_) / name, ReadBytes(kFixtures / name));
    }
    ini_settings_.jw_cad_path = jw_;  // ASCII: the same bytes in code page 932
    ini_settings_.p_util_w_path = pu_;
    ini_settings_.message_switch = "0";
    ini_settings_.pfox_mode = 0;
    ini_settings_.layer_group_no = "3";
    // Three line type layers: "1" and "C" are layer digits, and lowercase "a" names no layer, so
    // the layer dialog shows an empty name for it (see LayerDialogShowsAndStoresWhatIsTyped).
    ini_settings_.line_type_layers[31] = "1";
    ini_settings_.line_type_layers[40] = "C";
    ini_settings_.line_type_layers[99] = "a";
    // Leading spaces kept on purpose: OpenWithEmptyPathsKeepsStartingValues checks that, with no
    // S_Util.cfg to read, this exact text stays the link path.
    ini_settings_.link_file_path = "  old link";
    // The tests read the first three pairs as the places of the settings dialog (1200, 900), the
    // layer dialog (10, 20) and the folder chooser (-120, 300).
    ini_settings_.window_positions = {1200, 900, 10, 20, -120, 300, 4000, 2500};
    WriteIni();
  }

  // The editor reads the file and never ini_settings_, so every test that changes the struct must
  // call this before it makes or opens an editor.
  void WriteIni() { WriteBytes(ini_, FormatZobrinSettings(ini_settings_)); }

  // Builds an editor that is not yet open. The app name changes how the folder chooser acts: with
  // "Kestrano", each folder browsed to is taken at once; with "", only OK takes it (see the folder
  // chooser tests).
  std::unique_ptr<SettingsEditor> Make(std::string app = "Kestrano") {
    return std::make_unique<SettingsEditor>(&sink_, std::move(app), ini_, &errors_);
  }

  // An editor whose dialog is open.
  std::unique_ptr<SettingsEditor> Opened(std::string app = "Kestrano") {
    auto editor = Make(std::move(app));
    const Status status = editor->Open();
    EXPECT_TRUE(status.ok()) << status.reason();
    return editor;
  }

  std::string JwfPath() const { return (fs::path(jw_) / "Jw_win.jwf").string(); }
  std::string CfgPath() const { return (fs::path(pu_) / "S_Util.cfg").string(); }
  std::string BatPath() const { return (fs::path(pu_) / "XYZ_IN.BAT").string(); }

  // The four files Save writes, in its order.
  std::vector<std::string> Files() const {
    // Order is jwf, cfg, bat, ini. The indexes 0 to 3 in after[n] and in the loop of
    // SaveFailureTest rely on it.
    return {ReadBytes(JwfPath()), ReadBytes(CfgPath()), ReadBytes(BatPath()), ReadBytes(ini_)};
  }

  // Reads back through the loader the editor uses, so tests compare fields such as pfox_mode
  // rather than formatted bytes.
  ZobrinSettings LoadIni() const {
    ZobrinSettings settings;
    const Status status = LoadZobrinSettings(ini_, &settings);
    EXPECT_TRUE(status.ok()) << status.reason();
    return settings;
  }

  // A second pair of folders with files of their own.
  void MakeSecondFolders() {
    // The second pair's values all differ from the first's: bp___=0, bnc__=1, zzc__=1, a different
    // inxytxt, and a batch file whose third line is "Zobrin". A switch to either folder therefore
    // shows in the view.
    jw2_ = dir_.File("jw2");
    pu2_ = dir_.File("pu2");
    WriteBytes(fs::path(jw2_) / "Jw_win.jwf", CrLfLines({"#2", "LAYNAM_0 =g0", kJw2Group3, "end"}));
    WriteBytes(fs::path(pu2_) / "S_Util.cfg",
               CrLfLines({"inxytxt=D:\\two\\IN2.TXT", "bplno=7", "pnlno=8", "zzlno=9", "bp___=0",
                          "bnc__=1", "zzc__=1"}));
    WriteBytes(fs::path(pu2_) / "XYZ_IN.BAT", CrLfLines({"one", "two", "Zobrin", "three"}));
  }

  TempDir dir_;
  std::string jw_, pu_, ini_, jw2_, pu2_;
  ZobrinSettings ini_settings_;
  RecordingSink sink_;
  StringOutput errors_;
};

// ---- Opening and the path change -------------------------------------------------

TEST_F(SettingsEditorTest, OpenShowsWhatTheFilesHold) {
  // Taken before Open and compared at the end: opening, cancelling and opening again must read the
  // files and never write them.
  const std::vector<std::string> before = Files();
  auto editor = Opened();
  EXPECT_TRUE(editor->is_open());
  const SettingsDialogView& view = editor->view();
  // The place comes from the first pair of window_positions written by the constructor.
  EXPECT_EQ(view.place, (WindowPlace{1200, 900}));
  EXPECT_EQ(view.path_names, (std::array<std::string, 2>{jw_, pu_}));
  EXPECT_FALSE(view.auto_sw);          // "0"
  EXPECT_TRUE(view.jitten_sw);         // "1"
  EXPECT_FALSE(view.sokuten_name_sw);  // "0" on the later of two lines
  EXPECT_FALSE(view.zzahyou_sw);       // "X": as the fresh dialog has it
  EXPECT_EQ(view.pfox_option, 0);
  EXPECT_EQ(view.layer_groupe_no, "3");
  EXPECT_EQ(view.layer_groupe_name, "測量図");
  const std::array<std::string, kLayerCount> names = {
      "境界点 ", "測点名", "",   "Ｚ値", "ソ能", "～波", "表示", "８",
      "９",      "Ａ",     "Ｂ", "Ｃ",   "Ｄ",   "Ｅ",   "Ｆ",   ""};
  EXPECT_EQ(view.layer_names, names);
  // The link path comes from the inxytxt line of S_Util.cfg and replaces the "  old link" held in
  // Zobrin.ini.
  EXPECT_EQ(editor->settings().link_file_path, "C:\\P_UtilW\\DATA\\IN.TXT");
  // The raw "X" is kept among the values even though the box shows unticked, so Save can write "X"
  // back when the box is left alone.
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueSwitch], "X");
  EXPECT_EQ(Files(), before);

  // Reading the files three times over gives what one read gives.
  JwfLines jwf;
  LayerNameValues layer_values;
  ReadLayerNames(jw_, "3", &jwf, &layer_values);
  CfgLines cfg;
  UtilConfigValues util_values;
  std::string link;
  ReadUtilConfig(pu_, &cfg, &util_values, &link);
  BatchLines batch;
  ReadInputBatch(pu_, &batch);
  EXPECT_EQ(editor->jwf_lines(), jwf);
  EXPECT_EQ(editor->layer_values(), layer_values);
  EXPECT_EQ(editor->cfg_lines(), cfg);
  EXPECT_EQ(editor->util_values(), util_values);
  EXPECT_EQ(editor->batch_lines(), batch);

  // Opening again after Cancel shows the same.
  const SettingsDialogView first = editor->view();
  // Cancel writes Zobrin.ini with the same place. Reopening must still give an equal view, and the
  // three other files stay untouched.
  ASSERT_TRUE(editor->Cancel(1200, 900).ok());
  EXPECT_FALSE(editor->is_open());
  ASSERT_TRUE(editor->Open().ok());
  EXPECT_EQ(editor->view(), first);
  EXPECT_EQ(Files(), before);
}

TEST_F(SettingsEditorTest, OpenWithEmptyPathsKeepsStartingValues) {
  // With both paths empty, no folder file is read. The values from Zobrin.ini (message switch "1",
  // option 3) still show, and the switches read from S_Util.cfg all stay unticked.
  ini_settings_.jw_cad_path = "";
  ini_settings_.p_util_w_path = "";
  ini_settings_.message_switch = "1";
  ini_settings_.pfox_mode = 3;
  WriteIni();
  auto editor = Opened();
  const SettingsDialogView& view = editor->view();
  EXPECT_EQ(view.path_names, (std::array<std::string, 2>{"", ""}));
  EXPECT_TRUE(view.auto_sw);
  EXPECT_EQ(view.pfox_option, 3);
  EXPECT_FALSE(view.jitten_sw || view.sokuten_name_sw || view.zzahyou_sw);
  EXPECT_EQ(view.layer_groupe_name, "");
  EXPECT_EQ(view.layer_names, (std::array<std::string, kLayerCount>{}));
  EXPECT_EQ(editor->settings().link_file_path, "  old link");
  EXPECT_TRUE(editor->jwf_lines().lines.empty());
}

TEST_F(SettingsEditorTest, OpenFailsWithoutZobrinIni) {
  // Without Zobrin.ini, Open fails, the dialog stays closed, and the error stream names the file.
  fs::remove(ini_);
  auto editor = Make();
  EXPECT_FALSE(editor->Open().ok());
  EXPECT_FALSE(editor->is_open());
  EXPECT_TRUE(Contains(errors_.str(), "Zobrin.ini"));
}

TEST_F(SettingsEditorTest, PfoxModeOutsideTheOptionsSelectsNone) {
  // Seven is outside the four options, so no option shows as chosen (-1). Save refuses it, with a
  // reason naming the batch file and the number, and writes nothing until an option is picked.
  ini_settings_.pfox_mode = 7;
  WriteIni();
  auto editor = Opened();
  EXPECT_EQ(editor->view().pfox_option, -1);
  const std::vector<std::string> before = Files();
  const Status status = editor->Save(0, 0);
  EXPECT_TRUE(Contains(status.reason(),
                       "XYZ_IN.BAT: ＰｆＯＸとの連携の番号 7 は 0～3 のどれでもありません"))
      << status.reason();
  EXPECT_EQ(Files(), before);
  editor->PfoxOptionChosen(1);
  EXPECT_TRUE(editor->Save(0, 0).ok());
}

TEST_F(SettingsEditorTest, TypingAPathLetterByLetter) {
  ini_settings_.jw_cad_path = "";
  WriteIni();
  auto editor = Opened();
  ASSERT_EQ(editor->view().layer_groupe_name, "");
  // While the path is incomplete nothing is found and the values stay as they were.
  for (size_t n = 1; n < jw_.size(); ++n) {
    editor->PathBoxChanged(0, jw_.substr(0, n));
    ASSERT_EQ(editor->settings().jw_cad_path, jw_.substr(0, n));
    ASSERT_EQ(editor->view().layer_groupe_name, "") << n;
    ASSERT_EQ(editor->view().layer_names[0], "") << n;
    ASSERT_TRUE(editor->jwf_lines().lines.empty()) << n;
  }
  editor->PathBoxChanged(0, jw_);
  EXPECT_EQ(editor->view().path_names[0], jw_);
  EXPECT_EQ(editor->view().layer_groupe_name, "測量図");
  EXPECT_EQ(editor->view().layer_names[1], "測点名");
  EXPECT_FALSE(editor->jwf_lines().lines.empty());
  // Deleting the last letter: the file is gone again, the names stay shown.
  editor->PathBoxChanged(0, jw_.substr(0, jw_.size() - 1));
  EXPECT_EQ(editor->view().layer_groupe_name, "測量図");
  EXPECT_TRUE(editor->jwf_lines().lines.empty());
  // Reading along the way must create nothing in the temporary folder.
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"ini", "jw", "pu"}));
}

TEST_F(SettingsEditorTest, PathChangeRefillsSwitchesButNotTheMessageBoxOrOptions) {
  MakeSecondFolders();
  auto editor = Opened();
  // Set before the path change, to show that reading a new S_Util.cfg does not reset them.
  editor->MessageBoxTicked(true);
  editor->PfoxOptionChosen(2);
  // Box 1 is the folder of S_Util.cfg. Its values bp___=0, bnc__=1, zzc__=1 set the three check
  // boxes, and its batch file holds the converter line.
  editor->PathBoxChanged(1, pu2_);
  const SettingsDialogView& view = editor->view();
  EXPECT_FALSE(view.jitten_sw);
  EXPECT_TRUE(view.sokuten_name_sw);
  EXPECT_TRUE(view.zzahyou_sw);
  EXPECT_TRUE(view.auto_sw);
  EXPECT_EQ(view.pfox_option, 2);
  EXPECT_EQ(editor->settings().link_file_path, "D:\\two\\IN2.TXT");
  EXPECT_TRUE(editor->batch_lines().has_converter_line);
  // Back to the first folder: its "zzc__=X" leaves the ticked box as it is.
  editor->PathBoxChanged(1, pu_);
  EXPECT_TRUE(editor->view().zzahyou_sw);
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueSwitch], "X");
  EXPECT_TRUE(editor->view().jitten_sw);
}

TEST_F(SettingsEditorTest, BoxesAndOptionsSetTheirValues) {
  auto editor = Opened();
  int notified = 0;
  // Counts view changes. The second half of the test checks that feeding back unchanged values
  // adds none.
  editor->set_view_changed_callback([&notified] { ++notified; });
  editor->MessageBoxTicked(true);
  EXPECT_EQ(editor->settings().message_switch, "1");
  editor->RealPointBoxTicked(false);
  editor->PointNameBoxTicked(true);
  editor->ZValueBoxTicked(true);
  // The boxes store the switches as "0" or "1" text among the S_Util.cfg values.
  EXPECT_EQ(editor->util_values()[CfgKey::kRealPointSwitch], "0");
  EXPECT_EQ(editor->util_values()[CfgKey::kPointNameSwitch], "1");
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueSwitch], "1");
  editor->ZValueBoxTicked(false);
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueSwitch], "0");
  editor->PfoxOptionChosen(3);
  EXPECT_EQ(editor->settings().pfox_mode, 3);
  // Lowercase "b" is stored as typed, but it is no group digit, so no names are read for it.
  editor->LayerGroupNoChanged("b");
  EXPECT_EQ(editor->settings().layer_group_no, "b");
  editor->LayerGroupNameChanged("名前");
  // Names are stored in code page 932 bytes, while the view holds UTF-8.
  EXPECT_EQ(editor->layer_values().layer_group_name, Sj("名前"));
  editor->LayerNameChanged(15, "ﾚｲﾔF");
  EXPECT_EQ(editor->layer_values().layer_names[15], Sj("ﾚｲﾔF"));
  // At least one notification must have come from the edits above, so the equality check below
  // means "no new ones".
  const int after_edits = notified;
  EXPECT_GT(after_edits, 0);
  // Showing a view back (what a window does when it sets its own widgets) changes
  // nothing.
  const SettingsDialogView view = editor->view();
  const ZobrinSettings settings = editor->settings();
  // Each value is fed back as it stands in the view. The editor must treat it as no change: no
  // notification, and settings equal to the copy.
  editor->PathBoxChanged(0, view.path_names[0]);
  editor->MessageBoxTicked(view.auto_sw);
  editor->LayerGroupNoChanged(view.layer_groupe_no);
  for (int i = 0; i < kLayerCount; ++i) editor->LayerNameChanged(i, view.layer_names[i]);
  EXPECT_EQ(editor->settings(), settings);
  EXPECT_EQ(notified, after_edits);
}

// ---- Save ------------------------------------------------------------------------

TEST_F(SettingsEditorTest, SaveWritesTheFourFiles) {
  const std::vector<std::string> before = Files();
  auto editor = Opened();
  editor->LayerGroupNameChanged("新図");
  editor->LayerNameChanged(0, "外周");
  editor->LayerNameChanged(15, "予備");
  editor->MessageBoxTicked(true);
  editor->PointNameBoxTicked(true);
  editor->LayerDialogOpened();
  // Layer number "4" returns the name of layer 4 in group 3. In kGroup3Line, that is the fifth
  // name after the group name.
  ASSERT_EQ(editor->PointLayerNoChanged("4"), "ソ能");
  editor->LineTypeLayerChanged(40, "B");
  // Back stores 333 and 444 as the layer dialog place, as the expected Zobrin.ini below shows.
  editor->LayerDialogBack(333, 444);
  // Positions are rounded half to even: 1234.5 becomes 1234 and -2000.6 becomes -2001. Save closes
  // the dialog and shows no message.
  ASSERT_TRUE(editor->Save(1234.5, -2000.6).ok());
  EXPECT_FALSE(editor->is_open());
  EXPECT_TRUE(sink_.shown.empty());

  const std::vector<std::string> after = Files();
  // The group line is written without quotes or spaces. "境界点 " becomes "外周", and the missing
  // sixteenth name becomes "予備".
  EXPECT_EQ(after[0], ReplaceOnce(before[0], kGroup3Line,
                                  Sj("LAYNAM_3 =新図,外周,測点名,,Ｚ値,ソ能,～波,表示,８,９,Ａ,Ｂ,"
                                     "Ｃ,Ｄ,Ｅ,Ｆ,予備")));
  // Save rebuilds each key line as key=value, nine spaces and a fixed description; switch lines
  // also get padding and "0:無 1:有". bplno goes from 1 to 4 through the layer dialog and bnc__ from
  // 0 to 1 through the box. zzc__ keeps "X" because its box was left alone.
  const std::string nine(9, ' ');
  std::string cfg = before[1];
  cfg = ReplaceOnce(cfg, Sj("bplno=1 境界点"), Sj("bplno=4" + nine + "境界点（実点・円）のﾚｲﾔ"));
  cfg = ReplaceOnce(cfg, Sj("pnlno=2 測点名"), Sj("pnlno=2" + nine + "測点名のﾚｲﾔ"));
  cfg = ReplaceOnce(cfg, Sj("zzlno=A Ｚ座標"), Sj("zzlno=A" + nine + "Ｚ座標のﾚｲﾔ"));
  cfg = ReplaceOnce(cfg, Sj("bp___=1 実点 0:無 1:有"),
                    Sj("bp___=1" + nine + "実点" + std::string(20, ' ') + "0:無 1:有"));
  cfg = ReplaceOnce(cfg, Sj("bnc__=0 測点名 0:無 1:有"),
                    Sj("bnc__=1" + nine + "測点名" + std::string(18, ' ') + "0:無 1:有"));
  cfg = ReplaceOnce(cfg, Sj("zzc__=X Z座標 0:無 1:有"),
                    Sj("zzc__=X" + nine + "Z座標" + std::string(19, ' ') + "0:無 1:有"));
  EXPECT_EQ(after[1], cfg);
  EXPECT_EQ(after[2], before[2]);  // standalone, no converter line: unchanged

  // The expected file is the constructor's settings with the message switch, line type 40, the
  // link path from S_Util.cfg and three positions changed.
  ZobrinSettings expected = ini_settings_;
  expected.message_switch = "1";
  expected.line_type_layers[40] = "B";
  expected.link_file_path = "C:\\P_UtilW\\DATA\\IN.TXT";
  expected.window_positions.settings_left = 1234;  // halves to even
  expected.window_positions.settings_top = -2001;
  expected.window_positions.layer_dialog_left = 333;
  expected.window_positions.layer_dialog_top = 444;
  EXPECT_EQ(after[3], FormatZobrinSettings(expected));
}

TEST_F(SettingsEditorTest, SaveInLinkThenStandaloneModeRoundTripsTheBatchFile) {
  const std::string original = ReadBytes(BatPath());
  // Options 2 and 3 make Save insert "Zobrin" as the third line of the batch file. Then 0 and 1
  // remove it again, as the loop checks in turn.
  for (int link_mode : {2, 3}) {
    auto editor = Opened();
    editor->PfoxOptionChosen(link_mode);
    ASSERT_TRUE(editor->Save(0, 0).ok());
    EXPECT_EQ(ReadBytes(BatPath()), CrLfLines({"@echo off", "cd C:\\P_UtilW", "Zobrin",
                                               "P_UtilW.exe /in %1", Sj("rem 取込み"), "exit"}));
    EXPECT_EQ(LoadIni().pfox_mode, link_mode);
    const std::string jwf_after_first = ReadBytes(JwfPath());
    const std::string cfg_after_first = ReadBytes(CfgPath());

    // Reopening after Save reads the option back from Zobrin.ini.
    ASSERT_TRUE(editor->Open().ok());
    EXPECT_EQ(editor->view().pfox_option, link_mode);
    // Going from 2 to 0, or from 3 to 1, must give back the batch file's original bytes. The other
    // two files are written again with the same bytes as after the first Save.
    editor->PfoxOptionChosen(link_mode - 2);
    ASSERT_TRUE(editor->Save(0, 0).ok());
    EXPECT_EQ(ReadBytes(BatPath()), original);
    EXPECT_EQ(ReadBytes(JwfPath()), jwf_after_first);
    EXPECT_EQ(ReadBytes(CfgPath()), cfg_after_first);
  }
}

// name becomes the test name. edit runs on the opened editor before the files are captured. detail
// is a part that the Save reason must contain.
struct SaveFailureCase {
  std::string name;
  std::function<void(SettingsEditorTest*, SettingsEditor*)> edit;
  std::string detail;  // part of the reason
};

// A four-byte UTF-8 sequence. The reasons expected for it speak of Shift JIS, and the cases put it
// into a name, a line type layer and a path.
std::string Emoji() { return "\xF0\x9F\x98\x80"; }

// Built once as a static. The instantiation reads its size when the tests are registered, and each
// test indexes into it with its parameter.
const std::vector<SaveFailureCase>& SaveFailureCases() {
  using T = SettingsEditorTest;
  using E = SettingsEditor;
  // The first group fails on values typed into the dialogs. The second group fails on what the
  // files hold when Save runs.
  static const std::vector<SaveFailureCase> cases = {
      // The boxes.
      {"GroupNotADigit", [](T*, E* e) { e->LayerGroupNoChanged("N"); },
       "グループ番号「N」は 0～9、A～F のどれでもありません"},
      {"LowerCaseGroup", [](T*, E* e) { e->LayerGroupNoChanged("c"); }, "グループ番号「c」は"},
      {"EmptyGroup", [](T*, E* e) { e->LayerGroupNoChanged(""); }, "グループ番号「」は"},
      {"CommaInALayerName", [](T*, E* e) { e->LayerNameChanged(3, "a,b"); },
       "Jw_win.jwf: レイヤー 3 の名前「a,b」にカンマ「,」が含まれています"},
      {"QuoteInTheGroupName", [](T*, E* e) { e->LayerGroupNameChanged("a\"b"); },
       "グループ名「a\"b」に二重引用符"},
      {"EmojiInALayerName", [](T*, E* e) { e->LayerNameChanged(2, "x" + Emoji()); },
       "レイヤー 2 の名前（txtLayerName(2)）「x" + Emoji() + "」にはシフトJIS"},
      {"EmojiInALineTypeLayer",
       [](T*, E* e) {
         // Line type layers can only be edited while the layer dialog is open, so these cases open
         // it first.
         e->LayerDialogOpened();
         e->LineTypeLayerChanged(50, Emoji());
       },
       "線種 50 のレイヤー番号（txtJW00LayerNo(50)）"},
      {"EmojiInAPath", [](T* t, E* e) { e->PathBoxChanged(1, t->pu_ + Emoji()); },
       "P_UtilW のフォルダ（txtPathName(1)）"},
      {"LayerNumberOfTwoCharacters",
       [](T*, E* e) {
         e->LayerDialogOpened();
         e->PointLayerNoChanged("10");
       },
       "S_Util.cfg: キー「bplno=」（実点のレイヤー番号）の値「10」は 1 文字ではありません"},
      {"SpaceAroundALineTypeLayer",
       [](T*, E* e) {
         e->LayerDialogOpened();
         e->LineTypeLayerChanged(40, "3 ");
       },
       "Zobrin.ini: 線種 40 のレイヤー番号（txtJW00LayerNo(40)）「3 」の前後に空白があります"},
      {"SpaceAroundAPath", [](T* t, E* e) { e->PathBoxChanged(0, " " + t->jw_); },
       "Zobrin.ini: JW-CAD のフォルダ（txtPathName(0)）「 "},
      // The files as they are at Save.
      {"GroupWithoutALine",
       [](T* t, E*) {
         // Zobrin.ini still names group 3, but the file now has no "LAYNAM_3 =" line, so Save has
         // nowhere to put the names.
         WriteBytes(t->JwfPath(), CrLfLines({"LAYNAM_0 =a", "LAYNAM_2 =b", "LAYNAM_N =3"}));
       },
       "Jw_win.jwf: グループ 3 の行（「LAYNAM_3 =」の行）がありません"},
      {"JwfGone", [](T* t, E*) { fs::remove(t->JwfPath()); }, "Jw_win.jwf: 読み込めません"},
      {"GroupChangedWhileTheFileWasMissing",
       [](T* t, E* e) {
         // While the file is away, the group change finds nothing to read, and the names shown
         // stay group 3's. Putting the file back does not make them group C's names.
         fs::rename(t->JwfPath(), t->JwfPath() + ".away");
         e->LayerGroupNoChanged("C");  // nothing to read: the names are still group 3's
         fs::rename(t->JwfPath() + ".away", t->JwfPath());
       },
       "表示しているレイヤー名は、グループ C のものとして読み込んだ名前ではありません"},
      {"KeyMissingInUtilConfig",
       [](T* t, E*) {
         // Five of the six keys; the missing zzc__ line must stop Save.
         WriteBytes(t->CfgPath(),
                    CrLfLines({"bplno=1", "pnlno=2", "zzlno=3", "bp___=1", "bnc__=1"}));
       },
       "S_Util.cfg: キー「zzc__=」の行がありません"},
      {"InputTextLineWithoutPeriod",
       [](T* t, E*) {
         // The inxytxt value has no period, and the reason gives its line number, 1.
         WriteBytes(t->CfgPath(), CrLfLines({"inxytxt=C:\\IN", "bplno=1", "pnlno=2", "zzlno=3",
                                             "bp___=1", "bnc__=1", "zzc__=1"}));
       },
       "S_Util.cfg: 1 行目: 「inxytxt=」の行にピリオドがありません"},
      {"BatchTooShortInALinkMode",
       [](T* t, E* e) {
         WriteBytes(t->BatPath(), "one\r\n");
         e->PfoxOptionChosen(2);
       },
       "XYZ_IN.BAT: 行が 1 行しかないため、3 行目に「Zobrin」を入れられません"},
      {"BatchMissingInALinkMode",
       [](T* t, E* e) {
         fs::remove(t->BatPath());
         e->PfoxOptionChosen(3);
       },
       "XYZ_IN.BAT: ファイルがないか空のため"},
      {"BatchIsAFolder",
       [](T* t, E*) {
         // A folder where the batch file should be makes reading fail.
         fs::remove(t->BatPath());
         fs::create_directory(t->BatPath());
       },
       "XYZ_IN.BAT: 読み込めません"},
      {"ZobrinIniFolderGone",
       [](T* t, E* e) {
         // The option makes the batch file change, and the ini folder is removed. The failure at
         // Zobrin.ini must still leave the other three files unwritten.
         e->PfoxOptionChosen(2);
         fs::remove_all(fs::path(t->ini_).parent_path());
       },
       "Zobrin.ini: フォルダ「"},
  };
  return cases;
}

class SaveFailureTest : public SettingsEditorTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SaveFailureTest, StopsAtItsStep) {
  const SaveFailureCase& c = SaveFailureCases()[GetParam()];
  auto editor = Opened();
  // The edit runs before the files are captured, so files it rewrites on disk form the baseline
  // that Save must keep.
  c.edit(this, editor.get());
  const std::vector<std::string> before = Files();
  const Status status = editor->Save(100, 200);
  ASSERT_FALSE(status.ok());
  EXPECT_TRUE(Contains(status.reason(), c.detail)) << status.reason();
  // A failed Save leaves the dialog open. It shows one message whose detail is the whole reason,
  // and it also writes the reason to the error stream.
  EXPECT_TRUE(editor->is_open());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].first, "設定の内容に誤りがあります。");
  EXPECT_EQ(sink_.shown[0].second, status.reason());
  EXPECT_TRUE(Contains(errors_.str(), status.reason()));
  EXPECT_TRUE(Contains(status.reason(), "どのファイルも書き換えていません。")) << status.reason();
  // All or nothing: every file is byte for byte what it was before Save.
  const std::vector<std::string> after = Files();
  for (int f = 0; f < 4; ++f) EXPECT_EQ(after[f], before[f]) << "file " << f;
}

// Each case is named after its name field instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFailureTest,
                         ::testing::Range<size_t>(0, SaveFailureCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return SaveFailureCases()[info.param].name;
                         });

TEST_F(SettingsEditorTest, AFileThatMayNotBeWrittenStopsSaveBeforeAnyWrite) {
  auto editor = Opened();
  editor->LayerNameChanged(0, "changed");
  // Makes S_Util.cfg read-only, so the check before writing must fail while the other files are
  // still unwritten.
  fs::permissions(CfgPath(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // When the process can still write a read-only file, the case cannot occur. Permissions are
  // restored first, so TempDir can remove the file.
  if (::access(CfgPath().c_str(), W_OK) == 0) {
    fs::permissions(CfgPath(), fs::perms::owner_all);
    GTEST_SKIP() << "this user may write read-only files";
  }
  const std::vector<std::string> before = Files();
  const std::vector<std::string> jw_listing = ListFolder(jw_);
  const std::vector<std::string> pu_listing = ListFolder(pu_);
  const Status status = editor->Save(0, 0);
  // Restored right after Save and before the asserts, so a failing assert never leaves the file
  // read-only.
  fs::permissions(CfgPath(), fs::perms::owner_all);
  ASSERT_FALSE(status.ok());
  EXPECT_TRUE(Contains(status.reason(), "S_Util.cfg: このファイルには書き込めません"))
      << status.reason();
  // The check before writing must leave no extra file behind in either folder, such as a trial
  // write.
  EXPECT_EQ(Files(), before);
  // The checks leave nothing behind in the folders.
  EXPECT_EQ(ListFolder(jw_), jw_listing);
  EXPECT_EQ(ListFolder(pu_), pu_listing);
}

TEST_F(SettingsEditorTest, FailedSaveWithMessagesOffShowsNothing) {
  // "1" turns the message box off: the failed Save shows nothing, but the reason still goes to the
  // error stream.
  ini_settings_.message_switch = "1";
  WriteIni();
  auto editor = Opened();
  editor->LayerGroupNoChanged("G");
  EXPECT_FALSE(editor->Save(0, 0).ok());
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_TRUE(Contains(errors_.str(), "グループ番号「G」は 0～9、A～F のどれでもありません"));
  EXPECT_TRUE(editor->is_open());
  // A switch that is not a number does not silence the message.
  editor->MessageBoxTicked(false);
  EXPECT_FALSE(editor->Save(0, 0).ok());
  EXPECT_EQ(sink_.shown.size(), 1u);
}

TEST_F(SettingsEditorTest, SaveAgainAfterAFailureStartsFromTheFiles) {
  const std::string batch = ReadBytes(BatPath());
  auto editor = Opened();
  editor->PfoxOptionChosen(2);
  const fs::path ini_folder = fs::path(ini_).parent_path();
  const std::string ini_bytes = ReadBytes(ini_);
  // Removing the ini folder makes Save fail at Zobrin.ini, after the batch file change has been
  // worked out.
  fs::remove_all(ini_folder);
  ASSERT_FALSE(editor->Save(0, 0).ok());
  WriteBytes(ini_, ini_bytes);
  // The retry must read the batch file again and not reuse the failed attempt's result, or the
  // converter line would go in twice.
  ASSERT_TRUE(editor->Save(0, 0).ok());
  // One converter line, not two.
  EXPECT_EQ(ReadBytes(BatPath()), CrLfLines({"@echo off", "cd C:\\P_UtilW", "Zobrin",
                                             "P_UtilW.exe /in %1", Sj("rem 取込み"), "exit"}));
  ASSERT_TRUE(editor->Open().ok());
  // Same check the other way: the removal must not happen twice either, and the batch file ends as
  // it began.
  editor->PfoxOptionChosen(0);
  fs::remove_all(ini_folder);
  ASSERT_FALSE(editor->Save(0, 0).ok());
  WriteBytes(ini_, ini_bytes);
  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_EQ(ReadBytes(BatPath()), batch);
}

TEST_F(SettingsEditorTest, AFixedBoxLetsSaveGoThrough) {
  auto editor = Opened();
  // The name is shown and looked up just as typed, and only Save refuses it.
  editor->LayerNameChanged(2, Emoji());
  EXPECT_EQ(editor->view().layer_names[2], Emoji());
  EXPECT_EQ(editor->LookUpLayerName("2"), Emoji());
  EXPECT_FALSE(editor->Save(0, 0).ok());
  editor->LayerNameChanged(2, "ok");
  EXPECT_TRUE(editor->Save(0, 0).ok());
}

TEST_F(SettingsEditorTest, UnreadableBytesSurviveWhenNotEdited) {
  // Group 1 of the fixture holds names whose bytes are not plain code page 932. It shows how they
  // are displayed and that they survive unedited.
  ini_settings_.layer_group_no = "1";
  WriteIni();
  const std::vector<std::string> before = Files();
  auto editor = Opened();
  const SettingsDialogView view = editor->view();
  // Each of these names is decoded from code page 932 bytes into UTF-8 for the view.
  EXPECT_EQ(view.layer_groupe_name, "①平面図");
  EXPECT_EQ(view.layer_names[3], "①番");
  EXPECT_EQ(view.layer_names[6], "ｶﾀｶﾅ");
  EXPECT_EQ(view.layer_names[10], "∵");                         // 0xFA 0x5B, an IBM extension code
  EXPECT_TRUE(Contains(view.layer_names[11], "\xEF\xBF\xBD"));  // not code page 932
  // A window showing the view forwards its own texts back: nothing changes.
  for (int i = 0; i < kLayerCount; ++i) editor->LayerNameChanged(i, view.layer_names[i]);
  editor->LayerGroupNameChanged(view.layer_groupe_name);
  ASSERT_TRUE(editor->Save(0, 0).ok());
  // The group 1 line had no quotes and no spaces: it is written back byte for byte.
  EXPECT_EQ(ReadBytes(JwfPath()), before[0]);
}

TEST_F(SettingsEditorTest, GroupNumberThatIsNotAGroupDigitReadsNothing) {
  auto editor = Opened();
  // Empty, lowercase, two letters and a leading space are stored as typed, but none of them is a
  // group digit. So nothing is read and the names of group 3 stay.
  for (const char* text : {"", "c", "CC", " C"}) {
    editor->LayerGroupNoChanged(text);
    EXPECT_EQ(editor->settings().layer_group_no, text);
    EXPECT_EQ(editor->view().layer_groupe_name, "測量図") << text;
  }
  // A group digit again: the names of group C.
  editor->LayerGroupNoChanged("C");
  // Uppercase C is a digit, and its line in the fixture gives "グループC" and names such as "cF".
  EXPECT_EQ(editor->view().layer_groupe_name, "グループC");
  EXPECT_EQ(editor->view().layer_names[15], "cF");
}

// ---- The real outside files: the group shown is the group saved ----------------

// Answers the editor's questions from a list, recording each question.
class ScriptedAnswers : public SettingsQuestions {
 public:
  // Records each question. The answer is the first one left in the list, which is then removed; an
  // empty list answers no.
  bool AskYesNo(std::string_view text) override {
    asked.emplace_back(text);
    const bool answer = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return answer;
  }
  std::vector<bool> answers;
  std::vector<std::string> asked;
};

// JW-CAD's own kind of Jw_win.jwf: comment lines between the LAYNAM lines, half-width
// katakana, trail bytes 0x5C, settings after the groups and text after END.
const fs::path kJwCadFixture = fs::path(SURVEY_TEST_DATA_DIR) / "jw_cad" / "Jw_win.jwf";

// Group 0 line of the second fixture: eight names, and the last eight layers empty. Tests replace
// it in the original bytes to state what Save should write.
const std::string kGroup0Line =
    Sj("LAYNAM_0 =一般図,通り芯,壁,建具,寸法,文字,ハッチ,測点,,,,,,,,,");
// Group 1 line of that fixture, used when the tests switch to group 1 or change that line on disk.
const std::string kGroup1Line =
    Sj("LAYNAM_1 =1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ,,,,,,,,,");

class RealFilesTest : public SettingsEditorTest {
 public:
  // Replaces the jwf copied by the base class with the second fixture, and sets group 0, since the
  // base sets group 3.
  RealFilesTest() {
    WriteBytes(JwfPath(), ReadBytes(kJwCadFixture));
    ini_settings_.layer_group_no = "0";
    WriteIni();
  }

  std::unique_ptr<SettingsEditor> OpenedWithAnswers() {
    auto editor = Make();
    // Questions must be set before Open, so that group or folder changes made with typed names can
    // ask.
    editor->set_questions(&answers_);
    EXPECT_TRUE(editor->Open().ok());
    return editor;
  }

  ScriptedAnswers answers_;
};

TEST_F(RealFilesTest, GroupChangeShowsAndSavesThatGroupsOwnNames) {
  const std::string original = ReadBytes(JwfPath());
  auto editor = OpenedWithAnswers();
  EXPECT_EQ(editor->view().layer_groupe_name, "一般図");
  EXPECT_EQ(editor->view().layer_names[5], "ハッチ");

  // With no names typed, the change loads group 1's own names without asking.
  editor->LayerGroupNoChanged("1");
  EXPECT_EQ(editor->settings().layer_group_no, "1");
  EXPECT_EQ(editor->view().layer_groupe_no, "1");
  EXPECT_EQ(editor->view().layer_groupe_name, "1グル-プ");
  const std::array<std::string, kLayerCount> group1 = {"1-0ﾚｲﾔ", "1-1ﾚｲﾔ", "1-2ﾚｲﾔ", "1-3ﾚｲﾔ",
                                                       "1-4ﾚｲﾔ", "1-5ﾚｲﾔ", "1-6ﾚｲﾔ", ""};
  EXPECT_EQ(editor->view().layer_names, group1);
  EXPECT_TRUE(answers_.asked.empty());  // nothing typed: nothing to ask

  // A group whose line holds no names shows empty names, not those shown before.
  editor->LayerGroupNoChanged("5");
  EXPECT_EQ(editor->view().layer_groupe_name, "");
  EXPECT_EQ(editor->view().layer_names, (std::array<std::string, kLayerCount>{}));

  // Back to group 1, with one name typed. Save must change only group 1's line and leave every
  // other byte.
  editor->LayerGroupNoChanged("1");
  editor->LayerNameChanged(7, "1-7ﾚｲﾔ");
  ASSERT_TRUE(editor->Save(0, 0).ok());
  // Group 1's own line gets the one new name; group 0's line and every other byte stay.
  EXPECT_EQ(ReadBytes(JwfPath()),
            ReplaceOnce(original, kGroup1Line,
                        Sj("LAYNAM_1 =1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ,"
                           "1-7ﾚｲﾔ,,,,,,,,")));
  EXPECT_EQ(LoadIni().layer_group_no, "1");

  // Saved unchanged from a new opening: the file stays byte for byte.
  const std::string saved = ReadBytes(JwfPath());
  ASSERT_TRUE(editor->Open().ok());
  EXPECT_EQ(editor->view().layer_names[7], "1-7ﾚｲﾔ");
  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_EQ(ReadBytes(JwfPath()), saved);
}

TEST_F(RealFilesTest, TypedNamesAreNotDroppedWithoutAsking) {
  const std::string original = ReadBytes(JwfPath());
  auto editor = OpenedWithAnswers();
  editor->LayerNameChanged(7, "境界");

  // "いいえ": the typed names stay, and so does the group they belong to.
  answers_.answers = {false};
  // Answering no keeps the typed names and also puts the group number back to 0, in both the view
  // and the settings.
  editor->LayerGroupNoChanged("1");
  ASSERT_EQ(answers_.asked.size(), 1u);
  EXPECT_TRUE(Contains(answers_.asked[0], "入力したレイヤー名はまだ保存されていません。"));
  EXPECT_TRUE(Contains(answers_.asked[0], "グループ 1 のレイヤー名を Jw_win.jwf から読み込む"));
  EXPECT_TRUE(Contains(answers_.asked[0], "グループ番号は 0 に戻ります"));
  EXPECT_EQ(editor->view().layer_groupe_no, "0");
  EXPECT_EQ(editor->settings().layer_group_no, "0");
  EXPECT_EQ(editor->view().layer_groupe_name, "一般図");
  EXPECT_EQ(editor->view().layer_names[7], "境界");

  // Deleting the digit and typing another one asks again; "はい" shows group 1.
  editor->LayerGroupNoChanged("");
  EXPECT_EQ(editor->view().layer_names[7], "境界");
  answers_.answers = {true};
  // Answering yes replaces the typed name with group 1's own, which is empty for layer 7.
  editor->LayerGroupNoChanged("1");
  ASSERT_EQ(answers_.asked.size(), 2u);
  EXPECT_EQ(editor->view().layer_groupe_name, "1グル-プ");
  EXPECT_EQ(editor->view().layer_names[7], "");
  // Once replaced, nothing is typed any more: back to group 0 without a question.
  editor->LayerGroupNoChanged("0");
  EXPECT_EQ(answers_.asked.size(), 2u);
  EXPECT_EQ(editor->view().layer_names[7], "");
  EXPECT_EQ(editor->view().layer_names[6], "測点");

  // Without anyone to answer, the typed names are kept.
  editor->LayerNameChanged(7, "境界");
  // With no one to ask, the change is refused as if answered no: the group stays 0 and Save writes
  // the typed name into group 0's line.
  editor->set_questions(nullptr);
  editor->LayerGroupNoChanged("2");
  EXPECT_EQ(editor->view().layer_groupe_no, "0");
  EXPECT_EQ(editor->view().layer_names[7], "境界");
  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_EQ(ReadBytes(JwfPath()),
            ReplaceOnce(original, kGroup0Line,
                        Sj("LAYNAM_0 =一般図,通り芯,壁,建具,寸法,文字,ハッチ,測点,境界,,,,,,,,")));
}

TEST_F(RealFilesTest, TypedNamesAreNotDroppedByANewFolderWithoutAsking) {
  MakeSecondFolders();
  ini_settings_.layer_group_no = "3";
  // Group 3 in this fixture has an empty line, so the group name is empty before typing.
  WriteIni();
  auto editor = OpenedWithAnswers();
  ASSERT_EQ(editor->view().layer_groupe_name, "");  // group 3 has an empty line
  editor->LayerNameChanged(0, "typed");
  // Another P_UtilW folder reads Jw_win.jwf of the same folder again: no question.
  editor->PathBoxChanged(1, pu2_);
  EXPECT_TRUE(answers_.asked.empty());
  EXPECT_EQ(editor->view().layer_names[0], "typed");
  answers_.answers = {false};
  // A new jw folder would replace the names, so the question names that folder and the group.
  // Answering no keeps "typed".
  editor->PathBoxChanged(0, jw2_);
  ASSERT_EQ(answers_.asked.size(), 1u);
  EXPECT_TRUE(Contains(answers_.asked[0], "フォルダ「" + jw2_ + "」の Jw_win.jwf からグループ 3"));
  EXPECT_EQ(editor->view().layer_names[0], "typed");
  // Kept on purpose: Save writes them into the new folder's group line.
  ASSERT_TRUE(editor->Save(0, 0).ok());
  // The second folder's own group 3 line receives the kept names; its other lines stay.
  EXPECT_EQ(ReadBytes(fs::path(jw2_) / "Jw_win.jwf"),
            CrLfLines({"#2", "LAYNAM_0 =g0", "LAYNAM_3 =,typed,,,,,,,,,,,,,,,", "end"}));

  // "はい" shows the new folder's names.
  ASSERT_TRUE(editor->Open().ok());
  editor->LayerNameChanged(0, "again");
  answers_.answers = {true};
  // Answering yes loads the first folder's group 3, whose layer 0 name is empty.
  editor->PathBoxChanged(0, jw_);
  EXPECT_EQ(answers_.asked.size(), 2u);
  EXPECT_EQ(editor->view().layer_names[0], "");
}

TEST_F(RealFilesTest, LinesChangedOnDiskAfterOpeningSurviveSave) {
  auto editor = OpenedWithAnswers();
  editor->LayerNameChanged(7, "境界");
  editor->PointNameBoxTicked(true);
  editor->PfoxOptionChosen(3);

  // Meanwhile JW-CAD saves its settings and P_UtilW's files are edited by hand.
  std::string jwf = ReadBytes(JwfPath());
  // Lines changed on disk after Open: a setting in the jwf, another group's names, a cfg setting,
  // the link path and the whole batch file. Save must keep each of them.
  jwf = ReplaceOnce(jwf, "PAPER = 3", "PAPER = 4");
  jwf = ReplaceOnce(jwf, kGroup1Line, Sj("LAYNAM_1 =測量,外周,,,,,,,,,,,,,,,"));
  WriteBytes(JwfPath(), jwf);
  std::string cfg = ReadBytes(CfgPath());
  cfg = ReplaceOnce(cfg, "mojisize=2.5", "mojisize=3.0");
  cfg = ReplaceOnce(cfg, "C:\\P_UtilW\\DATA\\IN.TXT", "D:\\NEW\\IN2.TXT");
  WriteBytes(CfgPath(), cfg);
  // The new batch file has no converter line. Option 3 puts "Zobrin" in as its third line.
  WriteBytes(BatPath(), CrLfLines({"@echo off", "cd D:\\P_UtilW", "P_UtilW.exe /in %1"}));

  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_EQ(ReadBytes(JwfPath()),
            ReplaceOnce(jwf, kGroup0Line,
                        Sj("LAYNAM_0 =一般図,通り芯,壁,建具,寸法,文字,ハッチ,測点,境界,,,,,,,,")));
  const std::string cfg_after = ReadBytes(CfgPath());
  EXPECT_TRUE(Contains(cfg_after, "mojisize=3.0"));
  EXPECT_TRUE(Contains(cfg_after, "inxytxt=D:\\NEW\\IN2.TXT"));
  // The box edited in the dialog still wins over the file for bnc__.
  EXPECT_TRUE(Contains(cfg_after, Sj("bnc__=1" + std::string(9, ' ') + "測点名")));
  EXPECT_EQ(ReadBytes(BatPath()),
            CrLfLines({"@echo off", "cd D:\\P_UtilW", "Zobrin", "P_UtilW.exe /in %1"}));
  // The link path is the one on disk at Save.
  EXPECT_EQ(LoadIni().link_file_path, "D:\\NEW\\IN2.TXT");
}

TEST_F(RealFilesTest, FailedSaveThenAFixedFileThenSaveSucceeds) {
  auto editor = OpenedWithAnswers();
  editor->LayerNameChanged(7, "境界");
  const std::string cfg = ReadBytes(CfgPath());
  // Renames the key on disk so the check fails. The dialog itself keeps its edits.
  WriteBytes(CfgPath(), ReplaceOnce(cfg, "zzlno=A", "zz_no=A"));
  const std::vector<std::string> before = Files();
  const Status failed = editor->Save(0, 0);
  ASSERT_FALSE(failed.ok());
  EXPECT_TRUE(Contains(failed.reason(), "S_Util.cfg: キー「zzlno=」の行がありません。"))
      << failed.reason();
  // The failure writes nothing, shows one message and leaves the dialog open for another try.
  EXPECT_EQ(Files(), before);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].first, "設定の内容に誤りがあります。");
  EXPECT_TRUE(editor->is_open());

  // The key put back by hand, without touching the dialog: Save goes through.
  WriteBytes(CfgPath(), cfg);
  // The retry reads S_Util.cfg again, finds the key back and writes all four files, the layer 7
  // name included.
  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_TRUE(Contains(ReadBytes(JwfPath()), Sj(",測点,境界,")));
  EXPECT_TRUE(Contains(ReadBytes(CfgPath()), Sj("zzlno=A" + std::string(9, ' ') + "Ｚ座標のﾚｲﾔ")));
  EXPECT_NE(ReadBytes(ini_), before[3]);
}

// The user is told that S_Util.cfg lacks its key lines and adds them by hand while the
// dialog stays open: the next Save writes the values typed into the file, not the
// empty values the dialog held, and the dialog shows them.
TEST_F(SettingsEditorTest, KeyLinesAddedWhileTheDialogIsOpenKeepTheirValues) {
  // Only the link line is present, so all six key values stay empty on opening.
  const std::string link_only = CrLfLines({"inxytxt=C:\\P_UtilW\\DATA\\IN.TXT"});
  WriteBytes(CfgPath(), link_only);
  auto editor = Opened();
  EXPECT_EQ(editor->util_values(), UtilConfigValues{});
  const Status failed = editor->Save(0, 0);
  ASSERT_FALSE(failed.ok());
  // The reason names every missing key at once, not just the first one.
  for (const char* key : {"bplno=", "pnlno=", "zzlno=", "bp___=", "bnc__=", "zzc__="}) {
    EXPECT_TRUE(Contains(failed.reason(), std::string("キー「") + key + "」")) << key;
  }
  EXPECT_EQ(ReadBytes(CfgPath()), link_only);

  const std::string added = CrLfLines({"inxytxt=C:\\P_UtilW\\DATA\\IN.TXT", "bplno=1", "pnlno=2",
                                       "zzlno=B", "bp___=1", "bnc__=0", "zzc__=0"});
  WriteBytes(CfgPath(), added);
  // A Save that fails for another reason still shows what the file holds now.
  const std::string ini_bytes = ReadBytes(ini_);
  // The ini folder is removed so the next Save fails after reading the new key lines; the view
  // must still show them.
  fs::remove_all(fs::path(ini_).parent_path());
  ASSERT_FALSE(editor->Save(0, 0).ok());
  EXPECT_TRUE(editor->view().jitten_sw);
  EXPECT_FALSE(editor->view().sokuten_name_sw);
  // Layer B for the z value, as written by hand, and not the empty value from opening.
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueLayerNo], "B");
  EXPECT_EQ(ReadBytes(CfgPath()), added);
  WriteBytes(ini_, ini_bytes);

  ASSERT_TRUE(editor->Save(0, 0).ok());
  // The final Save writes the hand-typed values, with the descriptions and padding added to each
  // key line.
  const std::string nine(9, ' ');
  EXPECT_EQ(ReadBytes(CfgPath()),
            CrLfLines({"inxytxt=C:\\P_UtilW\\DATA\\IN.TXT",
                       Sj("bplno=1" + nine + "境界点（実点・円）のﾚｲﾔ"),
                       Sj("pnlno=2" + nine + "測点名のﾚｲﾔ"), Sj("zzlno=B" + nine + "Ｚ座標のﾚｲﾔ"),
                       Sj("bp___=1" + nine + "実点" + std::string(20, ' ') + "0:無 1:有"),
                       Sj("bnc__=0" + nine + "測点名" + std::string(18, ' ') + "0:無 1:有"),
                       Sj("zzc__=0" + nine + "Z座標" + std::string(19, ' ') + "0:無 1:有")}));
}

// Values changed in the dialogs win over the file; values left alone follow the file,
// key by key and name by name.
TEST_F(RealFilesTest, SaveTakesTheFileForEveryValueTheUserLeftAlone) {
  auto editor = OpenedWithAnswers();
  editor->LayerNameChanged(7, "境界");
  // Only values the user changed override the file. Here bp___ goes from 1 to 0 and zzlno from A
  // to 5, while bplno and the names left alone follow the disk.
  editor->RealPointBoxTicked(false);  // bp___=1 in the file as opened
  editor->LayerDialogOpened();
  editor->ZValueLayerNoChanged("5");  // zzlno=A as opened
  editor->LayerDialogBack(0, 0);

  // Meanwhile the file's lines change under the dialog.
  std::string cfg = ReadBytes(CfgPath());
  // The descriptions are cut away and bplno changes on disk, to show that Save rebuilds each line
  // from the value it chose.
  cfg = ReplaceOnce(cfg, Sj("bplno=1 境界点"), "bplno=6");
  cfg = ReplaceOnce(cfg, Sj("bp___=1 実点"), "bp___=1");
  cfg = ReplaceOnce(cfg, Sj("zzlno=A Ｚ座標"), "zzlno=9");
  WriteBytes(CfgPath(), cfg);
  std::string jwf = ReadBytes(JwfPath());
  // Group name and layer 8 changed on disk. Only layer 7, typed in the dialog, replaces the file's
  // name.
  jwf = ReplaceOnce(jwf, kGroup0Line,
                    Sj("LAYNAM_0 =一般図2,通り芯,壁,建具,寸法,文字,ハッチ,測点,杭,,,,,,,,"));
  WriteBytes(JwfPath(), jwf);

  ASSERT_TRUE(editor->Save(0, 0).ok());
  const std::string nine(9, ' ');
  const std::string cfg_after = ReadBytes(CfgPath());
  EXPECT_TRUE(Contains(cfg_after, Sj("bplno=6" + nine + "境界点"))) << "unchanged: the file's";
  EXPECT_TRUE(Contains(cfg_after, Sj("bp___=0" + nine + "実点"))) << "unticked: the user's";
  EXPECT_TRUE(Contains(cfg_after, Sj("zzlno=5" + nine + "Ｚ座標"))) << "typed: the user's";
  EXPECT_EQ(ReadBytes(JwfPath()),
            ReplaceOnce(jwf, Sj("LAYNAM_0 =一般図2,通り芯,壁,建具,寸法,文字,ハッチ,測点,杭,"),
                        Sj("LAYNAM_0 =一般図2,通り芯,壁,建具,寸法,文字,ハッチ,測点,境界,")));
}

// ---- Cancel ----------------------------------------------------------------------

TEST_F(SettingsEditorTest, CancelKeepsOnlyThePositions) {
  MakeSecondFolders();
  const std::vector<std::string> before = Files();
  auto editor = Opened();
  // Each edit below would change a file on Save. Cancel must drop them all and keep only window
  // positions.
  editor->PathBoxChanged(1, pu2_);
  editor->PfoxOptionChosen(3);
  editor->MessageBoxTicked(true);
  editor->LayerGroupNoChanged("C");
  editor->LayerNameChanged(0, "changed");
  editor->LayerDialogOpened();
  editor->LineTypeLayerChanged(40, "E");
  editor->LayerDialogBack(500, 600.5);
  // The chooser's Cancel position does not reach Zobrin.ini here: the written file keeps the old
  // chooser pair.
  editor->FolderChooserOpened(0, std::nullopt);
  editor->FolderChooserCancel(11, 22);
  // Half to even again: 700.5 becomes 700 and 801.5 becomes 802. The layer dialog's 600.5 becomes
  // 600.
  ASSERT_TRUE(editor->Cancel(700.5, 801.5).ok());
  EXPECT_FALSE(editor->is_open());

  ZobrinSettings expected = ini_settings_;
  expected.window_positions.settings_left = 700;
  expected.window_positions.settings_top = 802;
  expected.window_positions.layer_dialog_left = 500;
  expected.window_positions.layer_dialog_top = 600;
  const std::vector<std::string> after = Files();
  EXPECT_EQ(after[3], FormatZobrinSettings(expected));
  for (int f = 0; f < 3; ++f) EXPECT_EQ(after[f], before[f]) << f;
  // Reading the second folder on the path change must not write to it.
  EXPECT_EQ(ReadBytes(fs::path(pu2_) / "S_Util.cfg"),
            CrLfLines({"inxytxt=D:\\two\\IN2.TXT", "bplno=7", "pnlno=8", "zzlno=9", "bp___=0",
                       "bnc__=1", "zzc__=1"}));
  // After Cancel, the editor's settings equal what it wrote to Zobrin.ini.
  EXPECT_EQ(editor->settings(), LoadIni());
}

TEST_F(SettingsEditorTest, PositionsOutsideSixteenBitsAreClamped) {
  auto editor = Opened();
  editor->LayerDialogOpened();
  // Values far beyond 16 bits are clamped: -1e9 becomes -32768 and 40000 becomes 32767.
  editor->LayerDialogBack(-1e9, 40000);
  editor->FolderChooserOpened(1, std::nullopt);
  editor->FolderChooserOk(32767.5, -32768.5, pu_);
  ASSERT_TRUE(editor->Cancel(1e12, -1e12).ok());
  const ZobrinWindowPositions positions = LoadIni().window_positions;
  EXPECT_EQ(positions.settings_left, 32767);
  EXPECT_EQ(positions.settings_top, -32768);
  EXPECT_EQ(positions.layer_dialog_left, -32768);
  EXPECT_EQ(positions.layer_dialog_top, 32767);
  ASSERT_TRUE(editor->Open().ok());
  // Save clamps in the same way: 99999 becomes 32767 and -99999 becomes -32768.
  ASSERT_TRUE(editor->Save(99999, -99999).ok());
  EXPECT_EQ(LoadIni().window_positions.settings_left, 32767);
  EXPECT_EQ(LoadIni().window_positions.settings_top, -32768);
}

// The launcher's file chooser stores its place through the editor, the one writer of
// Zobrin.ini: only ChooserLeft and ChooserTop change, with the dialog open or not.
TEST_F(SettingsEditorTest, ChooserPlaceIsWrittenByTheEditor) {
  // Works without Open: the settings are set directly, and only the chooser pair is replaced
  // before Zobrin.ini is written.
  auto editor = Make();
  editor->mutable_settings() = ini_settings_;
  ASSERT_TRUE(editor->StoreChooserPlace({-15, 32767}).ok());
  ZobrinSettings expected = ini_settings_;
  expected.window_positions.chooser_left = -15;
  expected.window_positions.chooser_top = 32767;
  EXPECT_EQ(ReadBytes(ini_), FormatZobrinSettings(expected));
  EXPECT_EQ(editor->settings(), expected);

  // A Zobrin.ini that cannot be replaced fails with its reason and stays as it was.
  fs::remove(ini_);
  // A folder named like the file makes the write fail. The call returns a non-empty reason and the
  // folder stays.
  fs::create_directory(ini_);
  const Status failed = editor->StoreChooserPlace({1, 2});
  EXPECT_FALSE(failed.ok());
  EXPECT_FALSE(failed.reason().empty());
  EXPECT_TRUE(fs::is_directory(ini_));
}

// ---- Layer dialog ----------------------------------------------------------------

TEST_F(SettingsEditorTest, LayerLookup) {
  auto editor = Opened();
  // Names each layer after its digit, so a successful lookup returns a name that reveals which
  // layer was found.
  const char* digits = "0123456789ABCDEF";
  for (int i = 0; i < kLayerCount; ++i) {
    editor->LayerNameChanged(i, std::string("名") + digits[i]);
  }
  struct Case {
    std::string text;
    std::string name;
  };
  // Only one character, 0 to 9 or uppercase A to F, finds a name. Lowercase, two digits, spaces,
  // empty text, other letters and full-width forms all give "".
  const std::vector<Case> cases = {
      {"0", "名0"}, {"7", "名7"}, {"9", "名9"}, {"A", "名A"}, {"F", "名F"},         {"a", ""},
      {"f", ""},    {"11", ""},   {"10", ""},   {" 3", ""},   {"3 ", ""},           {"", ""},
      {"01", ""},   {"G", ""},    {"Ａ", ""},   {"１", ""},   {"\xEF\xBD\xA1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(editor->LookUpLayerName(c.text), c.name) << c.text;
}

TEST_F(SettingsEditorTest, LayerDialogShowsAndStoresWhatIsTyped) {
  // Line type 0 points at layer F, whose name is empty in group 3.
  ini_settings_.line_type_layers[0] = "F";
  WriteIni();
  auto editor = Opened();
  editor->LayerNameChanged(1, "一");  // renamed before the layer dialog opens
  const LayerDialogView& view = editor->LayerDialogOpened();
  EXPECT_TRUE(editor->layer_dialog_open());
  EXPECT_EQ(view.place, (WindowPlace{10, 20}));
  // bplno=1 points at layer 1, renamed before the dialog opened, so the dialog shows the new name.
  EXPECT_EQ(view.ten_layer_no, "1");
  EXPECT_EQ(view.ten_layer_name, "一");
  EXPECT_EQ(view.tenmei_layer_no, "2");
  EXPECT_EQ(view.tenmei_layer_name, "");  // layer 2 has the empty name
  EXPECT_EQ(view.zdata_layer_no, "A");
  // zzlno=A gives the name of layer A in group 3, which is "Ｂ".
  EXPECT_EQ(view.zdata_layer_name, "Ｂ");
  EXPECT_EQ(view.jw00_layer_no[0], "F");
  EXPECT_EQ(view.jw00_layer_name[0], "");  // layer F kept its empty starting name
  EXPECT_EQ(view.jw00_layer_no[31], "1");
  EXPECT_EQ(view.jw00_layer_name[31], "一");
  EXPECT_EQ(view.jw00_layer_no[40], "C");
  EXPECT_EQ(view.jw00_layer_name[40], "Ｄ");
  EXPECT_EQ(view.jw00_layer_no[99], "a");
  EXPECT_EQ(view.jw00_layer_name[99], "");
  EXPECT_EQ(view.jw00_layer_no[50], "");

  // Typing "1" then another "1"; "a" then "A"; a leading space; clearing.
  EXPECT_EQ(editor->LineTypeLayerChanged(40, "1"), "一");
  EXPECT_EQ(editor->LineTypeLayerChanged(40, "11"), "");
  EXPECT_EQ(editor->settings().line_type_layers[40], "11");
  // Returns nullopt when the text equals what is stored, so a window that echoes its own text
  // causes no new lookup.
  EXPECT_EQ(editor->LineTypeLayerChanged(40, "11"), std::nullopt);  // no change
  EXPECT_EQ(editor->ZValueLayerNoChanged("a"), "");
  // Lowercase "a" is stored as typed but finds no name, while "A" finds one.
  EXPECT_EQ(editor->util_values()[CfgKey::kZValueLayerNo], "a");
  EXPECT_EQ(editor->ZValueLayerNoChanged("A"), "Ｂ");
  EXPECT_EQ(editor->PointNameLayerNoChanged(" 3"), "");
  EXPECT_EQ(editor->util_values()[CfgKey::kPointNameLayerNo], " 3");
  EXPECT_EQ(editor->PointLayerNoChanged(""), "");
  EXPECT_EQ(editor->util_values()[CfgKey::kPointLayerNo], "");
  EXPECT_EQ(editor->layer_view().jw00_layer_no[40], "11");

  // Opening again while open shows the values as last edited, without a new load.
  editor->LayerNameChanged(0, "zero");
  const LayerDialogView& again = editor->LayerDialogOpened();
  EXPECT_EQ(again.zdata_layer_no, "A");
  // Empty because PointLayerNoChanged("") cleared it above; opening again keeps the edits.
  EXPECT_EQ(again.ten_layer_no, "");
  // Line type 0 still points at layer F, so renaming layer 0 does not change its name.
  EXPECT_EQ(again.jw00_layer_name[0], "");

  // The close box stores no position; Back does.
  editor->LayerDialogClosed();
  EXPECT_FALSE(editor->layer_dialog_open());
  EXPECT_EQ(editor->settings().window_positions.layer_dialog_left, 10);
  editor->LayerDialogOpened();
  // Back returns false while the settings dialog is open and true once it has closed, which tells
  // the caller to open it again.
  EXPECT_FALSE(editor->LayerDialogBack(70, 80));  // the settings dialog is still open
  EXPECT_EQ(editor->settings().window_positions.layer_dialog_left, 70);
  EXPECT_EQ(editor->settings().window_positions.layer_dialog_top, 80);

  // Back after the settings dialog closed asks for it to be opened anew. (" 3" is no
  // value S_Util.cfg can hold: Save refuses it until it is typed again.)
  editor->LayerDialogOpened();
  EXPECT_FALSE(editor->Save(0, 0).ok());
  editor->PointNameLayerNoChanged("3");
  ASSERT_TRUE(editor->Save(0, 0).ok());
  EXPECT_TRUE(editor->LayerDialogBack(0, 0));
}

// ---- Folder chooser --------------------------------------------------------------

TEST_F(SettingsEditorTest, FolderChooserInZobrinFollowsTheBrowsing) {
  MakeSecondFolders();
  auto editor = Opened("Kestrano");
  int notified = 0;
  editor->set_view_changed_callback([&notified] { ++notified; });

  // In "Kestrano" mode, opening with a folder takes that folder at once: it sets box 0 and the
  // path, reads its file, notifies once and returns the chooser place.
  const WindowPlace place = editor->FolderChooserOpened(0, jw2_);
  EXPECT_EQ(place, (WindowPlace{-120, 300}));
  EXPECT_TRUE(editor->folder_chooser_open());
  EXPECT_EQ(editor->folder_target(), 0);
  EXPECT_EQ(editor->view().path_names[0], jw2_);
  EXPECT_EQ(editor->settings().jw_cad_path, jw2_);
  EXPECT_EQ(editor->view().layer_groupe_name, "別");
  EXPECT_EQ(editor->view().layer_names[1], "x1");
  EXPECT_EQ(notified, 1);

  // Two folders opened, then Cancel: the box and the path hold the last one.
  editor->FolderChanged(dir_.File(""));
  editor->FolderChanged(jw_);
  // Each folder browsed to sends one more notification: three so far.
  EXPECT_EQ(notified, 3);
  editor->FolderChooserCancel(55, 66);
  EXPECT_FALSE(editor->folder_chooser_open());
  EXPECT_EQ(editor->view().path_names[0], jw_);
  EXPECT_EQ(editor->settings().jw_cad_path, jw_);
  EXPECT_EQ(editor->view().layer_groupe_name, "測量図");
  // The chooser's Cancel stores its place, unlike the close box further below.
  EXPECT_EQ(editor->settings().window_positions.folder_chooser_left, 55);
  EXPECT_EQ(editor->settings().window_positions.folder_chooser_top, 66);

  // The other browse button while the chooser is open: it keeps its folder (no load),
  // and the next folder opened goes to the P_UtilW box.
  editor->FolderChooserOpened(0, jw2_);
  editor->FolderChooserOpened(1, jw2_);
  EXPECT_EQ(editor->folder_target(), 1);
  EXPECT_EQ(editor->view().path_names[1], pu_);
  // The target is now box 1. Browsing sets the second pu folder, whose values tick zzahyou_sw.
  editor->FolderChanged(pu2_);
  EXPECT_EQ(editor->view().path_names[1], pu2_);
  EXPECT_EQ(editor->settings().p_util_w_path, pu2_);
  EXPECT_TRUE(editor->view().zzahyou_sw);
  EXPECT_EQ(editor->view().path_names[0], jw2_);

  // OK stores the same folder once more; the close box stores nothing.
  editor->FolderChooserOk(1, 2, pu2_);
  EXPECT_EQ(editor->settings().p_util_w_path, pu2_);
  EXPECT_EQ(editor->settings().window_positions.folder_chooser_left, 1);
  editor->FolderChooserOpened(1, std::nullopt);
  editor->FolderChooserClosed();
  EXPECT_FALSE(editor->folder_chooser_open());
  EXPECT_EQ(editor->settings().window_positions.folder_chooser_left, 1);
}

// With app "" the box follows nothing while browsing. Only OK changes the path and reads the new
// folder's file, and it still leaves the box's text alone.
TEST_F(SettingsEditorTest, FolderChooserInSetZobrinReadsTheChosenFolderOnOk) {
  MakeSecondFolders();
  const std::string jwf1 = ReadBytes(JwfPath());
  const std::string jwf2 = ReadBytes(fs::path(jw2_) / "Jw_win.jwf");
  auto editor = Opened("");
  editor->FolderChooserOpened(0, jw2_);
  editor->FolderChanged(jw2_);  // no "Kestrano": the box is left alone
  EXPECT_EQ(editor->view().path_names[0], jw_);
  EXPECT_EQ(editor->settings().jw_cad_path, jw_);
  EXPECT_EQ(editor->view().layer_groupe_name, "測量図");

  editor->FolderChooserOk(0, 0, jw2_);
  EXPECT_EQ(editor->settings().jw_cad_path, jw2_);
  EXPECT_EQ(editor->view().path_names[0], jw_);  // the box is not touched
  EXPECT_EQ(editor->view().layer_groupe_name, "別");
  EXPECT_EQ(editor->view().layer_names[15], "xF");
  editor->LayerNameChanged(0, "y0");
  ASSERT_TRUE(editor->Save(0, 0).ok());
  // The chosen folder's file gets its own content with the one edit; the earlier
  // folder's file is untouched.
  EXPECT_EQ(ReadBytes(fs::path(jw2_) / "Jw_win.jwf"), ReplaceOnce(jwf2, ",x0,", ",y0,"));
  // Save writes only to the chosen folder's file, with the one edited name; the first folder's
  // file keeps its bytes.
  EXPECT_EQ(ReadBytes(JwfPath()), jwf1);
  EXPECT_EQ(LoadIni().jw_cad_path, jw2_);
}

TEST_F(SettingsEditorTest, BrowseAgainAfterOkCopiesTheBoxAndRereads) {
  MakeSecondFolders();
  auto editor = Opened("");
  editor->FolderChooserOpened(0, std::nullopt);
  editor->FolderChooserOk(0, 0, jw2_);
  ASSERT_EQ(editor->view().layer_groupe_name, "別");
  // The browse button copies the box's text (the first folder) into the path: the
  // first folder's files are read again, so Save writes each folder's own content.
  editor->FolderChooserOpened(0, std::nullopt);
  EXPECT_EQ(editor->settings().jw_cad_path, jw_);
  EXPECT_EQ(editor->view().layer_groupe_name, "測量図");
}

TEST_F(SettingsEditorTest, FolderChangesAfterTheDialogClosedWriteNothing) {
  MakeSecondFolders();
  auto editor = Opened("Kestrano");
  editor->FolderChooserOpened(0, std::nullopt);
  // Save closes the dialog. Later chooser events may store a position but may not change the path
  // or any file.
  ASSERT_TRUE(editor->Save(0, 0).ok());
  const std::vector<std::string> before = Files();
  editor->FolderChanged(jw2_);
  editor->FolderChooserOk(77, 88, jw2_);
  EXPECT_EQ(editor->settings().jw_cad_path, jw_);
  EXPECT_EQ(editor->settings().window_positions.folder_chooser_left, 77);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(ReadBytes(fs::path(jw2_) / "Jw_win.jwf"),
            CrLfLines({"#2", "LAYNAM_0 =g0", kJw2Group3, "end"}));
}

#ifdef _WIN32
// Save while another program (a virus scanner, OneDrive) holds P_UtilW's S_Util.cfg open, as
// it may right after P_UtilW wrote it: held for half a second, Save waits and writes the four
// files; held for ten seconds, it fails naming the file and saying another program uses it,
// before anything is written.
TEST_F(SettingsEditorTest, AnOutsideFileHeldByAnotherProgramIsWaitedForThenNamed) {
  // Half a second is expected to be waited out, and ten seconds to fail with a reason.
  for (const int hold_ms : {500, 10000}) {
    SCOPED_TRACE(hold_ms);
    auto editor = Opened();
    editor->LayerNameChanged(0, "外周");
    const std::vector<std::string> before = Files();
    Status status;
    {
      // The handle shares read access only, so the file cannot be opened for writing while it is
      // held.
      HANDLE held = CreateFileW(fs::path(CfgPath()).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      // Releases the file after hold_ms, on another thread, while Save runs. The join keeps the
      // handle's lifetime inside the loop.
      std::thread release([held, hold_ms] {
        Sleep(static_cast<DWORD>(hold_ms));
        CloseHandle(held);
      });
      status = editor->Save(0, 0);
      release.join();
    }
    if (hold_ms < 1000) {
      EXPECT_TRUE(status.ok()) << status.reason();
      // File 0 is the jwf, changed by the name edit, so a difference proves Save wrote.
      EXPECT_NE(Files()[0], before[0]);
    } else {
      ASSERT_FALSE(status.ok());
      // The reason must name S_Util.cfg and say another program uses it. The four files stay as
      // they were, so the wait happens before any write.
      EXPECT_TRUE(Contains(status.reason(), CfgPath() + ": 書き込めません: " + CfgPath() +
                                                " をほかのプログラムが使用しています"))
          << status.reason();
      EXPECT_EQ(Files(), before);
    }
  }
}
#endif

}  // namespace
}  // namespace survey
