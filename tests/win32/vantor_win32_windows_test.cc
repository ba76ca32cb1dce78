// Vantor's native windows driven by control id against VantorController and the
// settings editor: the settings dialog shows and edits VantorSettings, Save writes
// Vantor.ini, Cancel and the close box, the chooser converts by the same run as a
// file named on the command line, its preview reads a CSV with the column settings as
// they stand, and files dropped onto the launcher convert in turn with one summary.
#include "vantor/win32/vantor_win32_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "common/preview/preview.h"
#include "support/test_files.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_settings.h"
#include "vantor/vantor_start.h"
#include "win32/win32_test_support.h"

namespace survey {
namespace {

using testing::ChooseEntry;
using testing::Click;
using testing::ControlById;
using testing::DropFiles;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempDir;
using testing::TextOf;
using testing::Type;
using testing::WriteBytes;

// Every field the dialog tests read has a value here; window_positions gives settings_left 1500
// and settings_top 900 first, in the units the place test compares within 1440/dpi, one pixel's
// worth of twips.
VantorSettings SampleSettings() {
  VantorSettings settings;
  settings.message_switch = "0";
  settings.delete_switch = "1";
  settings.naming_mode = "1";
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {1500, 900, 3000, 2400};
  return settings;
}

// Each test starts with the settings dialog already open over settings_. The conversion callback
// converts nothing: it records the path and copies the column settings as they stand at that
// moment, so a test can tell which settings a conversion saw.
class VantorWin32DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  // Vantor's windows over `settings_`, writing `settings_path`, with the dialog open.
  void Open(std::string settings_path = "") {
    // The old windows are destroyed before the new ones are made, so a test that reopens with
    // another path never has two sets of windows alive at once.
    windows_.reset();
    // An empty path means Vantor.ini in the temp folder, which nothing writes before Save, so a
    // test can read the file's absence as "nothing was written".
    settings_path_ = settings_path.empty() ? temp_.File("Vantor.ini") : settings_path;
    windows_ = std::make_unique<VantorWin32Windows>(
        &settings_, settings_path_, &sink_, [this](const std::string& path) {
          converted_.push_back(path);
          columns_at_conversion_ = settings_.source_columns;
          // Zero makes every recorded conversion count as a success, which the launcher's exit
          // code of 0 then shows.
          return 0;
        });
    windows_->ShowLauncher();
    // The dialog is reached as a user reaches it; opening it retires the launcher, and
    // DeleteRetired destroys that launcher now, before any test looks for it.
    Click(*launcher(), "cmdSeting");
    windows_->launcher_host().DeleteRetired();
  }

  FormWindow* launcher() { return windows_->launcher_host().launcher(); }
  FormWindow& dialog() { return *windows_->dialog(); }
  // The control name of column box i (0 to 5) as ArrayName builds it from the box's base name.
  static std::string Column(int i) { return ArrayName("txtOrgDataColumn", i); }
  std::string FileBytes() const { return ReadBytes(settings_path_); }

  TempDir temp_;
  VantorSettings settings_ = SampleSettings();
  std::string settings_path_;
  RecordingSink sink_;
  std::vector<std::string> converted_;
  std::array<std::string, 6> columns_at_conversion_;
  // Declared last, so it is destroyed first, while the settings, sink and vectors its callbacks
  // point to are still alive.
  std::unique_ptr<VantorWin32Windows> windows_;
};

TEST_F(VantorWin32DialogTest, SettingsButtonOpensTheDialogLoadedAtItsPlace) {
  ASSERT_NE(windows_->dialog(), nullptr);
  EXPECT_EQ(launcher(), nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog().hwnd()));
  const WindowPlace place = dialog().FramePlace();
  const ScreenDpi dpi = SystemDpi();
  // The frame is placed in whole pixels, so the place read back may be off by up to one pixel,
  // 1440/dpi twips.
  EXPECT_NEAR(place.left, 1500, 1440.0 / dpi.x);
  EXPECT_NEAR(place.top, 900, 1440.0 / dpi.y);
  // message_switch "0" leaves chkAutoSw clear, delete_switch "1" checks chkDeleteSw, and
  // naming_mode "1" checks only the second of the three options.
  EXPECT_FALSE(dialog().Checked("chkAutoSw"));
  EXPECT_TRUE(dialog().Checked("chkDeleteSw"));
  EXPECT_FALSE(dialog().Checked("optMenuSw_0"));
  EXPECT_TRUE(dialog().Checked("optMenuSw_1"));
  EXPECT_FALSE(dialog().Checked("optMenuSw_2"));
  // Box i shows "i+1", the sample's columns "1" to "6".
  for (int i = 0; i < kColumnBoxCount; ++i) {
    EXPECT_EQ(TextOf(dialog(), Column(i)), std::to_string(i + 1));
  }
  EXPECT_EQ(TextOf(dialog(), "txtCsvExtension"), ".csv");
  // Loading raised no edit.
  EXPECT_EQ(settings_, SampleSettings());
}

TEST_F(VantorWin32DialogTest, ClicksAndTypingGoIntoTheSettingsAtOnce) {
  // Each click goes into settings_ at once: message_switch "0" becomes "1", delete_switch "1"
  // becomes "0", and option 2 sets naming_mode "2" and clears option 1.
  Click(dialog(), "chkAutoSw");
  Click(dialog(), "chkDeleteSw");
  Click(dialog(), "optMenuSw_2");
  EXPECT_EQ(settings_.message_switch, "1");
  EXPECT_EQ(settings_.delete_switch, "0");
  EXPECT_EQ(settings_.naming_mode, "2");
  EXPECT_FALSE(dialog().Checked("optMenuSw_1"));

  Type(dialog(), Column(0), "10");
  EXPECT_EQ(settings_.source_columns[0], "10");
  // An empty column box is taken, stored as an empty string.
  Type(dialog(), Column(5), "");
  EXPECT_EQ(settings_.source_columns[5], "");
  Type(dialog(), "txtCsvExtension", ".ｔｘｔ");
  // The full-width text typed as UTF-8 is kept in the settings in other bytes than those typed.
  EXPECT_EQ(settings_.csv_extension, ".\x82\x94\x82\x98\x82\x94");
  // Nothing is written before Save.
  EXPECT_FALSE(std::filesystem::exists(settings_path_));
}

TEST_F(VantorWin32DialogTest, TheReadingSettingsShowAndTakeTheirValues) {
  // SampleSettings leaves these fields at VantorSettings' own values: skip_lines "0", separator
  // option 0, empty_z clear, SIMA point code "0100", parcel line type "31".
  EXPECT_EQ(TextOf(dialog(), "txtSkipLines"), "0");
  EXPECT_TRUE(dialog().Checked("optSeparator_0"));
  EXPECT_FALSE(dialog().Checked("chkEmptyZ"));
  Type(dialog(), "txtSkipLines", "3");
  EXPECT_EQ(settings_.skip_lines, "3");
  // A refused text leaves the box and the setting at their last value, "3".
  Type(dialog(), "txtSkipLines", "x");
  EXPECT_EQ(TextOf(dialog(), "txtSkipLines"), "3");
  Click(dialog(), "optSeparator_1");
  EXPECT_EQ(settings_.separator, "1");
  EXPECT_FALSE(dialog().Checked("optSeparator_0"));
  Click(dialog(), "chkEmptyZ");
  EXPECT_EQ(settings_.empty_z, "1");
  Type(dialog(), "txtDefaultCode", "0100");
  EXPECT_EQ(settings_.default_code, "0100");
  // The settings of SIMA files.
  EXPECT_EQ(TextOf(dialog(), "txtSimaPointCode"), "0100");
  EXPECT_EQ(TextOf(dialog(), "txtSimaLineType"), "31");
  Type(dialog(), "txtSimaPointCode", "0500");
  EXPECT_EQ(settings_.sima_point_code, "0500");
  Type(dialog(), "txtSimaLineType", "41");
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
  // "4x" is refused whole: neither the box nor sima_parcel_line_type takes the digit before the
  // letter.
  Type(dialog(), "txtSimaLineType", "4x");
  EXPECT_EQ(TextOf(dialog(), "txtSimaLineType"), "41");
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
}

TEST_F(VantorWin32DialogTest, CharactersCodePage932CannotHoldAreNotTaken) {
  // "7" goes in first, so the refusal of the next text shows as the box keeping "7".
  Type(dialog(), Column(0), "7");
  Type(dialog(), Column(0), "7é€");
  EXPECT_EQ(TextOf(dialog(), Column(0)), "7");
  EXPECT_EQ(settings_.source_columns[0], "7");
}

// A column box takes a column number or nothing, the extension box a period and what a
// file name can hold: anything else is refused as it is typed, as a character code page
// 932 cannot hold is, so a wrong value never reaches Vantor.ini.
TEST_F(VantorWin32DialogTest, TextsThatAreNoColumnOrExtensionAreRefusedAsTyped) {
  for (int i = 0; i < 6; ++i) {
    // Each box starts at "7"; every refused text below must leave both the box and
    // source_columns[i] at "7", whether it has letters, a leading zero, zero itself, full-width
    // digits, a space, a fraction, a sign or too large a number.
    Type(dialog(), Column(i), "7");
    for (const char* typed : {"A", "7A", "0", "07", "１０", " 3", "1.5", "-2", "40000"}) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " '" << typed << "'");
      Type(dialog(), Column(i), typed);
      EXPECT_EQ(TextOf(dialog(), Column(i)), "7");
      EXPECT_EQ(settings_.source_columns[i], "7");
    }
    // Clearing is the one text besides a column number that a column box takes.
    Type(dialog(), Column(i), "");
    EXPECT_EQ(settings_.source_columns[i], "");
  }
  // The refused extensions lack the leading period or hold a character a file name cannot hold.
  Type(dialog(), "txtCsvExtension", ".csv");
  for (const char* typed :
       {"csv", ".c/v", ".c:v", ".c*v", ".c?v", ".c\"v", ".c<v", ".c|v", ".c\\v"}) {
    SCOPED_TRACE(typed);
    Type(dialog(), "txtCsvExtension", typed);
    EXPECT_EQ(TextOf(dialog(), "txtCsvExtension"), ".csv");
    EXPECT_EQ(settings_.csv_extension, ".csv");
  }
  Type(dialog(), "txtCsvExtension", ".ｔｘｔ");
  EXPECT_EQ(settings_.csv_extension, ".\x82\x94\x82\x98\x82\x94");
}

TEST_F(VantorWin32DialogTest, SaveStoresThePlaceWritesTheFileAndReturnsToTheLauncher) {
  Type(dialog(), Column(3), "9");
  Click(dialog(), "optMenuSw_2");
  // The moved place is taken into the settings only when Save is clicked, as the next checks show.
  dialog().MoveFrameTo(WindowPlace{2400, 1800});
  Click(dialog(), "cmdSave");

  EXPECT_EQ(settings_.window_positions.settings_left, 2400);
  EXPECT_EQ(settings_.window_positions.settings_top, 1800);
  // The file holds exactly what FormatVantorSettings makes of the in-memory settings, place
  // included.
  EXPECT_EQ(FileBytes(), FormatVantorSettings(settings_));
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.source_columns[3], "9");
  EXPECT_EQ(saved.naming_mode, "2");
  // Save closes the dialog and brings the launcher back, with no message shown.
  EXPECT_EQ(windows_->dialog(), nullptr);
  ASSERT_NE(launcher(), nullptr);
  EXPECT_TRUE(IsWindowVisible(launcher()->hwnd()));
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(VantorWin32DialogTest, SaveThatCannotWriteSaysWhyAndStays) {
  const std::string unwritable = temp_.File("missing/Vantor.ini");
  // The folder "missing" does not exist under the temp folder, so Save cannot write the file.
  Open(unwritable);
  Click(dialog(), "cmdSave");
  ASSERT_EQ(sink_.shown.size(), 1u);
  // The message names the path that could not be written; its detail is not empty.
  EXPECT_EQ(sink_.shown[0].text, unwritable + " を保存できません。");
  EXPECT_FALSE(sink_.shown[0].detail.empty());
  // After the failure the dialog stays open and no launcher comes back, so the user can try again.
  ASSERT_NE(windows_->dialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog().hwnd()));
  EXPECT_EQ(launcher(), nullptr);
}

TEST_F(VantorWin32DialogTest, CancelForgetsTheEditsAndWritesNothing) {
  Type(dialog(), Column(1), "8");
  Click(dialog(), "chkAutoSw");
  dialog().MoveFrameTo(WindowPlace{4000, 4000});
  Click(dialog(), "cmdCancel");
  // The dialog retired by Cancel is destroyed before the checks below.
  windows_->launcher_host().DeleteRetired();

  EXPECT_EQ(windows_->dialog(), nullptr);
  ASSERT_NE(launcher(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(settings_path_));
  // Cancel gives back the column, the switch and the place as they were before the dialog opened.
  EXPECT_EQ(settings_.source_columns[1], "2");
  EXPECT_EQ(settings_.window_positions.settings_left, 1500);

  // Reopened, the dialog shows the settings as they were.
  Click(*launcher(), "cmdSeting");
  ASSERT_NE(windows_->dialog(), nullptr);
  EXPECT_EQ(TextOf(dialog(), Column(1)), "2");
  EXPECT_FALSE(dialog().Checked("chkAutoSw"));
  // A second set of edits, cancelled as well, before a conversion runs.
  Type(dialog(), Column(1), "9");
  Click(dialog(), "cmdCancel");

  // A conversion from the launcher uses the column as it was, and so does the chooser's
  // write of its place.
  Click(*launcher(), "cmdLoadFile");
  FormWindow* chooser = windows_->launcher_host().chooser();
  ASSERT_NE(chooser, nullptr);
  Click(*chooser, "cmdOK");
  ASSERT_EQ(converted_.size(), 1u);
  EXPECT_EQ(columns_at_conversion_[1], "2");
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  // The chooser wrote the file as it closed, and that file holds the column as it was before both
  // cancels, not "8" or "9".
  EXPECT_EQ(saved.source_columns[1], "2");
  EXPECT_EQ(windows_->launcher_host().exit_code(), 0);
}

TEST_F(VantorWin32DialogTest, ClosingTheDialogEndsTheProgram) {
  // The close box, sent as WM_CLOSE, closes the dialog and sets the exit code at once; Run then
  // returns 0 without waiting, and no file is written.
  SendMessageW(dialog().hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(windows_->dialog(), nullptr);
  EXPECT_EQ(windows_->launcher_host().exit_code(), 0);
  EXPECT_EQ(windows_->Run(), 0);
  EXPECT_FALSE(std::filesystem::exists(settings_path_));
}

// What one start of Vantor left: exit code, standard error, messages, output.
struct Outcome {
  // -1 stands until a run sets the exit code.
  int exit_code = -1;
  std::string err;
  std::vector<testing::ShownMessage> messages;
  std::string output;
};

TEST(VantorWin32WindowsTest, ChooserConvertsByTheSameRunAsTheCommandLine) {
  struct Case {
    const char* naming_mode;
    int exit_code;
  };
  // Naming mode "0" converts; "7" makes the run fail with kExitRunFailed. Both ways the chooser
  // must match the command line in every part of the Outcome.
  for (const Case& c : {Case{"0", kExitSuccess}, Case{"7", kExitRunFailed}}) {
    SCOPED_TRACE(c.naming_mode);
    TempDir temp;
    // Both runs use the temp folder as their working folder.
    testing::ScopedWorkingDir working(temp.path());
    WriteBytes(temp.path() / "field.csv", "P1,1.5,2.25,3,3101,r\r\n");
    VantorSettings settings = SampleSettings();
    // With delete_switch off, unlike the sample's "1", both runs start from the same field.csv.
    settings.delete_switch = "0";
    settings.naming_mode = c.naming_mode;
    ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
    const std::string source =
        Narrow(JoinFolderAndName(NativeFolder(temp.path().wstring()), L"field.csv"));

    Outcome command_line;
    {
      RecordingSink sink;
      std::ostringstream err;
      const char* argv[] = {"Vantor", source.c_str()};
      // The command line names the source by its full native path, argv[1], with argc 2.
      command_line.exit_code = StartVantor(2, argv, &sink, err);
      command_line.err = err.str();
      command_line.messages = sink.shown;
      command_line.output = ReadBytes(temp.path() / "field.Xyz");
      // The output is removed so that what the chooser's run leaves is its own and not the command
      // line's.
      std::filesystem::remove(temp.path() / "field.Xyz");
    }

    Outcome chooser;
    RecordingSink sink;
    std::ostringstream err;
    VantorSettings in_memory = settings;
    VantorWin32Windows windows(
        &in_memory, temp.File("Vantor.ini"), &sink,
        [&](const std::string& path) { return RunVantorConversion(in_memory, path, &sink, err); });
    windows.ShowLauncher();
    Click(*windows.launcher_host().launcher(), "cmdLoadFile");
    FormWindow* open = windows.launcher_host().chooser();
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(ChooseEntry(ControlById(*open, "filFileList"), "field.csv"));
    Click(*open, "cmdOK");
    // Run returns the exit code that the conversion after OK left.
    chooser.exit_code = windows.Run();
    chooser.err = err.str();
    chooser.messages = sink.shown;
    chooser.output = ReadBytes(temp.path() / "field.Xyz");

    EXPECT_EQ(chooser.exit_code, c.exit_code);
    EXPECT_EQ(chooser.exit_code, command_line.exit_code);
    EXPECT_EQ(chooser.err, command_line.err);
    EXPECT_EQ(chooser.messages, command_line.messages);
    EXPECT_EQ(chooser.messages.size(), 1u);
    EXPECT_EQ(chooser.output, command_line.output);
    // The output is empty exactly when the run failed.
    EXPECT_EQ(chooser.output.empty(), c.exit_code != kExitSuccess);
  }
}

// Vantor's windows over `settings` as RunVantorWin32Windows makes them, converting by
// the run of the command line.
std::unique_ptr<VantorWin32Windows> RunLikeTheProgram(VantorSettings* settings,
                                                      const std::string& settings_path,
                                                      MessageSink* sink, std::ostream& err) {
  // As the program makes them: the first callback converts into `sink`, the second into the sink
  // it is handed, and lines written to the program's standard error get Vantor's name in front.
  // Each callback reads *settings when it runs, so a conversion sees the values in memory at that
  // moment; `err` is held by reference and must outlive the windows.
  return std::make_unique<VantorWin32Windows>(
      settings, settings_path, sink,
      [settings, sink, &err](const std::string& path) {
        return RunVantorConversion(*settings, path, sink, err);
      },
      [settings, &err](const std::string& path, MessageSink* to) {
        return RunVantorConversion(*settings, path, to, err);
      },
      [&err](std::string_view text) { WriteProgramLine("Vantor", text, err); });
}

// The preview beside Vantor's chooser reads a CSV with the column settings as they stand
// in memory: X and Y swapped there turn the row of points.
TEST(VantorWin32WindowsTest, PreviewReadsTheCsvWithTheCurrentColumns) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  WriteBytes(temp.path() / "field.csv",
             "P1,100.5,-20.25,1,3101\r\nP2,101.5,-20.25,1,3101\r\nP3,102.5,-20.25,1,0100\r\n");
  VantorSettings settings = SampleSettings();
  settings.naming_mode = "0";
  ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
  struct Case {
    std::array<std::string, 6> columns;
    const char* x_line;
  };
  // With the columns in order, X is the second field, 100.5 to 102.5; with the second and third
  // swapped, X comes from the third field, -20.25 in every row.
  for (const Case& c : {Case{{"1", "2", "3", "4", "5", "6"}, "X 100.500 ～ 102.500"},
                        Case{{"1", "3", "2", "4", "5", "6"}, "X -20.250 ～ -20.250"}}) {
    SCOPED_TRACE(c.x_line);
    RecordingSink sink;
    std::ostringstream err;
    VantorSettings in_memory = settings;
    // The swapped columns are only in memory; Vantor.ini keeps the order saved above.
    in_memory.source_columns = c.columns;
    auto windows = RunLikeTheProgram(&in_memory, temp.File("Vantor.ini"), &sink, err);
    Win32LauncherHost& host = windows->launcher_host();
    windows->ShowLauncher();
    Click(*host.launcher(), "cmdLoadFile");
    // Opening the chooser retires the launcher; DeleteRetired destroys it before the chooser and
    // preview are checked.
    host.DeleteRetired();
    ASSERT_NE(host.chooser(), nullptr);
    ASSERT_NE(host.preview(), nullptr);
    EXPECT_EQ(host.preview()->form().name, "frmVantor_Preview");
    // Choosing the entry makes the preview read and paint the file.
    ASSERT_TRUE(ChooseEntry(ControlById(*host.chooser(), "filFileList"), "field.csv"));
    const std::vector<std::string> lines = host.preview_painter()->painted_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "field.csv");
    EXPECT_EQ(lines[1], "点数 3　連続線 1");
    EXPECT_EQ(lines[2], c.x_line);
    // The three rows give three points.
    EXPECT_EQ(host.preview_painter()->Layout().points.size(), 3u);
    Click(*host.chooser(), "cmdCancel");
    // Cancel closes the chooser and its preview with it.
    host.DeleteRetired();
    EXPECT_EQ(host.preview(), nullptr);
    EXPECT_TRUE(sink.shown.empty());
    // Nothing written but the chooser's place, as it closed.
    EXPECT_EQ(testing::ListFolder(temp.path()),
              (std::vector<std::string>{"Vantor.ini", "field.csv"}));
  }
}

// Files dropped onto Vantor's launcher: each converts by the run of the command line,
// one summary names every result, the worst exit code ends the program.
TEST(VantorWin32WindowsTest, DroppedFilesConvertInTurnWithOneSummary) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  // field.csv converts; header.csv's first row is a header, and the file cannot be converted;
  // photo.jpg is refused.
  WriteBytes(temp.path() / "field.csv", "P1,1.5,2.25,3,3101,r\r\n");
  WriteBytes(temp.path() / "header.csv", "name,x,y,z,code,remark\r\nP1,1,2,3,01,r\r\n");
  WriteBytes(temp.path() / "photo.jpg", "jpg");
  VantorSettings settings = SampleSettings();
  settings.naming_mode = "0";
  settings.delete_switch = "0";
  ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
  const std::wstring folder = NativeFolder(temp.path().wstring());
  RecordingSink sink;
  std::ostringstream err;
  auto windows = RunLikeTheProgram(&settings, temp.File("Vantor.ini"), &sink, err);
  windows->ShowLauncher();
  HWND launcher = windows->launcher_host().launcher()->hwnd();
  // The launcher accepts dropped files.
  EXPECT_NE(GetWindowLongPtrW(launcher, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  DropFiles(launcher, {Narrow(JoinFolderAndName(folder, L"field.csv")),
                       Narrow(JoinFolderAndName(folder, L"header.csv")),
                       Narrow(JoinFolderAndName(folder, L"photo.jpg"))});
  // While the drop is handled, no exit code is set.
  EXPECT_FALSE(windows->launcher_host().exit_code());
  // Run ends with the worst of the three results, kExitRunFailed.
  EXPECT_EQ(windows->Run(), kExitRunFailed);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "field.Xyz"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "header.Xyz"));
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].text,
            "3 件のファイルのうち 1 件を変換しました。\n"
            "field.csv: 変換成功！！\n"
            "header.csv: 変換できません！！\n"
            "photo.jpg: 変換しませんでした（" +
                VantorDropRefusal() + "）");
  // The detail carries header.csv's reason, and the refusal of photo.jpg is written to standard
  // error under the program's name.
  EXPECT_NE(sink.shown[0].detail.find("header.csv: "), std::string::npos);
  EXPECT_NE(err.str().find("Vantor: photo.jpg: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace survey
