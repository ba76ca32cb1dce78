// The scenarios of Zobrin's and SetZobrin's windows together, the same for every front end
// (see zobrin_windows_driver.h): the launcher and its settings button handing over to the
// settings dialog and back, the file chooser remembering its place in Zobrin.ini, the
// chosen or dropped file converted by the same run as a file named on the command line,
// link mode keeping the chooser shut, the preview beside the chooser, and SetZobrin
// starting on the settings dialog. What only one toolkit has (how the preview paints,
// whether it takes the focus, the machine's drives) is tested beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/exit_codes.h"
#include "common/paths.h"
#include "common/preview/preview.h"
#include "common/text_output.h"
#include "support/recording_sink.h"
#include "support/test_files.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"
#include "zobrin/forms/zobrin_launcher_side.h"
#include "zobrin/forms/zobrin_preview.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin_ui/settings_fixture_support.h"
#include "zobrin_ui/zobrin_windows_driver.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ReadBytes;
using testing::SettingsFixture;
using testing::WindowStep;
using testing::WriteBytes;

using Shown = testing::ShownMessage;
using Recorded = testing::RecordingSink;

const Form& kLauncher = ZobrinLauncherForm();
const Form& kChooser = ZobrinChooserForm();
const Form& kPreview = ZobrinPreviewForm();
const Form& kDialog = ZobrinSettingsForm();

// A frame place read back may differ from the one set by a pixel.
constexpr int kPixelTwips = 30;

std::string Sj(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, &out).ok()) << utf8;
  return out;
}

// One 116-byte point line with the code `code`.
std::string PointLine(const std::string& name, const std::string& code) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad(name, 16) + right("-12.5") + right("30.25") + right("1") + pad(code, 20) +
         pad(Sj("備考"), 20);
}

// The files of a folder with their bytes.
using Files = std::vector<std::pair<std::string, std::string>>;

// What one conversion left: exit code, standard error, messages and the data folder's
// files.
struct Outcome {
  int exit_code = -1;
  std::string err;
  std::vector<Shown> messages;
  Files files;
};

class ZobrinWindowsSharedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_ = {PointLine(Sj("点1"), "0100"), PointLine(Sj("杭1"), "3101"),
             PointLine(Sj("杭2"), "3101"), PointLine("P4", "0500")};
    WriteBytes(data() / "site.Xyz", CrLfLines(rows_));
    WriteBytes(data() / "bad.Xyz", CrLfLines({rows_[0], PointLine("P", "XY01")}));
  }
  void TearDown() override { driver_->Reset(); }

  fs::path data() const { return fixture_.dir().path() / "data"; }
  // The path of the data folder's file `name`, as the chooser gives it.
  std::string DataFile(std::string_view name) const { return driver_->ChooserPath(data(), name); }
  // site.txt as the conversion of site.Xyz writes it: the run of 3101 points as a polyline.
  std::string SiteText() const {
    return CrLfLines({rows_[0], "SOL 1", rows_[1], rows_[2], "EOL", rows_[3]});
  }

  // The data folder's files and their bytes; every file but the two inputs is taken away.
  Files TakeOutputs() const {
    Files files;
    for (const std::string& name : testing::ListFolder(data())) {
      files.emplace_back(name, ReadBytes(data() / name));
      if (name != "site.Xyz" && name != "bad.Xyz") fs::remove(data() / name);
    }
    return files;
  }

  // Zobrin's windows over an editor holding the fixture's settings, from the launcher;
  // the chooser writes `settings_path` (default: the fixture's Zobrin.ini).
  void OpenLauncher(const std::string& settings_path = "") {
    driver_->Reset();
    const std::string path = settings_path.empty() ? fixture_.ini_path() : settings_path;
    editor_ = std::make_unique<SettingsEditor>(&sink_, "", path, &err_);
    editor_->mutable_settings() = fixture_.settings();
    driver_->Open(editor_.get(), path, &sink_, err_, FromFsPath(data()));
    driver_->ShowLauncher();
    ASSERT_TRUE(driver_->Visible(kLauncher));
  }
  void Click(const Form& form, std::string_view name) {
    driver_->Click(form, name);
    driver_->Settle();
  }
  // Picks `name` in the chooser opened from the launcher (none when empty) and confirms.
  void ConvertInChooser(std::string_view name) {
    Click(kLauncher, "cmdLoadFile");
    ASSERT_NE(driver_->Window(kChooser), nullptr);
    if (!name.empty()) {
      ASSERT_TRUE(driver_->ChooseFile(kChooser, name));
    }
    Click(kChooser, "cmdOK");
  }

  SettingsFixture fixture_;
  testing::ScopedWorkingDir working_{fixture_.dir().path()};
  std::vector<std::string> rows_;
  Recorded sink_;
  StringOutput err_;
  std::unique_ptr<SettingsEditor> editor_;
  // Last: its windows go before the editor they show.
  std::unique_ptr<testing::ZobrinWindowsDriver> driver_ = testing::MakeZobrinWindowsDriver();
};

TEST_F(ZobrinWindowsSharedTest, LauncherIsKestranoAndSetsAppDisplayNameForTheSettingsEditor) {
  OpenLauncher();
  EXPECT_EQ(driver_->Caption(kLauncher), "Kestrano");
  EXPECT_EQ(driver_->Text(kLauncher, "txtProgramName"), "Kestrano");
  EXPECT_EQ(editor_->app_display_name(), "Kestrano");
}

TEST_F(ZobrinWindowsSharedTest, SettingsSaveShowsTheLauncherAgainWithTheSavedSettings) {
  OpenLauncher();
  Click(kLauncher, "cmdSeting");
  EXPECT_EQ(driver_->Window(kLauncher), nullptr);
  ASSERT_TRUE(driver_->Visible(kDialog));
  Click(kDialog, "optPfoxSw_2");
  Click(kDialog, "cmdSave");

  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  ASSERT_TRUE(driver_->Visible(kLauncher));
  EXPECT_EQ(driver_->Text(kLauncher, "txtProgramName"), "Kestrano");
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(fixture_.ini_path(), &saved).ok());
  EXPECT_EQ(saved.pfox_mode, 2);
  EXPECT_EQ(editor_->settings(), saved);
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::BatchWithZobrin());
  EXPECT_TRUE(sink_.shown.empty());

  // The launcher goes by the saved PfoxMode: link mode, so its file button only warns.
  Click(kLauncher, "cmdLoadFile");
  EXPECT_EQ(driver_->Window(kChooser), nullptr);
  EXPECT_EQ(sink_.shown, (std::vector<Shown>{{std::string(kLinkModeMessage), ""}}));
  EXPECT_TRUE(driver_->Visible(kLauncher));
}

TEST_F(ZobrinWindowsSharedTest, SettingsCancelShowsTheLauncherWithZobrinIniAsItWas) {
  OpenLauncher();
  Click(kLauncher, "cmdSeting");
  ASSERT_NE(driver_->Window(kDialog), nullptr);
  Click(kDialog, "optPfoxSw_3");
  driver_->MoveTo(kDialog, 750, 600);
  Click(kDialog, "cmdCancel");

  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  ASSERT_TRUE(driver_->Visible(kLauncher));
  EXPECT_EQ(editor_->settings().pfox_mode, 1);
  // Zobrin.ini keeps its values; the dialog, the place it was left at.
  ZobrinSettings expected = fixture_.settings();
  expected.window_positions.settings_left = 750;
  expected.window_positions.settings_top = 600;
  EXPECT_EQ(editor_->settings(), expected);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(expected));
  // Standalone again: the file button opens the chooser.
  Click(kLauncher, "cmdLoadFile");
  EXPECT_NE(driver_->Window(kChooser), nullptr);
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(ZobrinWindowsSharedTest, SettingsDialogThatCannotLoadZobrinIniLeavesTheLauncherOpen) {
  OpenLauncher();
  fs::remove(fixture_.ini_path());
  Click(kLauncher, "cmdSeting");
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, "Zobrin.ini を読み込めません。");
  EXPECT_NE(sink_.shown[0].detail.find("Zobrin.ini"), std::string::npos);
  EXPECT_TRUE(driver_->Visible(kLauncher));
  EXPECT_FALSE(driver_->ExitCode().has_value());
}

// The settings dialog's close box ends the program when neither the launcher nor the
// chooser is open, writing nothing.
TEST_F(ZobrinWindowsSharedTest, TheSettingsDialogsCloseBoxEndsTheProgram) {
  OpenLauncher();
  Click(kLauncher, "cmdSeting");
  ASSERT_NE(driver_->Window(kDialog), nullptr);
  Click(kDialog, "optPfoxSw_2");
  driver_->CloseBox(kDialog);
  driver_->Settle();
  EXPECT_EQ(driver_->Window(kDialog), nullptr);
  EXPECT_EQ(driver_->Window(kLauncher), nullptr);
  EXPECT_EQ(driver_->ExitCode(), kExitSuccess);
  EXPECT_EQ(driver_->Run(), kExitSuccess);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(ZobrinWindowsSharedTest, ChooserRemembersItsPlaceInZobrinIniAndConverts) {
  OpenLauncher();
  Click(kLauncher, "cmdLoadFile");
  ASSERT_NE(driver_->Window(kChooser), nullptr);
  EXPECT_EQ(driver_->Files(kChooser), (std::vector<std::string>{"bad.Xyz", "site.Xyz"}));
  driver_->MoveTo(kChooser, 1500, 1350);
  Click(kChooser, "cmdCancel");
  ZobrinSettings expected = fixture_.settings();
  expected.window_positions.chooser_left = 1500;
  expected.window_positions.chooser_top = 1350;
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(expected));

  ConvertInChooser("site.Xyz");
  EXPECT_EQ(driver_->ExitCode(), kExitSuccess);
  EXPECT_EQ(ReadBytes(data() / "site.txt"), SiteText());
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(sink_.shown, (std::vector<Shown>{{"変換成功！！", ""}}));
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(expected));
}

TEST_F(ZobrinWindowsSharedTest, ChooserThatCannotWriteZobrinIniSaysWhichFileAndStays) {
  const std::string unwritable = fixture_.dir().File("gone/Zobrin.ini");
  OpenLauncher(unwritable);
  ConvertInChooser("site.Xyz");
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, unwritable + " を保存できません。");
  EXPECT_NE(sink_.shown[0].detail.find("Zobrin.ini"), std::string::npos);
  EXPECT_NE(driver_->Window(kChooser), nullptr);
  EXPECT_FALSE(driver_->ExitCode().has_value());
  EXPECT_FALSE(fs::exists(data() / "site.txt"));
}

// The chooser's conversion and the same file named on Zobrin's command line end alike:
// exit code, standard error, messages and the files written, byte for byte; the chooser
// stored its place in Zobrin.ini before the run.
TEST_F(ZobrinWindowsSharedTest, ChooserConvertsByTheSameRunAsTheCommandLine) {
  struct Case {
    const char* file;  // picked in the chooser; "" confirms without a file
    int exit_code;
    const char* output;  // the file written, "" for none
  };
  for (const Case& c : {Case{"site.Xyz", kExitSuccess, "site.txt"},
                        Case{"bad.Xyz", kExitRunFailed, ""}, Case{"", kExitRunFailed, ""}}) {
    SCOPED_TRACE(c.file);
    const std::string source = *c.file == '\0' ? "" : DataFile(c.file);

    Outcome command_line;
    {
      Recorded sink;
      StringOutput err;
      std::vector<const char*> argv = {"Zobrin"};
      if (!source.empty()) argv.push_back(source.c_str());
      command_line.exit_code =
          RunZobrinProgram(static_cast<int>(argv.size()), argv.data(), &sink, err,
                           [](const ZobrinSettings&, const std::string&, int* code) {
                             return *code = 9, Status::Ok();
                           });
      command_line.err = err.str();
      command_line.messages = sink.shown;
      command_line.files = TakeOutputs();
    }

    OpenLauncher();
    ConvertInChooser(c.file);
    Outcome chooser;
    chooser.exit_code = driver_->ExitCode().value_or(-1);
    chooser.err = err_.str();
    chooser.messages = sink_.shown;
    chooser.files = TakeOutputs();

    EXPECT_EQ(chooser.exit_code, c.exit_code);
    const bool written = std::find_if(chooser.files.begin(), chooser.files.end(), [&](auto& f) {
                           return f.first == c.output;
                         }) != chooser.files.end();
    EXPECT_EQ(written, *c.output != '\0');
    if (c.exit_code == kExitRunFailed) {
      ASSERT_EQ(chooser.messages.size(), 1u);
      EXPECT_EQ(chooser.messages[0].text, "変換できません！！");
      EXPECT_EQ(chooser.err, "Zobrin: " + chooser.messages[0].detail + "\n");
    }
    if (*c.file == '\0') {
      EXPECT_EQ(chooser.err, "Zobrin: 座標ファイルが選ばれていません\n");
    } else {
      // Without a file the command line has no input and shows the launcher instead.
      EXPECT_EQ(command_line.exit_code, c.exit_code);
      EXPECT_EQ(chooser.exit_code, command_line.exit_code);
      EXPECT_EQ(chooser.err, command_line.err);
      EXPECT_EQ(chooser.messages, command_line.messages);
      EXPECT_EQ(chooser.files, command_line.files);
    }
    ZobrinSettings saved;
    ASSERT_TRUE(LoadZobrinSettings(fixture_.ini_path(), &saved).ok());
    ZobrinSettings expected = fixture_.settings();
    EXPECT_NEAR(saved.window_positions.chooser_left, expected.window_positions.chooser_left,
                kPixelTwips);
    EXPECT_NEAR(saved.window_positions.chooser_top, expected.window_positions.chooser_top,
                kPixelTwips);
    expected.window_positions.chooser_left = saved.window_positions.chooser_left;
    expected.window_positions.chooser_top = saved.window_positions.chooser_top;
    EXPECT_EQ(saved, expected);

    driver_->Reset();
    err_.clear();
    sink_.shown.clear();
    WriteBytes(fixture_.ini_path(), FormatZobrinSettings(fixture_.settings()));
  }
}

// While the chooser is open the preview beside it draws the highlighted file: its name,
// counts and extent, its points and the polyline of the mode with lines, or why it cannot
// be drawn. It writes nothing, its close box closes it alone, and it leaves with the
// chooser.
TEST_F(ZobrinWindowsSharedTest, PreviewBesideTheChooserDrawsTheHighlightedFile) {
  OpenLauncher();
  Click(kLauncher, "cmdLoadFile");
  const void* chooser = driver_->Window(kChooser);
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(driver_->Visible(kPreview));
  EXPECT_EQ(driver_->Caption(kPreview), "プレビュー");
  const WindowPlace chooser_place = driver_->PlaceOf(kChooser);
  const WindowPlace preview_place = driver_->PlaceOf(kPreview);
  EXPECT_GE(preview_place.left, chooser_place.left + kChooser.width);
  EXPECT_NEAR(preview_place.top, chooser_place.top, kPixelTwips);
  EXPECT_EQ(driver_->Preview(kPreview).text_lines,
            std::vector<std::string>{std::string(kPreviewNoFileText)});

  ASSERT_TRUE(driver_->ChooseFile(kChooser, "site.Xyz"));
  const PreviewPicture expected = ZobrinPreview(editor_->settings(), DataFile("site.Xyz"));
  PreviewLayout layout = driver_->Preview(kPreview);
  EXPECT_EQ(layout.points.size(), 4u);
  EXPECT_EQ(layout.points.size(), expected.points.size());
  ASSERT_EQ(layout.polylines.size(), 1u);
  EXPECT_EQ(layout.polylines.size(), expected.runs.size());
  EXPECT_EQ(layout.polylines[0].size(), 2u);
  EXPECT_FALSE(layout.names.empty());
  ASSERT_GE(layout.text_lines.size(), 4u);
  EXPECT_EQ(layout.text_lines[0], "site.Xyz");
  EXPECT_EQ(layout.text_lines[1], "点数 4　連続線 1");
  EXPECT_EQ(layout.text_lines[2].rfind("X ", 0), 0u) << layout.text_lines[2];

  ASSERT_TRUE(driver_->ChooseFile(kChooser, "bad.Xyz"));
  layout = driver_->Preview(kPreview);
  EXPECT_TRUE(layout.points.empty());
  ASSERT_GE(layout.text_lines.size(), 3u);
  EXPECT_EQ(layout.text_lines[0], "bad.Xyz");
  EXPECT_EQ(layout.text_lines[1], std::string(kPreviewUnreadableText));
  EXPECT_EQ(driver_->SourcePath(), DataFile("bad.Xyz"));
  // The preview wrote nothing.
  EXPECT_EQ(testing::ListFolder(data()), (std::vector<std::string>{"bad.Xyz", "site.Xyz"}));

  // Its close box closes the preview only; the chooser goes on without it.
  driver_->CloseBox(kPreview);
  driver_->Settle();
  EXPECT_EQ(driver_->Window(kPreview), nullptr);
  ASSERT_EQ(driver_->Window(kChooser), chooser);
  ASSERT_TRUE(driver_->ChooseFile(kChooser, "site.Xyz"));
  EXPECT_EQ(driver_->SourcePath(), DataFile("site.Xyz"));
  EXPECT_FALSE(driver_->ExitCode().has_value());

  // The next chooser has its preview again, and Cancel closes both.
  Click(kChooser, "cmdCancel");
  Click(kLauncher, "cmdLoadFile");
  EXPECT_TRUE(driver_->Visible(kPreview));
  Click(kChooser, "cmdCancel");
  EXPECT_EQ(driver_->Window(kPreview), nullptr);
  EXPECT_EQ(driver_->Window(kChooser), nullptr);
  EXPECT_TRUE(driver_->Visible(kLauncher));
}

// A point file dropped onto the launcher converts, once the drop is over, by the same run
// as the command line.
TEST_F(ZobrinWindowsSharedTest, AFileDroppedOntoTheLauncherConvertsByTheSameRun) {
  Outcome command_line;
  {
    Recorded sink;
    StringOutput err;
    command_line.exit_code =
        RunZobrinConversion(fixture_.settings(), DataFile("site.Xyz"), &sink, err);
    command_line.err = err.str();
    command_line.messages = sink.shown;
    command_line.files = TakeOutputs();
  }
  ASSERT_EQ(command_line.exit_code, kExitSuccess) << command_line.err;

  OpenLauncher();
  ASSERT_TRUE(driver_->DropFiles(kLauncher, {DataFile("site.Xyz")}));
  // Nothing runs inside the drop itself.
  EXPECT_FALSE(driver_->ExitCode().has_value());
  EXPECT_TRUE(sink_.shown.empty());
  Outcome dropped;
  dropped.exit_code = driver_->Run();
  dropped.err = err_.str();
  dropped.messages = sink_.shown;
  dropped.files = TakeOutputs();
  EXPECT_EQ(dropped.exit_code, kExitSuccess);
  EXPECT_EQ(dropped.err, command_line.err);
  EXPECT_EQ(dropped.messages, command_line.messages);
  EXPECT_EQ(dropped.files, command_line.files);
  EXPECT_EQ(dropped.messages, (std::vector<Shown>{{"変換成功！！", ""}}));
  EXPECT_EQ(dropped.files, (Files{{"bad.Xyz", ReadBytes(data() / "bad.Xyz")},
                                  {"site.Xyz", CrLfLines(rows_)},
                                  {"site.txt", SiteText()}}));
  EXPECT_EQ(driver_->Window(kLauncher), nullptr);
}

// Several files convert one after the other; one summary names each result, a file of
// another type among them, and the run ends with the worst exit code.
TEST_F(ZobrinWindowsSharedTest, SeveralDroppedFilesConvertInTurnWithOneSummary) {
  WriteBytes(data() / "notes.txt", "memo\r\n");
  OpenLauncher();
  ASSERT_TRUE(driver_->DropFiles(
      kLauncher, {DataFile("site.Xyz"), DataFile("notes.txt"), DataFile("bad.Xyz")}));
  EXPECT_EQ(driver_->Run(), kExitRunFailed);
  EXPECT_TRUE(fs::exists(data() / "site.txt"));
  EXPECT_FALSE(fs::exists(data() / "bad.txt"));
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text,
            "3 件のファイルのうち 1 件を変換しました。\n"
            "site.Xyz: 変換成功！！\n"
            "notes.txt: 変換しませんでした（座標ファイル（.Xyz）ではありません）\n"
            "bad.Xyz: 変換できません！！");
  EXPECT_NE(sink_.shown[0].detail.find("bad.Xyz: "), std::string::npos) << sink_.shown[0].detail;
  EXPECT_NE(err_.str().find("Zobrin: notes.txt: 座標ファイル（.Xyz）ではありません\n"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("2 行目"), std::string::npos) << err_.str();
}

// In PfOX link mode the launcher takes no file: its file button and a drop only warn.
TEST_F(ZobrinWindowsSharedTest, LinkModeKeepsTheChooserShutAndRefusesADrop) {
  for (const int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    OpenLauncher();
    editor_->mutable_settings().pfox_mode = static_cast<int16_t>(mode);
    Click(kLauncher, "cmdLoadFile");
    EXPECT_EQ(driver_->Window(kChooser), nullptr);
    EXPECT_TRUE(driver_->Visible(kLauncher));
    ASSERT_TRUE(driver_->DropFiles(kLauncher, {DataFile("site.Xyz")}));
    driver_->Settle();
    EXPECT_FALSE(driver_->ExitCode().has_value());
    EXPECT_EQ(sink_.shown, (std::vector<Shown>{{std::string(kLinkModeMessage), ""},
                                               {std::string(kLinkModeMessage), ""}}));
    EXPECT_FALSE(fs::exists(data() / "site.txt"));
    EXPECT_TRUE(driver_->Visible(kLauncher));
    sink_.shown.clear();
  }
}

// ---- The program's windows, run as after a start without an input ----------------

// On the open window of `form`, a click on `button`.
WindowStep ClickOn(testing::ZobrinWindowsDriver* driver, const Form& form, std::string button) {
  return {&form, [driver, &form, button] { driver->Click(form, button); }};
}

TEST_F(ZobrinWindowsSharedTest, EndButtonEndsWithZeroAndWritesNothing) {
  const std::string before = fixture_.Read("Zobrin.ini");
  const testing::StepsRun run =
      driver_->RunProgram(ZobrinFirstWindow::kLauncher, fixture_.settings(), fixture_.ini_path(),
                          &sink_, err_, {ClickOn(driver_.get(), kLauncher, "cmdEnd")});
  EXPECT_EQ(run.waiting_for, "");
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(fixture_.Read("Zobrin.ini"), before);
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(ZobrinWindowsSharedTest, LauncherSettingsButtonSavesAndComesBackToTheLauncher) {
  const testing::StepsRun run = driver_->RunProgram(
      ZobrinFirstWindow::kLauncher, fixture_.settings(), fixture_.ini_path(), &sink_, err_,
      {ClickOn(driver_.get(), kLauncher, "cmdSeting"),
       {&kDialog,
        [this] {
          driver_->Click(kDialog, "optPfoxSw_2");
          driver_->Click(kDialog, "cmdSave");
        }},
       ClickOn(driver_.get(), kLauncher, "cmdEnd")});
  EXPECT_EQ(run.waiting_for, "");
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_TRUE(sink_.shown.empty());
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(fixture_.ini_path(), &saved).ok());
  EXPECT_EQ(saved.pfox_mode, 2);
  EXPECT_EQ(fixture_.Read("pu1/XYZ_IN.BAT"), testing::BatchWithZobrin());
}

// SetZobrin starts on the settings dialog; Save or Cancel goes on with the launcher,
// named "Kestrano", whose own settings button opens the dialog again. The dialog's
// close box, with nothing else open, ends the program.
TEST_F(ZobrinWindowsSharedTest, SetZobrinGoesOnFromTheSettingsDialogToTheLauncher) {
  struct Case {
    const char* first;  // the first dialog's button
    bool close_box;     // the second dialog closed by its close box, not Cancel and End
  };
  for (const Case& c :
       {Case{"cmdCancel", false}, Case{"cmdSave", false}, Case{"cmdCancel", true}}) {
    SCOPED_TRACE(::testing::Message() << c.first << (c.close_box ? " close box" : ""));
    std::string program_name;
    bool dialog_again = false;
    std::vector<WindowStep> steps = {
        ClickOn(driver_.get(), kDialog, c.first),
        {&kLauncher,
         [&] {
           program_name = driver_->Text(kLauncher, "txtProgramName");
           driver_->Click(kLauncher, "cmdSeting");
         }},
        {&kDialog,
         [&] {
           dialog_again = driver_->Window(kLauncher) == nullptr;
           if (c.close_box) {
             driver_->CloseBox(kDialog);
           } else {
             driver_->Click(kDialog, "cmdCancel");
           }
         }},
    };
    if (!c.close_box) steps.push_back(ClickOn(driver_.get(), kLauncher, "cmdEnd"));
    const testing::StepsRun run =
        driver_->RunProgram(ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{},
                            fixture_.ini_path(), &sink_, err_, std::move(steps));
    EXPECT_EQ(run.waiting_for, "");
    EXPECT_EQ(run.exit_code, kExitSuccess);
    EXPECT_EQ(program_name, "Kestrano");
    EXPECT_TRUE(dialog_again);
    EXPECT_TRUE(sink_.shown.empty());
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(fixture_.Read("Zobrin.ini"), FormatZobrinSettings(fixture_.settings()));
    EXPECT_EQ(driver_->Window(kDialog), nullptr);
    EXPECT_EQ(driver_->Window(kLauncher), nullptr);
    EXPECT_EQ(driver_->Window(ZobrinFolderForm()), nullptr);
  }
}

TEST_F(ZobrinWindowsSharedTest, SetZobrinWithoutZobrinIniSaysWhyAndEndsWithTwo) {
  fs::remove(fixture_.ini_path());
  const testing::StepsRun run = driver_->RunProgram(
      ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{}, fixture_.ini_path(), &sink_, err_, {});
  EXPECT_EQ(run.exit_code, kExitNotStarted);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, "Zobrin.ini を読み込めません。");
  EXPECT_NE(err_.str().find("Zobrin.ini"), std::string::npos);
  EXPECT_FALSE(fs::exists(fixture_.ini_path()));
}

}  // namespace
}  // namespace survey
