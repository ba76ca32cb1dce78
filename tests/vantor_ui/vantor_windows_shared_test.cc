// The scenarios of Vantor's windows after a start without an input, the same for every
// front end (see vantor_windows_driver.h): the settings dialog shows and edits
// VantorSettings, Save writes Vantor.ini, Cancel puts the settings back as they were when
// the dialog opened, its close box ends the program; the file chooser keeps its place in
// Vantor.ini and converts by the same run as a file named on the command line; its
// preview reads a CSV with the columns as they stand; files dropped onto the launcher
// convert in turn with one summary. What only one toolkit has (how a window looks) is
// tested beside it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "common/text_output.h"
#include "support/recording_sink.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_settings.h"
#include "vantor/vantor_start.h"
#include "vantor_ui/vantor_windows_driver.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WindowStep;
using testing::WriteBytes;

using Shown = testing::ShownMessage;
using Recorded = testing::RecordingSink;

const Form& kLauncher = VantorLauncherForm();
const Form& kChooser = VantorChooserForm();
const Form& kPreview = VantorPreviewForm();
const Form& kDialog = VantorSettingsForm();

// A frame place read back may differ from the one set by a pixel.
constexpr int kPixelTwips = 30;

std::string Column(int i) { return ArrayName("txtOrgDataColumn", i); }

// ---- The settings dialog and the chooser over recorded conversions ----------------

class VantorWindowsSharedTest : public ::testing::Test {
 protected:
  void TearDown() override { driver_->Reset(); }

  // Vantor's windows over `settings_`, writing `settings_path`, with the launcher open.
  void OpenLauncher(std::string settings_path = "") {
    settings_path_ = settings_path.empty() ? temp_.File("Vantor.ini") : settings_path;
    driver_->Open(&settings_, settings_path_, &sink_, [this](const std::string& path) {
      converted_.push_back(path);
      columns_at_conversion_ = settings_.source_columns;
      return conversion_exit_code_;
    });
    driver_->ShowLauncher();
  }
  // The same, with the settings dialog opened from the launcher's settings button.
  void OpenDialog(std::string settings_path = "") {
    OpenLauncher(std::move(settings_path));
    driver_->Click(kLauncher, "cmdSeting");
    driver_->Settle();
    ASSERT_NE(driver_->Window(kDialog), nullptr);
  }

  std::string Text(std::string_view name) { return driver_->Text(kDialog, name); }
  bool Checked(std::string_view name) { return driver_->Checked(kDialog, name); }
  void Click(std::string_view name) { driver_->Click(kDialog, name); }
  void Type(std::string_view name, std::string_view utf8) { driver_->Type(kDialog, name, utf8); }
  void Paste(std::string_view name, std::string_view utf8) { driver_->Paste(kDialog, name, utf8); }
  // Clicks a button of the dialog that closes it.
  void ClickAndSettle(std::string_view name) {
    Click(name);
    driver_->Settle();
  }
  std::string FileBytes() const { return ReadBytes(settings_path_); }

  std::unique_ptr<testing::VantorWindowsDriver> driver_ = testing::MakeVantorWindowsDriver();
  TempDir temp_;
  testing::ScopedWorkingDir working_{temp_.path()};
  VantorSettings settings_ = testing::SampleVantorSettings();
  std::string settings_path_;
  Recorded sink_;
  int conversion_exit_code_ = 0;
  std::vector<std::string> converted_;
  std::array<std::string, 6> columns_at_conversion_;
};

TEST_F(VantorWindowsSharedTest, SettingsButtonOpensTheDialogLoadedAtItsPlace) {
  OpenDialog();
  EXPECT_EQ(driver_->Window(kLauncher), nullptr);
  EXPECT_TRUE(driver_->Visible(kDialog));
  EXPECT_EQ(driver_->Caption(kDialog), "Meridol 環境設定");
  const WindowPlace place = driver_->PlaceOf(kDialog);
  EXPECT_NEAR(place.left, 1500, kPixelTwips);
  EXPECT_NEAR(place.top, 900, kPixelTwips);
  EXPECT_FALSE(Checked("chkAutoSw"));
  EXPECT_TRUE(Checked("chkDeleteSw"));
  EXPECT_FALSE(Checked("optMenuSw_0"));
  EXPECT_TRUE(Checked("optMenuSw_1"));
  EXPECT_FALSE(Checked("optMenuSw_2"));
  for (int i = 0; i < kColumnBoxCount; ++i) EXPECT_EQ(Text(Column(i)), std::to_string(i + 1));
  EXPECT_EQ(Text("txtCsvExtension"), ".csv");
  // Loading changes nothing.
  EXPECT_EQ(settings_, testing::SampleVantorSettings());
}

TEST_F(VantorWindowsSharedTest, SwitchesShowOneAsTickedAndKeepOddValuesUntilClicked) {
  struct Case {
    const char* value;
    bool ticked;
  };
  for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", false}, Case{"", false}}) {
    SCOPED_TRACE(c.value);
    settings_.message_switch = c.value;
    settings_.delete_switch = c.value;
    OpenDialog();
    EXPECT_EQ(Checked("chkAutoSw"), c.ticked);
    EXPECT_EQ(Checked("chkDeleteSw"), c.ticked);
    EXPECT_EQ(settings_.message_switch, c.value);
    Click("chkAutoSw");
    EXPECT_EQ(settings_.message_switch, c.ticked ? "0" : "1");
    Click("chkAutoSw");
    EXPECT_EQ(settings_.message_switch, c.ticked ? "1" : "0");
    Click("chkDeleteSw");
    EXPECT_EQ(settings_.delete_switch, c.ticked ? "0" : "1");
  }
}

TEST_F(VantorWindowsSharedTest, NamingOptionsFollowNamingMode) {
  struct Case {
    const char* mode;
    int selected;  // -1: none
  };
  const Case cases[] = {{"0", 0},  {"1", 1},   {"2", 2},    {" 2 ", 2},
                        {"7", -1}, {"-1", -1}, {"abc", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    settings_.naming_mode = c.mode;
    OpenDialog();
    for (int i = 0; i < kNamingOptionCount; ++i) {
      EXPECT_EQ(Checked(ArrayName("optMenuSw", i)), i == c.selected) << i;
    }
    EXPECT_EQ(settings_.naming_mode, c.mode);
    for (int pick : {2, 0, 1}) {
      Click(ArrayName("optMenuSw", pick));
      EXPECT_EQ(settings_.naming_mode, std::to_string(pick));
      for (int i = 0; i < kNamingOptionCount; ++i) {
        EXPECT_EQ(Checked(ArrayName("optMenuSw", i)), i == pick) << pick << " " << i;
      }
    }
  }
}

TEST_F(VantorWindowsSharedTest, NamingModeSevenIsSavedBackUnlessAnOptionIsPicked) {
  settings_.naming_mode = "7";
  OpenDialog();
  ClickAndSettle("cmdSave");
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.naming_mode, "7");
}

TEST_F(VantorWindowsSharedTest, ClicksAndEveryBoxGoIntoTheSettingsAtOnceAsCodePage932) {
  OpenDialog();
  Click("chkAutoSw");
  Click("chkDeleteSw");
  Click("optMenuSw_2");
  EXPECT_EQ(settings_.message_switch, "1");
  EXPECT_EQ(settings_.delete_switch, "0");
  EXPECT_EQ(settings_.naming_mode, "2");
  for (int i = 0; i < kColumnBoxCount; ++i) {
    for (const char* typed : {"12", "", "32767"}) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " '" << typed << "'");
      Type(Column(i), typed);
      EXPECT_EQ(settings_.source_columns[i], typed);
    }
  }
  Type("txtCsvExtension", ".ｔｘｔ");
  EXPECT_EQ(settings_.csv_extension, ".\x82\x94\x82\x98\x82\x94");
  Type("txtCsvExtension", ".TXT");
  EXPECT_EQ(settings_.csv_extension, ".TXT");
  // Nothing is written before Save.
  EXPECT_FALSE(fs::exists(settings_path_));
}

// The reading part: each control shows its setting and every click or keystroke goes into the
// settings at once; a text that is no number of lines, or a code longer than its field, is
// refused as typed.
TEST_F(VantorWindowsSharedTest, TheReadingSettingsShowAndTakeTheirValues) {
  OpenDialog();
  EXPECT_EQ(Text("txtSkipLines"), "0");
  EXPECT_TRUE(Checked("optSeparator_0"));
  EXPECT_FALSE(Checked("chkEmptyZ"));
  EXPECT_EQ(Text("txtDefaultCode"), "");

  Type("txtSkipLines", "2");
  EXPECT_EQ(settings_.skip_lines, "2");
  Type("txtSkipLines", "x");
  EXPECT_EQ(Text("txtSkipLines"), "2");
  EXPECT_EQ(settings_.skip_lines, "2");
  Paste("txtSkipLines", "3");
  EXPECT_EQ(settings_.skip_lines, "3");
  Click("optSeparator_1");
  EXPECT_EQ(settings_.separator, "1");
  EXPECT_FALSE(Checked("optSeparator_0"));
  Click("optSeparator_2");
  EXPECT_EQ(settings_.separator, "2");
  EXPECT_FALSE(Checked("optSeparator_1"));
  Click("chkEmptyZ");
  EXPECT_EQ(settings_.empty_z, "1");
  Type("txtDefaultCode", "0100");
  EXPECT_EQ(settings_.default_code, "0100");
  Type("txtDefaultCode", "０１００杭");
  EXPECT_EQ(settings_.default_code, "\x82\x4F\x82\x50\x82\x4F\x82\x4F\x8D\x59");
  // Typed a character at a time: the 21st byte does not fit the code field.
  Type("txtDefaultCode", "012345678901234567890");
  EXPECT_EQ(settings_.default_code, "01234567890123456789");
  EXPECT_EQ(Text("txtDefaultCode"), "01234567890123456789");
}

// The settings of SIMA files: the boxes show the shipped code and line type and take a code
// that fits its field and a line type of at most two digits, refusing anything else as typed.
TEST_F(VantorWindowsSharedTest, TheSimaSettingsShowAndTakeTheirValues) {
  OpenDialog();
  EXPECT_EQ(Text("txtSimaPointCode"), "0100");
  EXPECT_EQ(Text("txtSimaLineType"), "31");
  Type("txtSimaPointCode", "0500");
  EXPECT_EQ(settings_.sima_point_code, "0500");
  Type("txtSimaPointCode", "0500杭");
  EXPECT_EQ(settings_.sima_point_code, "0500\x8D\x59");
  Type("txtSimaPointCode", "012345678901234567890");
  EXPECT_EQ(settings_.sima_point_code, "01234567890123456789");
  Type("txtSimaLineType", "415");
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
  EXPECT_EQ(Text("txtSimaLineType"), "41");
  Type("txtSimaLineType", "x");
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
  EXPECT_EQ(Text("txtSimaLineType"), "41");
  for (const char* pasted : {"x", "4x", "415"}) {
    SCOPED_TRACE(pasted);
    Paste("txtSimaLineType", pasted);
    EXPECT_EQ(settings_.sima_parcel_line_type, "41");
    EXPECT_EQ(Text("txtSimaLineType"), "41");
  }
  // Typed a key at a time, the digit before the letter is taken.
  Type("txtSimaLineType", "4x");
  EXPECT_EQ(settings_.sima_parcel_line_type, "4");
  EXPECT_EQ(Text("txtSimaLineType"), "4");
}

// A column box takes a column number or nothing, the extension box a period and what a
// file name can hold: anything else is refused as it is typed or pasted, as a character
// code page 932 cannot hold is, so a wrong value never reaches Vantor.ini.
TEST_F(VantorWindowsSharedTest, TextsThatAreNoColumnOrExtensionAreRefusedAsTyped) {
  OpenDialog();
  struct Case {
    const char* typed;  // a key at a time over the selected "7"
    const char* kept;   // what the box and the setting hold then
  };
  // A refused key gives back the selection it replaced, so the next key replaces it as the
  // refused one would have (" 3" gives 3, not 37).
  const Case typed_cases[] = {{"A", "7"},    {"abc", "7"},     {"0", "7"},  {"１０", "7"},
                              {"1.5", "15"}, {"40000", "4000"}, {" 3", "3"}, {"-2", "2"},
                              {"07", "7"}};
  for (int i = 0; i < kColumnBoxCount; ++i) {
    for (const Case& c : typed_cases) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " typed '" << c.typed << "'");
      Type(Column(i), "7");
      Type(Column(i), c.typed);
      EXPECT_EQ(Text(Column(i)), c.kept);
      EXPECT_EQ(settings_.source_columns[i], c.kept);
    }
    // Pasted at once: the whole text is refused.
    Type(Column(i), "7");
    for (const char* pasted : {"A", "7A", "0", "07", "１０", " 3", "1.5", "-2", "40000"}) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " pasted '" << pasted << "'");
      Paste(Column(i), pasted);
      EXPECT_EQ(Text(Column(i)), "7");
      EXPECT_EQ(settings_.source_columns[i], "7");
    }
    Paste(Column(i), "10");
    EXPECT_EQ(settings_.source_columns[i], "10");
    Paste(Column(i), "");
    EXPECT_EQ(settings_.source_columns[i], "");
  }
  // Typed after what the box holds: "7" then "x" leaves "7"; "0" after "7" makes 70.
  Type(Column(1), "7");
  driver_->TypeAtEnd(kDialog, Column(1), "x0");
  EXPECT_EQ(Text(Column(1)), "70");
  EXPECT_EQ(settings_.source_columns[1], "70");

  const char* const signs[] = {"csv",   ".c/v", ".c:v", ".c*v", ".c?v",
                               ".c\"v", ".c<v", ".c|v", ".c\\v"};
  for (const char* text : signs) {
    SCOPED_TRACE(text);
    Type("txtCsvExtension", ".csv");
    // Typed: the sign is refused, the characters around it are taken.
    Type("txtCsvExtension", text);
    const std::string kept = text[0] == '.' ? ".cv" : ".csv";
    EXPECT_EQ(Text("txtCsvExtension"), kept);
    EXPECT_EQ(settings_.csv_extension, kept);
    // Pasted: the whole text is refused.
    Type("txtCsvExtension", ".csv");
    Paste("txtCsvExtension", text);
    EXPECT_EQ(Text("txtCsvExtension"), ".csv");
    EXPECT_EQ(settings_.csv_extension, ".csv");
  }
  Paste("txtCsvExtension", ".ｔｘｔ");
  EXPECT_EQ(settings_.csv_extension, ".\x82\x94\x82\x98\x82\x94");
}

// A column number that Vantor.ini holds although it is none is shown as it is, kept
// when not edited, and can be deleted a character at a time.
TEST_F(VantorWindowsSharedTest, AColumnFromTheFileThatIsNoNumberCanBeDeleted) {
  settings_.source_columns[1] = "A1";
  OpenDialog();
  EXPECT_EQ(Text(Column(1)), "A1");
  driver_->TypeAtEnd(kDialog, Column(1), "2");
  EXPECT_EQ(Text(Column(1)), "A1");
  EXPECT_EQ(settings_.source_columns[1], "A1");
  driver_->Backspace(kDialog, Column(1));
  EXPECT_EQ(settings_.source_columns[1], "A");
  driver_->Backspace(kDialog, Column(1));
  EXPECT_EQ(settings_.source_columns[1], "");
  driver_->TypeAtEnd(kDialog, Column(1), "2");
  EXPECT_EQ(settings_.source_columns[1], "2");
}

TEST_F(VantorWindowsSharedTest, CharactersCodePage932CannotHoldAreNotTaken) {
  OpenDialog();
  Type(Column(0), "7");
  driver_->TypeAtEnd(kDialog, Column(0), "é€");
  EXPECT_EQ(Text(Column(0)), "7");
  EXPECT_EQ(settings_.source_columns[0], "7");
  Paste(Column(0), "7é€");
  EXPECT_EQ(Text(Column(0)), "7");
  EXPECT_EQ(settings_.source_columns[0], "7");
  Type("txtCsvExtension", ".c");
  driver_->TypeAtEnd(kDialog, "txtCsvExtension", "é");
  EXPECT_EQ(Text("txtCsvExtension"), ".c");
  EXPECT_EQ(settings_.csv_extension, ".c");
}

TEST_F(VantorWindowsSharedTest, UneditedBoxesKeepTheirBytes) {
  // A half-width katakana, a lone lead byte and a byte that is no character.
  settings_.source_columns[2] = "\xB1\x81";
  settings_.csv_extension = ".\xFF";
  OpenDialog();
  EXPECT_EQ(Text(Column(2)), "ｱ\uFFFD");
  ClickAndSettle("cmdSave");
  const VantorSettings expected = settings_;
  ASSERT_EQ(FileBytes(), FormatVantorSettings(expected));
  EXPECT_EQ(settings_.source_columns[2], "\xB1\x81");
  EXPECT_EQ(settings_.csv_extension, ".\xFF");

  // A box shown with an unreadable character takes only deletions until it is gone.
  OpenDialog();
  driver_->TypeAtEnd(kDialog, Column(2), "9");
  EXPECT_EQ(Text(Column(2)), "ｱ\uFFFD");
  driver_->Backspace(kDialog, Column(2));
  EXPECT_EQ(Text(Column(2)), "ｱ");
  EXPECT_EQ(settings_.source_columns[2], "\xB1");
}

TEST_F(VantorWindowsSharedTest, SaveStoresThePlaceWritesTheFileAndReturnsToTheLauncher) {
  OpenDialog();
  Type(Column(3), "9");
  Click("optMenuSw_2");
  driver_->MoveTo(kDialog, 2400, 1800);
  ClickAndSettle("cmdSave");

  EXPECT_EQ(settings_.window_positions.settings_left, 2400);
  EXPECT_EQ(settings_.window_positions.settings_top, 1800);
  EXPECT_EQ(FileBytes(), FormatVantorSettings(settings_));
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved, settings_);
  EXPECT_EQ(saved.source_columns[3], "9");
  EXPECT_EQ(saved.naming_mode, "2");
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_TRUE(driver_->Visible(kLauncher));
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(VantorWindowsSharedTest, SaveWithoutChangesRewritesTheSameValues) {
  OpenDialog();
  ClickAndSettle("cmdSave");
  EXPECT_EQ(FileBytes(), FormatVantorSettings(testing::SampleVantorSettings()));
}

TEST_F(VantorWindowsSharedTest, SaveClampsAPlaceBeyondSixteenBits) {
  OpenDialog();
  driver_->MoveTo(kDialog, -40000, 40000);
  ClickAndSettle("cmdSave");
  EXPECT_EQ(settings_.window_positions.settings_left, -32768);
  EXPECT_EQ(settings_.window_positions.settings_top, 32767);
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.window_positions.settings_left, -32768);
  EXPECT_EQ(saved.window_positions.settings_top, 32767);
}

TEST_F(VantorWindowsSharedTest, SaveThatCannotWriteSaysWhyAndStays) {
  const std::string unwritable = temp_.File("missing/Vantor.ini");
  OpenDialog(unwritable);
  ClickAndSettle("cmdSave");
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, unwritable + " を保存できません。");
  EXPECT_FALSE(sink_.shown[0].detail.empty());
  EXPECT_TRUE(driver_->Visible(kDialog));
  EXPECT_EQ(driver_->Window(kLauncher), nullptr);
}

TEST_F(VantorWindowsSharedTest, CancelPutsTheSettingsBackAsTheyWereAndWritesNothing) {
  OpenDialog();
  Type(Column(1), "8");
  Click("chkAutoSw");
  driver_->MoveTo(kDialog, 4000, 4000);
  ClickAndSettle("cmdCancel");

  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_TRUE(driver_->Visible(kLauncher));
  EXPECT_FALSE(fs::exists(settings_path_));
  EXPECT_EQ(settings_.source_columns[1], "2");
  EXPECT_EQ(settings_.message_switch, "0");
  EXPECT_EQ(settings_.window_positions.settings_left, 1500);
  EXPECT_EQ(settings_.window_positions.settings_top, 900);

  // Reopened, the dialog shows the settings as they were and stands where it was stored.
  driver_->Click(kLauncher, "cmdSeting");
  driver_->Settle();
  ASSERT_NE(driver_->Window(kDialog), nullptr);
  EXPECT_EQ(Text(Column(1)), "2");
  EXPECT_FALSE(Checked("chkAutoSw"));
  const WindowPlace place = driver_->PlaceOf(kDialog);
  EXPECT_NEAR(place.left, 1500, kPixelTwips);
  EXPECT_NEAR(place.top, 900, kPixelTwips);
  Type(Column(1), "9");
  ClickAndSettle("cmdCancel");

  // A conversion started from the launcher uses the column as it was, and so does the
  // chooser's write of its place.
  driver_->Click(kLauncher, "cmdLoadFile");
  driver_->Settle();
  ASSERT_NE(driver_->Window(kChooser), nullptr);
  driver_->Click(kChooser, "cmdOK");
  driver_->Settle();
  ASSERT_EQ(converted_.size(), 1u);
  EXPECT_EQ(columns_at_conversion_[1], "2");
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.source_columns[1], "2");
  EXPECT_EQ(driver_->ExitCode(), 0);
}

TEST_F(VantorWindowsSharedTest, ClosingTheDialogEndsTheProgram) {
  OpenDialog();
  driver_->CloseBox(kDialog);
  driver_->Settle();
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_EQ(driver_->ExitCode(), 0);
  EXPECT_EQ(driver_->Run(), 0);
  EXPECT_FALSE(fs::exists(settings_path_));
}

// Vantor's file chooser lists every file of the working directory and remembers its place
// in Vantor.ini.
TEST_F(VantorWindowsSharedTest, ChooserCancelWritesItsPlaceAndReopensThere) {
  WriteBytes(temp_.path() / "field.csv", "1,2,3\r\n");
  conversion_exit_code_ = 1;
  OpenLauncher();
  driver_->Click(kLauncher, "cmdLoadFile");
  driver_->Settle();
  ASSERT_NE(driver_->Window(kChooser), nullptr);
  WindowPlace place = driver_->PlaceOf(kChooser);
  EXPECT_NEAR(place.left, 3000, kPixelTwips);
  EXPECT_NEAR(place.top, 2400, kPixelTwips);
  EXPECT_EQ(driver_->Files(kChooser), std::vector<std::string>{"field.csv"});
  driver_->MoveTo(kChooser, 600, 750);
  driver_->Click(kChooser, "cmdCancel");
  driver_->Settle();

  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.window_positions.chooser_left, 600);
  EXPECT_EQ(saved.window_positions.chooser_top, 750);
  ASSERT_TRUE(driver_->Visible(kLauncher));
  driver_->Click(kLauncher, "cmdLoadFile");
  driver_->Settle();
  ASSERT_NE(driver_->Window(kChooser), nullptr);
  place = driver_->PlaceOf(kChooser);
  EXPECT_NEAR(place.left, 600, kPixelTwips);
  EXPECT_NEAR(place.top, 750, kPixelTwips);

  ASSERT_TRUE(driver_->DoubleClickFile(kChooser, "field.csv"));
  driver_->Settle();
  EXPECT_EQ(converted_, std::vector<std::string>{driver_->ChooserPath(temp_.path(), "field.csv")});
  EXPECT_EQ(driver_->ExitCode(), 1);
}

// The preview beside Vantor's chooser reads a CSV with the column settings as they
// stand in memory: X and Y swapped there turn the row of points.
TEST_F(VantorWindowsSharedTest, PreviewReadsTheCsvWithTheCurrentColumns) {
  WriteBytes(temp_.path() / "field.csv",
             "P1,100.5,-20.25,1,3101\r\nP2,101.5,-20.25,1,3101\r\nP3,102.5,-20.25,1,0100\r\n");
  settings_.naming_mode = "0";
  ASSERT_TRUE(SaveVantorSettings(temp_.File("Vantor.ini"), settings_).ok());
  const VantorSettings on_disk = settings_;
  struct Case {
    std::array<std::string, 6> columns;
    const char* x_line;
  };
  for (const Case& c : {Case{{"1", "2", "3", "4", "5", "6"}, "X 100.500 ～ 102.500"},
                        Case{{"1", "3", "2", "4", "5", "6"}, "X -20.250 ～ -20.250"}}) {
    SCOPED_TRACE(c.x_line);
    settings_ = on_disk;
    settings_.source_columns = c.columns;
    OpenLauncher();
    driver_->Click(kLauncher, "cmdLoadFile");
    driver_->Settle();
    ASSERT_NE(driver_->Window(kChooser), nullptr);
    ASSERT_TRUE(driver_->Visible(kPreview));
    ASSERT_TRUE(driver_->ChooseFile(kChooser, "field.csv"));
    const PreviewLayout layout = driver_->Preview(kPreview);
    ASSERT_GE(layout.text_lines.size(), 4u);
    EXPECT_EQ(layout.text_lines[0], "field.csv");
    EXPECT_EQ(layout.text_lines[1], "点数 3　連続線 1");
    EXPECT_EQ(layout.text_lines[2], c.x_line);
    EXPECT_EQ(layout.points.size(), 3u);
    driver_->Click(kChooser, "cmdCancel");
    driver_->Settle();
    EXPECT_EQ(driver_->Window(kPreview), nullptr);
    EXPECT_TRUE(sink_.shown.empty());
    EXPECT_TRUE(converted_.empty());
    // Nothing written but the chooser's place, as it closed.
    EXPECT_EQ(testing::ListFolder(temp_.path()),
              (std::vector<std::string>{"Vantor.ini", "field.csv"}));
  }
}

// ---- The program's windows, run as after a start without an input ----------------

// What one start of Vantor left: exit code, standard error, messages, output.
struct Outcome {
  int exit_code = -1;
  std::string err;
  std::vector<Shown> messages;
  std::string output;
};

class VantorProgramWindowsSharedTest : public ::testing::Test {
 protected:
  void TearDown() override { driver_->Reset(); }

  VantorSettings ProgramSettings(const char* naming_mode) const {
    VantorSettings settings = testing::SampleVantorSettings();
    settings.delete_switch = "0";
    settings.naming_mode = naming_mode;
    settings.window_positions = {45, 3750, 600, 750};
    return settings;
  }

  // The steps that open the chooser from the launcher, pick `name` and confirm (no file
  // picked when `name` is empty).
  std::vector<WindowStep> ConvertInTheChooser(std::string name) {
    return {
        {&kLauncher, [this] { driver_->Click(kLauncher, "cmdLoadFile"); }},
        {&kChooser,
         [this, name] {
           if (!name.empty()) {
             EXPECT_TRUE(driver_->ChooseFile(kChooser, name));
           }
           driver_->Click(kChooser, "cmdOK");
         }},
    };
  }

  std::unique_ptr<testing::VantorWindowsDriver> driver_ = testing::MakeVantorWindowsDriver();
  TempDir temp_;
  testing::ScopedWorkingDir working_{temp_.path()};
};

TEST_F(VantorProgramWindowsSharedTest, ChooserConvertsByTheSameRunAsTheCommandLine) {
  struct Case {
    const char* naming_mode;
    int exit_code;
    const char* message;
  };
  for (const Case& c :
       {Case{"0", kExitSuccess, "変換成功！！"}, Case{"7", kExitRunFailed, nullptr}}) {
    SCOPED_TRACE(c.naming_mode);
    WriteBytes(temp_.path() / "field.csv", "P1,1.5,2.25,3,3101,r\r\n");
    const VantorSettings settings = ProgramSettings(c.naming_mode);
    ASSERT_TRUE(SaveVantorSettings(temp_.File("Vantor.ini"), settings).ok());
    const std::string source = driver_->ChooserPath(temp_.path(), "field.csv");

    Outcome command_line;
    {
      Recorded sink;
      StringOutput err;
      const char* argv[] = {"Vantor", source.c_str()};
      command_line.exit_code = StartVantor(2, argv, &sink, err);
      command_line.err = err.str();
      command_line.messages = sink.shown;
      command_line.output = ReadBytes(temp_.path() / "field.Xyz");
      fs::remove(temp_.path() / "field.Xyz");
    }

    Outcome chooser;
    Recorded sink;
    StringOutput err;
    VantorSettings in_memory = settings;
    const testing::StepsRun run = driver_->RunProgram(&in_memory, temp_.File("Vantor.ini"), &sink,
                                                      err, ConvertInTheChooser("field.csv"));
    EXPECT_EQ(run.waiting_for, "");
    chooser.exit_code = run.exit_code;
    chooser.err = err.str();
    chooser.messages = sink.shown;
    chooser.output = ReadBytes(temp_.path() / "field.Xyz");
    fs::remove(temp_.path() / "field.Xyz");

    EXPECT_EQ(chooser.exit_code, c.exit_code);
    EXPECT_EQ(chooser.exit_code, command_line.exit_code);
    EXPECT_EQ(chooser.err, command_line.err);
    EXPECT_EQ(chooser.messages, command_line.messages);
    ASSERT_EQ(chooser.messages.size(), 1u);
    if (c.message != nullptr) {
      EXPECT_EQ(chooser.messages[0].text, c.message);
    }
    EXPECT_EQ(chooser.output, command_line.output);
    EXPECT_EQ(chooser.output.empty(), c.exit_code != kExitSuccess);
    // The chooser stored its place, where it opened, before the run.
    VantorSettings saved;
    ASSERT_TRUE(LoadVantorSettings(temp_.File("Vantor.ini"), &saved).ok());
    EXPECT_EQ(saved, settings);
  }
}

TEST_F(VantorProgramWindowsSharedTest, ConfirmingWithoutAFileFailsSayingSo) {
  VantorSettings settings = ProgramSettings("0");
  ASSERT_TRUE(SaveVantorSettings(temp_.File("Vantor.ini"), settings).ok());
  Recorded sink;
  StringOutput err;
  const testing::StepsRun run =
      driver_->RunProgram(&settings, temp_.File("Vantor.ini"), &sink, err, ConvertInTheChooser(""));
  EXPECT_EQ(run.waiting_for, "");
  EXPECT_EQ(run.exit_code, kExitRunFailed);
  EXPECT_EQ(err.str(), "Vantor: ファイルが選ばれていません\n");
  EXPECT_EQ(sink.shown, (std::vector<Shown>{{"変換できません！！", "ファイルが選ばれていません"}}));
  EXPECT_EQ(testing::ListFolder(temp_.path()), std::vector<std::string>{"Vantor.ini"});
}

// Files dropped onto Vantor's launcher: each converts by the run of the command line, once
// the drop is over; one summary names every result, the worst exit code ends the program.
TEST_F(VantorProgramWindowsSharedTest, DroppedFilesConvertInTurnWithOneSummary) {
  WriteBytes(temp_.path() / "field.csv", "P1,1.5,2.25,3,3101,r\r\n");
  WriteBytes(temp_.path() / "header.csv", "name,x,y,z,code,remark\r\nP1,1,2,3,01,r\r\n");
  WriteBytes(temp_.path() / "photo.jpg", "jpg");
  VantorSettings settings = ProgramSettings("0");
  ASSERT_TRUE(SaveVantorSettings(temp_.File("Vantor.ini"), settings).ok());
  Recorded sink;
  StringOutput err;
  bool taken = false;
  bool ran_inside_the_drop = true;
  const std::vector<std::string> paths = {driver_->ChooserPath(temp_.path(), "field.csv"),
                                          driver_->ChooserPath(temp_.path(), "header.csv"),
                                          driver_->ChooserPath(temp_.path(), "photo.jpg")};
  const testing::StepsRun run = driver_->RunProgram(
      &settings, temp_.File("Vantor.ini"), &sink, err,
      {{&kLauncher, [&] {
          taken = driver_->DropFiles(kLauncher, paths);
          ran_inside_the_drop = !sink.shown.empty() || fs::exists(temp_.path() / "field.Xyz");
        }}});
  EXPECT_EQ(run.waiting_for, "");
  EXPECT_TRUE(taken);
  EXPECT_FALSE(ran_inside_the_drop);
  EXPECT_EQ(run.exit_code, kExitRunFailed);
  EXPECT_TRUE(fs::exists(temp_.path() / "field.Xyz"));
  EXPECT_FALSE(fs::exists(temp_.path() / "header.Xyz"));
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].text,
            "3 件のファイルのうち 1 件を変換しました。\n"
            "field.csv: 変換成功！！\n"
            "header.csv: 変換できません！！\n"
            "photo.jpg: 変換しませんでした（" +
                VantorDropRefusal() + "）");
  EXPECT_NE(sink.shown[0].detail.find("header.csv: "), std::string::npos);
  EXPECT_NE(err.str().find("Vantor: photo.jpg: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace survey
