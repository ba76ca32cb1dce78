// Zobrin's and SetZobrin's windows together: the launcher, its settings button and
// the settings dialog, the file chooser remembering its place in Zobrin.ini, and the
// chosen file converted by the same run as a file named on the command line.
#include "zobrin/ui/zobrin_windows.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/exit_codes.h"
#include "common/ui/file_lists.h"
#include "common/ui/preview_area.h"
#include "common_ui/ui_test_support.h"
#include "common_ui/window_steps.h"
#include "support/test_files.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_launcher_side.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin/zobrin_run.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::Click;
using testing::ClickItem;
using testing::CrLfLines;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::SettingsFixture;
using testing::WindowSteps;
using testing::WriteBytes;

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

void ClickButton(QWidget* window, const char* name) {
  Click(Child<QPushButton>(window, QString::fromLatin1(name)));
}

// Clicks an option button on its indicator, as a user does.
void Tick(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// What one conversion left: exit code, standard error, messages and the output.
struct Outcome {
  int exit_code = -1;
  std::string err;
  std::vector<testing::ShownMessage> messages;
  std::string output;
};

void ExpectSameOutcome(const Outcome& chooser, const Outcome& command_line) {
  EXPECT_EQ(chooser.exit_code, command_line.exit_code);
  EXPECT_EQ(chooser.err, command_line.err);
  ASSERT_EQ(chooser.messages.size(), command_line.messages.size());
  for (size_t i = 0; i < chooser.messages.size(); ++i) {
    EXPECT_EQ(chooser.messages[i].text, command_line.messages[i].text);
    EXPECT_EQ(chooser.messages[i].detail, command_line.messages[i].detail);
  }
  EXPECT_EQ(chooser.output, command_line.output);
}

class ZobrinWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_ = {PointLine(Sj("点1"), "0100"), PointLine(Sj("杭1"), "3101"),
             PointLine(Sj("杭2"), "3101"), PointLine("P4", "0500")};
    WriteBytes(fixture_.dir().path() / "data" / "site.Xyz", CrLfLines(rows_));
    WriteBytes(fixture_.dir().path() / "data" / "bad.Xyz",
               CrLfLines({rows_[0], PointLine("P", "XY01")}));
  }
  void TearDown() override {
    windows_.reset();
    settings_windows_.reset();
    editor_.reset();
    testing::DeleteClosedWindows();
  }

  // Zobrin's windows over the fixture's Zobrin.ini, from the launcher.
  void OpenLauncher(const std::string& settings_path = "") {
    const std::string path = settings_path.empty() ? fixture_.ini_path() : settings_path;
    editor_ = std::make_unique<SettingsEditor>(&sink_, "", path, &err_);
    editor_->mutable_settings() = fixture_.settings();
    settings_windows_ = std::make_unique<ZobrinSettingsWindows>(editor_.get(), &sink_);
    windows_ =
        std::make_unique<ZobrinWindows>(editor_.get(), settings_windows_.get(), path, &sink_, err_);
    windows_->flow().set_start_folder(QString::fromStdString(data_folder()));
    windows_->ShowLauncher();
  }

  std::string data_folder() const { return fixture_.dir().File("data"); }
  QWidget* launcher() { return windows_->flow().launcher(); }

  // Picks `name` in the chooser opened from the launcher and confirms it.
  void ConvertInChooser(const char* name) {
    ClickButton(launcher(), "cmdLoadFile");
    QWidget* chooser = windows_->flow().chooser();
    ASSERT_NE(chooser, nullptr);
    ClickItem(Child<FileList>(chooser, QStringLiteral("filFileList")), QString::fromLatin1(name));
    ClickButton(chooser, "cmdOK");
  }

  SettingsFixture fixture_;
  std::vector<std::string> rows_;
  RecordingSink sink_;
  std::ostringstream err_;
  std::unique_ptr<SettingsEditor> editor_;
  std::unique_ptr<ZobrinSettingsWindows> settings_windows_;
  std::unique_ptr<ZobrinWindows> windows_;
};

TEST_F(ZobrinWindowsTest, LauncherSetsAppDisplayNameForTheSettingsEditor) {
  OpenLauncher();
  ASSERT_NE(launcher(), nullptr);
  EXPECT_EQ(launcher()->windowTitle(), QStringLiteral("Kestrano"));
  EXPECT_EQ(editor_->app_display_name(), "Kestrano");
}

TEST_F(ZobrinWindowsTest, SettingsSaveShowsTheLauncherAgainWithTheSavedSettings) {
  OpenLauncher();
  ClickButton(launcher(), "cmdSeting");
  EXPECT_EQ(launcher(), nullptr);
  QWidget* dialog = settings_windows_->settings_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  Tick(Child<QRadioButton>(dialog, QStringLiteral("optPfoxSw_2")));
  ClickButton(dialog, "cmdSave");

  EXPECT_EQ(settings_windows_->settings_dialog(), nullptr);
  ASSERT_NE(launcher(), nullptr);
  EXPECT_TRUE(launcher()->isVisible());
  EXPECT_EQ(Child<QLineEdit>(launcher(), QStringLiteral("txtProgramName"))->text(),
            QStringLiteral("Kestrano"));
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(fixture_.ini_path(), &saved).ok());
  EXPECT_EQ(saved.pfox_mode, 2);
  EXPECT_EQ(windows_->settings(), saved);
  EXPECT_TRUE(sink_.messages.empty());

  // The launcher goes by the saved PfoxMode: link mode, so its file button only warns.
  ClickButton(launcher(), "cmdLoadFile");
  EXPECT_EQ(windows_->flow().chooser(), nullptr);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, std::string(kLinkModeMessage));
  EXPECT_NE(launcher(), nullptr);
}

TEST_F(ZobrinWindowsTest, SettingsCancelShowsTheLauncherWithZobrinIniAsItWas) {
  OpenLauncher();
  ClickButton(launcher(), "cmdSeting");
  QWidget* dialog = settings_windows_->settings_dialog();
  ASSERT_NE(dialog, nullptr);
  Tick(Child<QRadioButton>(dialog, QStringLiteral("optPfoxSw_3")));
  testing::MoveToTwips(dialog, 750, 600);
  ClickButton(dialog, "cmdCancel");

  ASSERT_NE(launcher(), nullptr);
  EXPECT_EQ(windows_->settings().pfox_mode, 1);
  EXPECT_EQ(windows_->settings().window_positions.settings_left, 750);
  // Standalone again: the file button opens the chooser.
  ClickButton(launcher(), "cmdLoadFile");
  EXPECT_NE(windows_->flow().chooser(), nullptr);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(ZobrinWindowsTest, SettingsDialogThatCannotLoadZobrinIniLeavesTheLauncherOpen) {
  OpenLauncher();
  fs::remove(fixture_.ini_path());
  ClickButton(launcher(), "cmdSeting");
  EXPECT_EQ(settings_windows_->settings_dialog(), nullptr);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, "Zobrin.ini を読み込めません。");
  EXPECT_NE(sink_.messages[0].detail.find("Zobrin.ini"), std::string::npos);
  QTest::qWait(1);
  ASSERT_NE(launcher(), nullptr);
  EXPECT_TRUE(launcher()->isVisible());
  EXPECT_FALSE(windows_->flow().exit_code().has_value());
}

TEST_F(ZobrinWindowsTest, ChooserRemembersItsPlaceInZobrinIniAndConverts) {
  OpenLauncher();
  ClickButton(launcher(), "cmdLoadFile");
  QWidget* chooser = windows_->flow().chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(Child<FileList>(chooser, QStringLiteral("filFileList"))->Names(), (QStringList{"bad.Xyz", "site.Xyz"}));
  testing::MoveToTwips(chooser, 1500, 1350);
  ClickButton(chooser, "cmdCancel");
  ZobrinSettings expected = fixture_.settings();
  expected.window_positions.chooser_left = 1500;
  expected.window_positions.chooser_top = 1350;
  EXPECT_EQ(ReadBytes(fixture_.ini_path()), FormatZobrinSettings(expected));

  ConvertInChooser("site.Xyz");
  EXPECT_EQ(windows_->flow().exit_code(), kExitSuccess);
  EXPECT_EQ(ReadBytes(fixture_.dir().path() / "data" / "site.txt"),
            CrLfLines({rows_[0], "SOL 1", rows_[1], rows_[2], "EOL", rows_[3]}));
  EXPECT_EQ(err_.str(), "");
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, "変換成功！！");
  EXPECT_EQ(ReadBytes(fixture_.ini_path()), FormatZobrinSettings(expected));
}

TEST_F(ZobrinWindowsTest, ChooserThatCannotWriteZobrinIniSaysWhichFileAndStays) {
  OpenLauncher(fixture_.dir().File("gone/Zobrin.ini"));
  ConvertInChooser("site.Xyz");
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, fixture_.dir().File("gone/Zobrin.ini") + " を保存できません。");
  EXPECT_NE(sink_.messages[0].detail.find("Zobrin.ini"), std::string::npos);
  EXPECT_NE(windows_->flow().chooser(), nullptr);
  EXPECT_FALSE(windows_->flow().exit_code().has_value());
  EXPECT_FALSE(fs::exists(fixture_.dir().path() / "data" / "site.txt"));
}

// The chooser's conversion and the same file named on Zobrin's command line end alike:
// exit code, standard error, messages and output, byte for byte.
TEST_F(ZobrinWindowsTest, ChooserConvertsByTheSameRunAsTheCommandLine) {
  struct Case {
    const char* file;  // picked in the chooser; "" confirms without a file
    int exit_code;
    const char* output;  // the file written, "" for none
  };
  for (const Case& c : {Case{"site.Xyz", kExitSuccess, "site.txt"},
                        Case{"bad.Xyz", kExitRunFailed, ""}, Case{"", kExitRunFailed, ""}}) {
    SCOPED_TRACE(c.file);
    const std::string source = *c.file == '\0' ? "" : data_folder() + "/" + c.file;
    const fs::path output = fs::path(data_folder()) / (*c.output == '\0' ? "none" : c.output);

    Outcome command_line;
    {
      testing::ScopedWorkingDir working(fixture_.dir().path());
      RecordingSink sink;
      std::ostringstream err;
      std::vector<const char*> argv = {"Zobrin"};
      if (!source.empty()) argv.push_back(source.c_str());
      command_line.exit_code =
          RunZobrinProgram(static_cast<int>(argv.size()), argv.data(), &sink, err,
                           [](const ZobrinSettings&, const std::string&, int* code) {
                             return *code = 9, Status::Ok();
                           });
      command_line.err = err.str();
      command_line.messages = sink.messages;
      command_line.output = ReadBytes(output);
      fs::remove(output);
    }
    if (!source.empty()) {
      EXPECT_EQ(command_line.exit_code, c.exit_code);
    }

    OpenLauncher();
    if (*c.file == '\0') {
      ClickButton(launcher(), "cmdLoadFile");
      ASSERT_NE(windows_->flow().chooser(), nullptr);
      ClickButton(windows_->flow().chooser(), "cmdOK");
    } else {
      ConvertInChooser(c.file);
    }
    Outcome chooser;
    chooser.exit_code = windows_->flow().exit_code().value_or(-1);
    chooser.err = err_.str();
    chooser.messages = sink_.messages;
    chooser.output = ReadBytes(output);
    fs::remove(output);
    EXPECT_EQ(chooser.exit_code, c.exit_code);
    if (*c.output != '\0') {
      EXPECT_FALSE(chooser.output.empty());
    }
    if (c.exit_code == kExitRunFailed) {
      ASSERT_EQ(chooser.messages.size(), 1u);
      EXPECT_EQ(chooser.messages[0].text, "変換できません！！");
      EXPECT_EQ(chooser.err, "Zobrin: " + chooser.messages[0].detail + "\n");
    }
    if (*c.file == '\0') {
      EXPECT_EQ(chooser.err, "Zobrin: 座標ファイルが選ばれていません\n");
    }
    // Without a file the command line has no input and shows the launcher instead.
    if (!source.empty()) {
      ExpectSameOutcome(chooser, command_line);
    }

    TearDown();
    err_.str("");
    sink_.messages.clear();
    WriteBytes(fixture_.ini_path(), FormatZobrinSettings(fixture_.settings()));
  }
}

// While the chooser is open the preview beside it draws the chosen file: its points,
// the polyline of the mode with lines, the counts, or why it cannot be drawn.
TEST_F(ZobrinWindowsTest, PreviewBesideTheChooserDrawsTheChosenFile) {
  OpenLauncher();
  ClickButton(launcher(), "cmdLoadFile");
  QWidget* chooser = windows_->flow().chooser();
  QWidget* preview_window = windows_->flow().preview();
  PreviewArea* preview = windows_->flow().preview_area();
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview_window->isVisible());
  EXPECT_EQ(preview_window->objectName(), QStringLiteral("frmZobrin_Preview"));
  EXPECT_EQ(preview_window->windowTitle(), QStringLiteral("プレビュー"));
  EXPECT_GE(preview_window->geometry().left(), chooser->geometry().right());
  EXPECT_EQ(preview->Layout().text_lines,
            std::vector<std::string>{std::string(kPreviewNoFileText)});

  ClickItem(Child<FileList>(chooser, QStringLiteral("filFileList")), QStringLiteral("site.Xyz"));
  PreviewLayout layout = preview->Layout();
  EXPECT_EQ(layout.points.size(), 4u);
  ASSERT_EQ(layout.polylines.size(), 1u);
  EXPECT_EQ(layout.polylines[0].size(), 2u);
  ASSERT_GE(layout.text_lines.size(), 2u);
  EXPECT_EQ(layout.text_lines[0], "site.Xyz");
  EXPECT_EQ(layout.text_lines[1], "点数 4　連続線 1");
  EXPECT_FALSE(layout.names.empty());
  EXPECT_FALSE(preview->grab().isNull());

  ClickItem(Child<FileList>(chooser, QStringLiteral("filFileList")), QStringLiteral("bad.Xyz"));
  layout = preview->Layout();
  EXPECT_TRUE(layout.points.empty());
  ASSERT_GE(layout.text_lines.size(), 3u);
  EXPECT_EQ(layout.text_lines[1], std::string(kPreviewUnreadableText));
  EXPECT_EQ(windows_->flow().chooser_binding()->source_path(), data_folder() + "/bad.Xyz");

  // The preview wrote nothing; it leaves with the chooser.
  EXPECT_EQ(testing::ListFolder(fixture_.dir().path() / "data"),
            (std::vector<std::string>{"bad.Xyz", "site.Xyz"}));
  ClickButton(chooser, "cmdCancel");
  EXPECT_EQ(windows_->flow().preview(), nullptr);
  EXPECT_NE(launcher(), nullptr);
}

// A point file dropped onto the launcher converts as if chosen in the chooser.
TEST_F(ZobrinWindowsTest, AFileDroppedOntoTheLauncherConvertsByTheSameRun) {
  OpenLauncher();
  ASSERT_TRUE(
      testing::DropFiles(launcher(), {QString::fromStdString(data_folder() + "/site.Xyz")}));
  EXPECT_EQ(windows_->flow().exit_code(), kExitSuccess);
  EXPECT_EQ(ReadBytes(fixture_.dir().path() / "data" / "site.txt"),
            CrLfLines({rows_[0], "SOL 1", rows_[1], rows_[2], "EOL", rows_[3]}));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, "変換成功！！");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(launcher(), nullptr);
}

// Several files convert one after the other; one summary names each result, a file of
// another type among them, and the run ends with the worst exit code.
TEST_F(ZobrinWindowsTest, SeveralDroppedFilesConvertInTurnWithOneSummary) {
  WriteBytes(fixture_.dir().path() / "data" / "notes.txt", "memo\r\n");
  OpenLauncher();
  const QString folder = QString::fromStdString(data_folder()) + QLatin1Char('/');
  ASSERT_TRUE(testing::DropFiles(launcher(),
                                 {folder + "site.Xyz", folder + "notes.txt", folder + "bad.Xyz"}));
  EXPECT_EQ(windows_->flow().exit_code(), kExitRunFailed);
  EXPECT_TRUE(fs::exists(fixture_.dir().path() / "data" / "site.txt"));
  EXPECT_FALSE(fs::exists(fixture_.dir().path() / "data" / "bad.txt"));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text,
            "3 件のファイルのうち 1 件を変換しました。\n"
            "site.Xyz: 変換成功！！\n"
            "notes.txt: 変換しませんでした（座標ファイル（.Xyz）ではありません）\n"
            "bad.Xyz: 変換できません！！");
  EXPECT_NE(sink_.messages[0].detail.find("bad.Xyz: "), std::string::npos);
  EXPECT_NE(err_.str().find("Zobrin: notes.txt: 座標ファイル（.Xyz）ではありません\n"),
            std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("2 行目"), std::string::npos) << err_.str();
}

// In PfOX link mode the launcher takes no file: a drop only warns, as the file button.
TEST_F(ZobrinWindowsTest, LinkModeRefusesADropAsItsFileButtonDoes) {
  OpenLauncher();
  editor_->mutable_settings().pfox_mode = 3;
  ASSERT_TRUE(
      testing::DropFiles(launcher(), {QString::fromStdString(data_folder() + "/site.Xyz")}));
  EXPECT_FALSE(windows_->flow().exit_code().has_value());
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, std::string(kLinkModeMessage));
  EXPECT_FALSE(fs::exists(fixture_.dir().path() / "data" / "site.txt"));
  EXPECT_NE(launcher(), nullptr);
}

TEST_F(ZobrinWindowsTest, EndButtonEndsWithZeroAndWritesNothing) {
  const std::string before = ReadBytes(fixture_.ini_path());
  WindowSteps steps({{"frmZobrin_Credit", [](QWidget* w) { ClickButton(w, "cmdEnd"); }}});
  EXPECT_EQ(RunZobrinWindows(ZobrinFirstWindow::kLauncher, fixture_.settings(), fixture_.ini_path(),
                             &sink_, err_),
            kExitSuccess);
  EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
  EXPECT_EQ(ReadBytes(fixture_.ini_path()), before);
  EXPECT_TRUE(sink_.messages.empty());
}

// SetZobrin starts on the settings dialog; Save or Cancel goes on with the launcher,
// named "Kestrano", whose own settings button opens the dialog again.
TEST_F(ZobrinWindowsTest, SetZobrinGoesOnFromTheSettingsDialogToTheLauncher) {
  for (const char* button : {"cmdCancel", "cmdSave"}) {
    SCOPED_TRACE(button);
    QString program_name;
    bool dialog_again = false;
    WindowSteps steps({
        {"frmZobrin_Initialize", [&](QWidget* w) { ClickButton(w, button); }},
        {"frmZobrin_Credit",
         [&](QWidget* w) {
           program_name = Child<QLineEdit>(w, QStringLiteral("txtProgramName"))->text();
           ClickButton(w, "cmdSeting");
         }},
        {"frmZobrin_Initialize",
         [&](QWidget* w) {
           dialog_again = true;
           ClickButton(w, "cmdCancel");
         }},
        {"frmZobrin_Credit", [](QWidget* w) { ClickButton(w, "cmdEnd"); }},
    });
    EXPECT_EQ(RunZobrinWindows(ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{},
                               fixture_.ini_path(), &sink_, err_),
              kExitSuccess);
    testing::DeleteClosedWindows();
    EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
    EXPECT_EQ(program_name, QStringLiteral("Kestrano"));
    EXPECT_TRUE(dialog_again);
    EXPECT_TRUE(sink_.messages.empty());
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(ReadBytes(fixture_.ini_path()), FormatZobrinSettings(fixture_.settings()));
  }
}

TEST_F(ZobrinWindowsTest, SetZobrinWithoutZobrinIniSaysWhyAndEndsWithTwo) {
  fs::remove(fixture_.ini_path());
  EXPECT_EQ(RunZobrinWindows(ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{},
                             fixture_.ini_path(), &sink_, err_),
            kExitNotStarted);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, "Zobrin.ini を読み込めません。");
  EXPECT_NE(err_.str().find("Zobrin.ini"), std::string::npos);
  EXPECT_FALSE(fs::exists(fixture_.ini_path()));
}

}  // namespace
}  // namespace survey
