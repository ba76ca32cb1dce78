// The scenarios of Zobrin's settings windows, the same for every front end: the
// settings dialog, the layer dialog and the folder chooser driven by their controls'
// names against the real settings editor (see settings_windows_driver.h). What only one
// toolkit has (how a window looks, its lists, its message boxes) is tested beside it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/text_output.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/outside_files.h"
#include "zobrin_ui/settings_fixture_support.h"
#include "zobrin_ui/settings_windows_driver.h"

namespace survey {
namespace {

using testing::CrLfLines;
using testing::SettingsFixture;

// Keeps every message shown, text and detail in order, so a test can check how many came up and
// what they said; each refused Save adds one.
class Recorded : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    shown.emplace_back(std::string(text), std::string(detail));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// The editor keeps layer names as CP932 bytes, so expected names are converted the same way; a
// failed conversion fails the test and names the input.
std::string Sj(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, &out).ok()) << utf8;
  return out;
}

// The driver tells windows apart by these forms' addresses, so every call passes the references
// bound once here.
const Form& kDialog = ZobrinSettingsForm();
const Form& kLayers = ZobrinLayerForm();
const Form& kChooser = ZobrinFolderForm();

class SettingsWindowsSharedTest : public ::testing::Test {
 protected:
  // The editor starts with an empty display name and the fixture's Zobrin.ini. The two callbacks
  // only count calls: after_close_ for Save and Cancel, and closed_by_user_ for the close box.
  void Open() {
    editor_ = std::make_unique<SettingsEditor>(&sink_, "", fixture_.ini_path(), &errors_);
    const Status status = driver_->Open(
        editor_.get(), &sink_, fixture_.top(), [this] { ++after_close_; },
        [this] { ++closed_by_user_; });
    ASSERT_TRUE(status.ok()) << status.reason();
    dialog_ = driver_->Window(kDialog);
    ASSERT_NE(dialog_, nullptr);
  }
  // Members are destroyed in reverse order, so editor_ goes before driver_; resetting the driver
  // here destroys the windows first, while the editor they use still exists.
  void TearDown() override { driver_->Reset(); }

  std::string Text(std::string_view name) { return driver_->Text(kDialog, name); }
  bool Checked(std::string_view name) { return driver_->Checked(kDialog, name); }
  void Click(std::string_view name) { driver_->Click(kDialog, name); }
  void Type(std::string_view name, std::string_view utf8) { driver_->Type(kDialog, name, utf8); }
  // Null if the click opened no layer dialog; a second call returns the window that is already
  // open.
  const void* OpenLayerDialog() {
    Click("cmdLayerSet");
    return driver_->Window(kLayers);
  }

  std::unique_ptr<testing::SettingsWindowsDriver> driver_ = testing::MakeSettingsWindowsDriver();
  SettingsFixture fixture_;
  Recorded sink_;
  StringOutput errors_;
  std::unique_ptr<SettingsEditor> editor_;
  // Kept so a later check can show that a refused Save or a Back leaves this very window in place.
  const void* dialog_ = nullptr;
  int after_close_ = 0;
  int closed_by_user_ = 0;
};

// ---- The settings dialog ----------------------------------------------------------

TEST_F(SettingsWindowsSharedTest, TypingAPathReadsTheThreeFilesAgainAndRefillsTheBoxes) {
  Open();
  // Option 2 is chosen first, so the end of the test can show that changing the paths does not
  // reset it.
  Click("optPfoxSw_2");
  // Typing the jw2 path makes the editor read that folder's Jw_win.jwf, whose group name and layer
  // names replace those on screen; layer 5 there is shown as 5.
  Type("txtPathName_0", fixture_.jw2());
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.jw2());
  EXPECT_EQ(Text("txtLayerGroupeName"), "測量図");
  EXPECT_EQ(Text("txtLayerName_0"), "境界点");
  EXPECT_EQ(Text("txtLayerName_4"), "建物");
  EXPECT_EQ(Text("txtLayerName_5"), "5");
  EXPECT_EQ(Text("txtPathName_1"), fixture_.pu1());

  // The second path box takes pu2, whose S_Util.cfg carries other switches, another point layer
  // and another link file path.
  Type("txtPathName_1", fixture_.pu2());
  EXPECT_EQ(editor_->settings().p_util_w_path, fixture_.pu2());
  EXPECT_FALSE(Checked("chkJittenSw"));
  EXPECT_TRUE(Checked("chkSokutenNameSw"));
  EXPECT_FALSE(Checked("chkZzahyouSw"));
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "3");
  EXPECT_EQ(editor_->settings().link_file_path, "D:\\PU\\IN2.TXT");
  // The path change leaves the options alone.
  EXPECT_TRUE(Checked("optPfoxSw_2"));
  EXPECT_EQ(editor_->settings().pfox_mode, 2);
}

TEST_F(SettingsWindowsSharedTest, TickingBoxesAndChoosingOptionsChangeTheSettings) {
  Open();
  struct Case {
    const char* box;
    std::string after_click;
    std::function<std::string()> value;
  };
  // after_click is the value the first click gives from the box's starting state; the second click
  // must give the other of "1" and "0" and restore the tick. For example, chkAutoSw is unticked at
  // open, so it goes to "1", then back to "0".
  const std::vector<Case> cases = {
      {"chkAutoSw", "1", [this] { return editor_->settings().message_switch; }},
      {"chkJittenSw", "0", [this] { return editor_->util_values()[CfgKey::kRealPointSwitch]; }},
      {"chkSokutenNameSw", "1",
       [this] { return editor_->util_values()[CfgKey::kPointNameSwitch]; }},
      {"chkZzahyouSw", "0", [this] { return editor_->util_values()[CfgKey::kZValueSwitch]; }},
  };
  for (const Case& c : cases) {
    const bool was = Checked(c.box);
    Click(c.box);
    EXPECT_EQ(c.value(), c.after_click) << c.box;
    EXPECT_NE(Checked(c.box), was) << c.box;
    Click(c.box);
    EXPECT_EQ(c.value(), c.after_click == "1" ? "0" : "1") << c.box;
    EXPECT_EQ(Checked(c.box), was) << c.box;
  }
  // The run starts from option 1, and the order 3, 0, 2 moves the choice each time; the inner loop
  // checks that only the clicked option is on.
  for (int i : {3, 0, 2}) {
    Click(ArrayName("optPfoxSw", i));
    EXPECT_EQ(editor_->settings().pfox_mode, i);
    for (int j = 0; j < kPfoxOptionCount; ++j) {
      EXPECT_EQ(Checked(ArrayName("optPfoxSw", j)), i == j) << i << " " << j;
    }
  }
  // No typed names are waiting to be saved yet, so group 1's names load without a question.
  Type("txtLayerGroupeNo", "1");
  EXPECT_EQ(editor_->settings().layer_group_no, "1");
  EXPECT_EQ(Text("txtLayerGroupeName"), "g1");
  Type("txtLayerGroupeName", "測量");
  EXPECT_EQ(editor_->layer_values().layer_group_name, Sj("測量"));
  // Half-width katakana lies outside ASCII, so it goes in through key events that carry text.
  Type("txtLayerName_11", "ﾃｽﾄ線");
  EXPECT_EQ(editor_->layer_values().layer_names[11], Sj("ﾃｽﾄ線"));
}

TEST_F(SettingsWindowsSharedTest, SaveWritesTheFourFilesAndClosesTheDialog) {
  Open();
  Click("optPfoxSw_3");
  Click("chkSokutenNameSw");
  // Layer 3's name becomes the fifth entry of the written line, after the group name and layers 0
  // to 2.
  Type("txtLayerName_3", "測点");
  const void* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  driver_->Type(kLayers, "txtJW00LayerNo_50", "7");
  // Both entries are made in the layer dialog: a line type's layer, and the point layer, which
  // goes into S_Util.cfg.
  driver_->Type(kLayers, "txtTenLayerNo", "C");
  // Positions go in as twips and come back unchanged in Zobrin.ini as 1500 and 1200.
  driver_->MoveTo(kDialog, WindowPlace{1500, 1200});
  Click("cmdSave");

  // A Save that succeeds shows nothing and calls after_close once; afterwards the settings dialog
  // is gone and the editor is no longer open.
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(after_close_, 1);
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_FALSE(editor_->is_open());

  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"),
            testing::JwfFirstWith(
                "LAYNAM_0 =基本図,外形,中心線,寸法,測点,補助線,ﾊｯﾁ,6,7,8,9,境界,B,C,D,E,F"));
  EXPECT_EQ(fixture_.Read("pu1/S_Util.cfg"),
            testing::CfgFirstWritten("C", "2", "A", "1", "1", "1"));
  // XYZ_IN.BAT is the fourth file Save writes.
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::BatchWithZobrin());

  // Zobrin.ini holds the fixture's settings with only the option, line type 50's layer and the
  // dialog's place changed.
  ZobrinSettings expected = fixture_.settings();
  expected.pfox_mode = 3;
  expected.line_type_layers[50] = "7";
  expected.window_positions.settings_left = 1500;
  expected.window_positions.settings_top = 1200;
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(expected));
  // The second set of files is untouched, and the layer dialog stays open.
  EXPECT_EQ(fixture_.Read("jw2/Jw_win.jwf"), testing::kJwfSecond);
  EXPECT_EQ(driver_->Window(kLayers), layers);
}

TEST_F(SettingsWindowsSharedTest, SaveThatFailsShowsTheReasonAndKeepsTheDialogOpen) {
  Open();
  // "Z" is not a group digit, so Save refuses with a summary and a detail that names the value.
  Type("txtLayerGroupeNo", "Z");
  Click("cmdSave");
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].first, "設定の内容に誤りがあります。");
  EXPECT_NE(sink_.shown[0].second.find("グループ番号「Z」は 0～9、A～F のどれでもありません"),
            std::string::npos)
      << sink_.shown[0].second;
  // Nothing was written: the same dialog stays visible, and both files read as the fixture wrote
  // them.
  EXPECT_EQ(driver_->Window(kDialog), dialog_);
  EXPECT_TRUE(driver_->Visible(kDialog));
  EXPECT_TRUE(editor_->is_open());
  EXPECT_EQ(after_close_, 0);
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));
}

// S_Util.cfg lacks its six key lines; told so by Save, the user adds them to the file
// with the dialog still open and saves again: the file's values are written, not the
// empty ones the dialog held, and a Save that fails in between shows them.
TEST_F(SettingsWindowsSharedTest, KeyLinesAddedWhileTheDialogIsOpenKeepTheirValues) {
  // S_Util.cfg is rewritten with only its link line, so the six key lines are missing when the
  // dialog opens.
  const std::string link = "inxytxt=C:\\P_UtilW\\DATA\\IN.TXT";
  const std::filesystem::path cfg = fixture_.dir().path() / "pu1" / "S_Util.cfg";
  testing::WriteBytes(cfg, CrLfLines({link}));
  Open();
  // The missing lines read as empty, so the switch shows unticked.
  EXPECT_FALSE(Checked("chkJittenSw"));
  Click("cmdSave");
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_NE(sink_.shown[0].second.find("キー「bplno=」の行がありません"), std::string::npos)
      << sink_.shown[0].second;

  // The lines are added while the dialog is open; the next Save must read them again rather than
  // write the empty values it holds.
  testing::WriteBytes(
      cfg, CrLfLines({link, "bplno=1", "pnlno=2", "zzlno=A", "bp___=1", "bnc__=1", "zzc__=0"}));
  // A Save refused for another reason shows the file's values in the boxes, those of
  // the layer dialog open over it included.
  ASSERT_NE(OpenLayerDialog(), nullptr);
  Type("txtLayerGroupeNo", "Z");
  Click("cmdSave");
  ASSERT_EQ(sink_.shown.size(), 2u);
  // The boxes now show the values of the added lines, even though this Save was refused.
  EXPECT_TRUE(Checked("chkJittenSw"));
  EXPECT_TRUE(Checked("chkSokutenNameSw"));
  EXPECT_FALSE(Checked("chkZzahyouSw"));
  EXPECT_EQ(driver_->Text(kLayers, "txtTenLayerNo"), "1");
  EXPECT_EQ(driver_->Text(kLayers, "txtTenLayerName"), "中心線");
  EXPECT_EQ(driver_->Text(kLayers, "txtZdataLayerNo"), "A");

  // With a valid group the Save goes through: no new message, and the cfg holds its link line
  // followed by the six key lines as they were read.
  Type("txtLayerGroupeNo", "0");
  Click("cmdSave");
  EXPECT_EQ(sink_.shown.size(), 2u);
  EXPECT_EQ(after_close_, 1);
  EXPECT_EQ(fixture_.Read("pu1/S_Util.cfg"),
            CrLfLines({link, testing::CfgLine(CfgKey::kPointLayerNo, "1"),
                       testing::CfgLine(CfgKey::kPointNameLayerNo, "2"),
                       testing::CfgLine(CfgKey::kZValueLayerNo, "A"),
                       testing::CfgLine(CfgKey::kRealPointSwitch, "1"),
                       testing::CfgLine(CfgKey::kPointNameSwitch, "1"),
                       testing::CfgLine(CfgKey::kZValueSwitch, "0")}));
}

TEST_F(SettingsWindowsSharedTest, CancelWritesOnlyZobrinIniKeepingThePositions) {
  Open();
  // The path, a name, a tick and a line type's layer are all changed, yet Cancel writes none of
  // them.
  Type("txtPathName_0", fixture_.jw2());
  Type("txtLayerName_0", "変更");
  Click("chkAutoSw");
  ASSERT_NE(OpenLayerDialog(), nullptr);
  driver_->Type(kLayers, "txtJW00LayerNo_50", "7");
  // Back stores the layer dialog's place, 3000 by 600 twips, before the Cancel that writes it.
  driver_->MoveTo(kLayers, WindowPlace{3000, 600});
  driver_->Click(kLayers, "cmdBack");
  EXPECT_EQ(driver_->Window(kLayers), nullptr);
  driver_->MoveTo(kDialog, WindowPlace{1350, 1800});
  Click("cmdCancel");

  EXPECT_EQ(after_close_, 1);
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
  EXPECT_EQ(fixture_.Read("jw2/Jw_win.jwf"), testing::kJwfSecond);
  EXPECT_EQ(fixture_.Read("pu1/S_Util.cfg"), testing::kCfgFirst);
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::kBatchPlain);
  ZobrinSettings expected = fixture_.settings();
  expected.window_positions.settings_left = 1350;
  expected.window_positions.settings_top = 1800;
  expected.window_positions.layer_dialog_left = 3000;
  expected.window_positions.layer_dialog_top = 600;
  // Of all the changes, only the places of the two windows reach Zobrin.ini.
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(expected));
}

TEST_F(SettingsWindowsSharedTest, CloseBoxClosesEveryWindowAndWritesNothing) {
  Open();
  ASSERT_NE(OpenLayerDialog(), nullptr);
  // The chooser is opened as well, so the close box can be seen to close all three windows.
  Click("cmdPathFolderCf_0");
  ASSERT_NE(driver_->Window(kChooser), nullptr);
  driver_->CloseBox(kDialog);
  // The close box counts as closed by the user and does not run after_close, and Zobrin.ini keeps
  // even the places.
  EXPECT_EQ(closed_by_user_, 1);
  EXPECT_EQ(after_close_, 0);
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_EQ(driver_->Window(kLayers), nullptr);
  EXPECT_EQ(driver_->Window(kChooser), nullptr);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));
}

// ---- The layer dialog -------------------------------------------------------------

TEST_F(SettingsWindowsSharedTest, LayerDialogShowsTheLayersWithTheirNamesAndFollowsTyping) {
  Open();
  const void* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  auto text = [&](std::string_view name) { return driver_->Text(kLayers, name); };
  // In the fixture the point, point-name and Z-value layers are 1, 2 and A, named from group 0;
  // line type rows with no layer set show nothing.
  EXPECT_EQ(text("txtTenLayerNo"), "1");
  EXPECT_EQ(text("txtTenLayerName"), "中心線");
  EXPECT_EQ(text("txtTenmeiLayerNo"), "2");
  EXPECT_EQ(text("txtTenmeiLayerName"), "寸法");
  EXPECT_EQ(text("txtZdataLayerNo"), "A");
  EXPECT_EQ(text("txtZdataLayerName"), "境界");
  EXPECT_EQ(text("txtJW00LayerNo_0"), "");
  EXPECT_EQ(text("txtJW00LayerName_0"), "");
  EXPECT_EQ(text("txtJW00LayerNo_31"), "1");
  EXPECT_EQ(text("txtJW00LayerName_31"), "中心線");
  EXPECT_EQ(text("txtJW00LayerNo_40"), "A");
  EXPECT_EQ(text("txtJW00LayerName_40"), "境界");

  // Every keystroke stores the text and looks the name up; nothing is refused.
  struct Case {
    const char* typed;
    const char* name;
  };
  // Each case types into row 64 and checks what is stored and which name appears: "a" is lowercase
  // and finds no layer, "11" and " 3" name none, and an empty box stores "" with no name.
  const std::vector<Case> cases = {{"7", "7"}, {"a", ""}, {"A", "境界"}, {"11", ""},
                                   {" 3", ""}, {"", ""},  {"F", "F"}};
  for (const Case& c : cases) {
    driver_->Type(kLayers, "txtJW00LayerNo_64", c.typed);
    EXPECT_EQ(editor_->settings().line_type_layers[64], c.typed);
    EXPECT_EQ(text("txtJW00LayerName_64"), c.name) << c.typed;
  }
  // The Z-value head row stores into S_Util.cfg's values, and layer 3 of group 0 is named 文字.
  driver_->Type(kLayers, "txtZdataLayerNo", "3");
  EXPECT_EQ(editor_->util_values()[CfgKey::kZValueLayerNo], "3");
  EXPECT_EQ(text("txtZdataLayerName"), "文字");

  // Opened again while open: the same window, with the edits.
  EXPECT_EQ(OpenLayerDialog(), layers);
  // Reopening does not rebuild the window, so row 64 still holds the last typed "F".
  EXPECT_EQ(text("txtJW00LayerNo_64"), "F");
}

TEST_F(SettingsWindowsSharedTest, BackStoresThePlaceAndTheCloseBoxDoesNot) {
  Open();
  ASSERT_NE(OpenLayerDialog(), nullptr);
  // The close box leaves the stored place at the fixture's 300; only Back stores 1500 by 2100.
  driver_->MoveTo(kLayers, WindowPlace{1500, 2100});
  driver_->CloseBox(kLayers);
  EXPECT_EQ(driver_->Window(kLayers), nullptr);
  EXPECT_FALSE(editor_->layer_dialog_open());
  EXPECT_EQ(editor_->settings().window_positions.layer_dialog_left, 300);

  ASSERT_NE(OpenLayerDialog(), nullptr);
  driver_->MoveTo(kLayers, WindowPlace{1500, 2100});
  driver_->Click(kLayers, "cmdBack");
  EXPECT_EQ(driver_->Window(kLayers), nullptr);
  EXPECT_EQ(editor_->settings().window_positions.layer_dialog_left, 1500);
  EXPECT_EQ(editor_->settings().window_positions.layer_dialog_top, 2100);
  // Back returns to the settings dialog that is still open, the same window as at the start.
  EXPECT_EQ(driver_->Window(kDialog), dialog_);
}

TEST_F(SettingsWindowsSharedTest, BackAfterTheSettingsDialogClosedOpensItAnew) {
  Open();
  const void* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  // Cancel closes the settings dialog but leaves the layer dialog open.
  Click("cmdCancel");
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  ASSERT_EQ(driver_->Window(kLayers), layers);
  // Back with no settings dialog opens the editor and a new settings dialog again, then closes the
  // layer dialog.
  driver_->Click(kLayers, "cmdBack");
  EXPECT_TRUE(editor_->is_open());
  ASSERT_NE(driver_->Window(kDialog), nullptr);
  EXPECT_TRUE(driver_->Visible(kDialog));
  EXPECT_EQ(driver_->Window(kLayers), nullptr);
}

}  // namespace
}  // namespace survey
