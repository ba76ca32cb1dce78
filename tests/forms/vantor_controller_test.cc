// Vantor's settings dialog and launcher side driven through a fake host, without a
// toolkit: what Save, Cancel and the close box do, and the one writer of Vantor.ini.
#include "vantor/forms/vantor_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/fake_host.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_settings_editor.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

using testing::FakeHost;
using testing::RecordingSink;
using testing::TempDir;

// Fixture: the controller edits settings_ through a pointer, so the test sees its changes
// directly. The settings dialog starts at 1500,900.
class VantorControllerTest : public ::testing::Test {
 protected:
  VantorControllerTest() {
    settings_.window_positions.settings_left = 1500;
    settings_.window_positions.settings_top = 900;
  }

  // The controller with its launcher flow, the launcher open; a conversion records the
  // X column of the settings it runs with.
  void Start(std::string settings_path) {
    // Start builds the controller over settings_ and the given path, then a launcher from the
    // controller's config and callbacks. The conversion callback records the X column,
    // source_columns[1], as it stands when the conversion runs. set_launcher hands the controller
    // the launcher so it can go back to it. Calling Start again replaces both objects.
    controller_ = std::make_unique<VantorController>(&settings_, settings_path, &host_, &sink_);
    launcher_ = std::make_unique<LauncherController>(
        controller_->MakeLauncherConfig(),
        controller_->MakeLauncherCallbacks([this](const std::string&) {
          converted_with_x_column_.push_back(settings_.source_columns[1]);
          return 1;
        }),
        &host_, &sink_);
    controller_->set_launcher(launcher_.get());
    launcher_->ShowLauncher();
    host_.TakeLog();
  }

  // Reads the settings back from disk into a fresh object; a failed load fails the test.
  VantorSettings LoadIni() const {
    VantorSettings loaded;
    const Status status = LoadVantorSettings(ini_, &loaded);
    EXPECT_TRUE(status.ok()) << status.reason();
    return loaded;
  }

  TempDir dir_;
  std::string ini_ = dir_.File("Vantor.ini");
  VantorSettings settings_;
  FakeHost host_;
  RecordingSink sink_;
  std::unique_ptr<VantorController> controller_;
  std::unique_ptr<LauncherController> launcher_;
  std::vector<std::string> converted_with_x_column_;
};

TEST_F(VantorControllerTest, SettingsButtonOpensTheDialogWhereItWasAndSaveGoesBack) {
  Start(ini_);
  launcher_->SettingsButtonClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmVantor_Initialize at 1500,900",
                                                       "close frmVantor_Credit"}));
  settings_.csv_extension = ".txt";
  // Save writes the dialog's place given here, together with the edited extension, then shows the
  // launcher before closing the dialog.
  controller_->SettingsSaveClicked({-15, 2000});
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmVantor_Credit centred",
                                                       "close frmVantor_Initialize"}));
  const VantorSettings saved = LoadIni();
  EXPECT_EQ(saved.window_positions.settings_left, -15);
  EXPECT_EQ(saved.window_positions.settings_top, 2000);
  EXPECT_EQ(saved.csv_extension, ".txt");
  // What was written equals the settings in memory.
  EXPECT_EQ(saved, settings_);
  EXPECT_TRUE(sink_.shown.empty());
}

// With a folder that does not exist, Save fails: the dialog stays, the message begins with the
// path, and the run does not end.
TEST_F(VantorControllerTest, ASaveThatFailsKeepsTheDialogAndSaysWhy) {
  const std::string missing = dir_.File("no such folder/Vantor.ini");
  Start(missing);
  controller_->ShowSettingsDialog();
  host_.TakeLog();
  controller_->SettingsSaveClicked({1, 2});
  EXPECT_TRUE(host_.TakeLog().empty());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].rfind(missing + " を保存できません。 | ", 0), 0u) << sink_.shown[0];
  EXPECT_FALSE(launcher_->exit_code());
}

TEST_F(VantorControllerTest, CancelAndTheCloseBoxWriteNothing) {
  Start(ini_);
  launcher_->SettingsButtonClicked();
  host_.TakeLog();
  // Cancel goes back to the launcher, shown before the dialog closes.
  controller_->SettingsCancelClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmVantor_Credit centred",
                                                       "close frmVantor_Initialize"}));
  // Save and Cancel of a dialog no longer open change nothing.
  controller_->SettingsSaveClicked({1, 2});
  // Save of a dialog no longer open changes no window.
  EXPECT_TRUE(host_.TakeLog().empty());

  launcher_->SettingsButtonClicked();
  host_.TakeLog();
  // The close box closes the dialog and ends the run with 0 without reopening the launcher;
  // nothing was ever written to Vantor.ini.
  controller_->SettingsClosedByUser();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmVantor_Initialize", "end 0"}));
  EXPECT_EQ(launcher_->exit_code(), 0);
  EXPECT_FALSE(std::filesystem::exists(ini_));
}

// Cancel restores the values the settings held when the dialog opened. A later conversion, or any
// later write of Vantor.ini, sees the old values.
TEST_F(VantorControllerTest, CancelForgetsTheEditsSoNoConversionOrLaterWriteUsesThem) {
  settings_.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings_.csv_extension = ".csv";
  Start(ini_);
  launcher_->SettingsButtonClicked();
  // This editor works on the same settings_ the controller holds, so its edits change them
  // directly.
  VantorSettingsEditor editor(&settings_);
  ASSERT_TRUE(editor.ColumnEdited(1, "9").ok());
  ASSERT_TRUE(editor.CsvExtensionEdited(".txt").ok());
  editor.MessageBoxClicked(true);
  controller_->SettingsCancelClicked();
  // After Cancel, the column, extension and message switch are back to "2", ".csv" and "".
  EXPECT_EQ(settings_.source_columns[1], "2");
  EXPECT_EQ(settings_.csv_extension, ".csv");
  EXPECT_EQ(settings_.message_switch, "");

  // A conversion from the launcher uses the column as it was.
  launcher_->FileButtonClicked();
  launcher_->ChooserConfirmed(dir_.File("a.csv"));
  // The conversion ran with "2", not the cancelled "9".
  EXPECT_EQ(converted_with_x_column_, std::vector<std::string>{"2"});

  // The chooser's write of its place keeps the column as it was too.
  Start(ini_);
  // Cancel in the chooser writes its place to Vantor.ini; the file also holds the restored column
  // and extension.
  launcher_->FileButtonClicked();
  launcher_->ChooserCancelled();
  EXPECT_EQ(LoadIni().source_columns[1], "2");
  EXPECT_EQ(LoadIni().csv_extension, ".csv");

  // Edits that are saved stay, and a later Cancel goes back to them.
  launcher_->SettingsButtonClicked();
  ASSERT_TRUE(editor.ColumnEdited(1, "7").ok());
  // Save of "7" sets a new point to restore to, so the later Cancel of "8" returns to "7", both in
  // memory and on disk.
  controller_->SettingsSaveClicked({1, 2});
  launcher_->SettingsButtonClicked();
  ASSERT_TRUE(editor.ColumnEdited(1, "8").ok());
  controller_->SettingsCancelClicked();
  EXPECT_EQ(settings_.source_columns[1], "7");
  EXPECT_EQ(LoadIni().source_columns[1], "7");
}

TEST_F(VantorControllerTest, TheChooserStoresItsPlaceThroughTheSameWriter) {
  settings_.window_positions.chooser_left = 300;
  settings_.window_positions.chooser_top = 400;
  Start(ini_);
  launcher_->FileButtonClicked();
  // The preview opens at 300 + 6375 = 6675, the same offset as Zobrin's 7875 from 1500, and at the
  // chooser's top of 400.
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmVantor_Preview at 6675,400",
                                                       "show frmVantor_FileSelect at 300,400",
                                                       "close frmVantor_Credit"}));
  launcher_->ChooserCancelled();
  // Cancel stored the host's place for the chooser through the same Vantor.ini writer.
  EXPECT_EQ(LoadIni().window_positions.chooser_left, host_.place.left);
  EXPECT_EQ(LoadIni().window_positions.chooser_top, host_.place.top);
}

}  // namespace
}  // namespace survey
