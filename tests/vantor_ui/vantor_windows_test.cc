// Vantor's windows after a start without an input: the file picked in the chooser is
// converted by the same run as a file named on the command line.
#include "vantor/ui/vantor_windows.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/exit_codes.h"
#include "common/forms/launcher_config.h"
#include "common/ui/file_lists.h"
#include "common/ui/preview_area.h"
#include "common_ui/ui_test_support.h"
#include "common_ui/window_steps.h"
#include "support/test_files.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_settings.h"
#include "vantor/vantor_start.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::Click;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempDir;
using testing::WindowSteps;
using testing::WriteBytes;

// Fills every field the tests read with fixed values, so the two starts compared in one case
// differ only in how the file is chosen; only the naming mode varies from case to case.
VantorSettings Settings(const std::string& naming_mode) {
  VantorSettings settings;
  settings.message_switch = "0";
  settings.delete_switch = "0";
  settings.naming_mode = naming_mode;
  // Columns one to six in order; the preview test swaps the second and third entries to show the
  // columns are read from memory.
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {45, 3750, 600, 750};
  return settings;
}

// What one start of Vantor left: exit code, standard error, messages, output.
struct Outcome {
  int exit_code = -1;
  std::string err;
  std::vector<testing::ShownMessage> messages;
  // Holds the whole bytes of field.Xyz after a start; the first test expects it to be empty
  // exactly when the run failed.
  std::string output;
};

// Each case converts the same CSV twice in one folder: first through StartVantor with the path in
// argv, then by clicking through the credit window and the chooser. Exit code, standard error, the
// single message and the output bytes must all match between the two starts.
TEST(VantorWindowsRunTest, ChooserConvertsByTheSameRunAsTheCommandLine) {
  struct Case {
    const char* naming_mode;
    int exit_code;
    const char* message;
  };
  // The "0" case must succeed with a fixed message text; the "7" case must fail, and its message
  // is checked only for equality with the command-line start.
  for (const Case& c :
       {Case{"0", kExitSuccess, "変換成功！！"}, Case{"7", kExitRunFailed, nullptr}}) {
    SCOPED_TRACE(c.naming_mode);
    // The folder and the working-folder scope are declared inside the loop, so each case starts
    // from an empty folder of its own.
    TempDir temp;
    testing::ScopedWorkingDir working(temp.path());
    // One row of six comma-separated fields, one per source column, ending in CRLF.
    const std::string csv = "P1,1.5,2.25,3,3101,r\r\n";
    WriteBytes(temp.path() / "field.csv", csv);
    const VantorSettings settings = Settings(c.naming_mode);
    ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
    // The path is built with the same folder helpers the chooser uses, so argv carries it in
    // native form.
    const std::string source =
        JoinFolderAndName(NativeFolder(QString::fromStdString(temp.path().string())),
                          QStringLiteral("field.csv"))
            .toStdString();

    Outcome command_line;
    {
      RecordingSink sink;
      std::ostringstream err;
      const char* argv[] = {"Vantor", source.c_str()};
      command_line.exit_code = StartVantor(2, argv, &sink, err);
      command_line.err = err.str();
      command_line.messages = sink.messages;
      // The output is read and then removed before the chooser runs. Otherwise a failed chooser
      // run would still find the command-line file, and the outputs would match by accident.
      command_line.output = ReadBytes(temp.path() / "field.Xyz");
      fs::remove(temp.path() / "field.Xyz");
    }

    Outcome chooser;
    RecordingSink sink;
    std::ostringstream err;
    // RunVantorWindows gets a copy through a pointer, so `settings` stays as written and can be
    // compared with the file afterwards.
    VantorSettings in_memory = settings;
    // The scripted steps are keyed by top-level window name. The credit window opens the chooser,
    // and the chooser picks field.csv and confirms.
    WindowSteps steps({
        {"frmVantor_Credit",
         [](QWidget* w) { Click(Child<QPushButton>(w, QStringLiteral("cmdLoadFile"))); }},
        {"frmVantor_FileSelect",
         [](QWidget* w) {
           testing::ClickItem(Child<FileList>(w, QStringLiteral("filFileList")),
                              QStringLiteral("field.csv"));
           Click(Child<QPushButton>(w, QStringLiteral("cmdOK")));
         }},
    });
    chooser.exit_code = RunVantorWindows(&in_memory, temp.File("Vantor.ini"), &sink, err);
    // Closed windows are cleared before the checks and before the next case builds its own
    // windows.
    testing::DeleteClosedWindows();
    // On failure, waiting_for names the step that never came.
    EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
    chooser.err = err.str();
    chooser.messages = sink.messages;
    chooser.output = ReadBytes(temp.path() / "field.Xyz");

    EXPECT_EQ(chooser.exit_code, c.exit_code);
    EXPECT_EQ(chooser.exit_code, command_line.exit_code);
    EXPECT_EQ(chooser.err, command_line.err);
    // The sizes are asserted first, since the next lines index element 0 of both lists.
    ASSERT_EQ(chooser.messages.size(), 1u);
    ASSERT_EQ(command_line.messages.size(), 1u);
    EXPECT_EQ(chooser.messages[0].text, command_line.messages[0].text);
    EXPECT_EQ(chooser.messages[0].detail, command_line.messages[0].detail);
    if (c.message != nullptr) {
      EXPECT_EQ(chooser.messages[0].text, c.message);
    }
    EXPECT_EQ(chooser.output, command_line.output);
    // Success and a non-empty output must go together.
    EXPECT_EQ(chooser.output.empty(), c.exit_code != kExitSuccess);
    // The chooser stored its place before the run.
    VantorSettings saved;
    // Whatever the chooser stored when it confirmed, the file must still load equal to the
    // settings written at the start.
    ASSERT_TRUE(LoadVantorSettings(temp.File("Vantor.ini"), &saved).ok());
    EXPECT_EQ(saved, settings);
  }
}

// Confirming the chooser with no file selected gives kExitRunFailed, one standard-error line, one
// message with a text and a detail, and no file other than Vantor.ini.
TEST(VantorWindowsRunTest, ConfirmingWithoutAFileFailsSayingSo) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  VantorSettings settings = Settings("0");
  ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
  RecordingSink sink;
  std::ostringstream err;
  WindowSteps steps({
      {"frmVantor_Credit",
       [](QWidget* w) { Click(Child<QPushButton>(w, QStringLiteral("cmdLoadFile"))); }},
      {"frmVantor_FileSelect",
       [](QWidget* w) { Click(Child<QPushButton>(w, QStringLiteral("cmdOK"))); }},
  });
  EXPECT_EQ(RunVantorWindows(&settings, temp.File("Vantor.ini"), &sink, err), kExitRunFailed);
  testing::DeleteClosedWindows();
  EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
  EXPECT_EQ(err.str(), "Vantor: ファイルが選ばれていません\n");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, "変換できません！！");
  EXPECT_EQ(sink.messages[0].detail, "ファイルが選ばれていません");
  // The listing must hold Vantor.ini alone: no output file and no other file was left.
  EXPECT_EQ(testing::ListFolder(temp.path()), std::vector<std::string>{"Vantor.ini"});
}

// The preview beside Vantor's chooser reads a CSV with the column settings as they
// stand in memory: X and Y swapped there turn the row of points.
TEST(VantorWindowsRunTest, PreviewReadsTheCsvWithTheCurrentColumns) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  // Three points share Y = -20.25 in the third field, while X runs from 100.5 to 102.5 in the
  // second field.
  WriteBytes(temp.path() / "field.csv",
             "P1,100.5,-20.25,1,3101\r\nP2,101.5,-20.25,1,3101\r\nP3,102.5,-20.25,1,0100\r\n");
  const VantorSettings settings = Settings("0");
  ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
  struct Case {
    std::array<std::string, 6> columns;
    const char* x_line;
  };
  // With columns 1,2,3 the X line spans 100.500 to 102.500. With 1,3,2 the X value is read from
  // the third field, so both ends show -20.250.
  for (const Case& c : {Case{{"1", "2", "3", "4", "5", "6"}, "X 100.500 ～ 102.500"},
                        Case{{"1", "3", "2", "4", "5", "6"}, "X -20.250 ～ -20.250"}}) {
    SCOPED_TRACE(c.x_line);
    std::vector<std::string> lines;
    RecordingSink sink;
    std::ostringstream err;
    VantorSettings in_memory = settings;
    // Only the in-memory copy gets the swapped columns; Vantor.ini keeps the order 1 to 6. A
    // preview built from the file would therefore fail the second case.
    in_memory.source_columns = c.columns;
    WindowSteps steps({
        {"frmVantor_Credit",
         [](QWidget* w) { Click(Child<QPushButton>(w, QStringLiteral("cmdLoadFile"))); }},
        {"frmVantor_FileSelect",
         [&lines](QWidget* w) {
           testing::ClickItem(Child<FileList>(w, QStringLiteral("filFileList")),
                              QStringLiteral("field.csv"));
           // If no preview window is found, `lines` stays empty and the size assertion below fails
           // instead of the test dereferencing null.
           QWidget* preview = testing::TopLevelNamed(QStringLiteral("frmVantor_Preview"));
           if (preview != nullptr) {
             lines = Child<PreviewArea>(preview, QStringLiteral("picPreview"))->Layout().text_lines;
           }
           // Cancel returns to the credit window, which is why the credit window appears a second
           // time in the steps and is ended there.
           Click(Child<QPushButton>(w, QStringLiteral("cmdCancel")));
         }},
        {"frmVantor_Credit",
         [](QWidget* w) { Click(Child<QPushButton>(w, QStringLiteral("cmdEnd"))); }},
    });
    // Cancelling and then ending is a success with no message.
    EXPECT_EQ(RunVantorWindows(&in_memory, temp.File("Vantor.ini"), &sink, err), kExitSuccess);
    testing::DeleteClosedWindows();
    EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
    // This guards the indexing of the first three lines.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "field.csv");
    EXPECT_EQ(lines[1], "点数 3　連続線 1");
    EXPECT_EQ(lines[2], c.x_line);
    EXPECT_TRUE(sink.messages.empty());
    // Nothing written but the chooser's place, as it closed.
    EXPECT_EQ(testing::ListFolder(temp.path()),
              (std::vector<std::string>{"Vantor.ini", "field.csv"}));
  }
}

// Files dropped onto Vantor's launcher: each converts by the run of the command line,
// one summary names every result, the worst exit code ends the program.
TEST(VantorWindowsRunTest, DroppedFilesConvertInTurnWithOneSummary) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  WriteBytes(temp.path() / "field.csv", "P1,1.5,2.25,3,3101,r\r\n");
  // This file has a text header row; the test expects it not to convert, so no header.Xyz appears.
  WriteBytes(temp.path() / "header.csv", "name,x,y,z,code,remark\r\nP1,1,2,3,01,r\r\n");
  WriteBytes(temp.path() / "photo.jpg", "jpg");
  VantorSettings settings = Settings("0");
  ASSERT_TRUE(SaveVantorSettings(temp.File("Vantor.ini"), settings).ok());
  // The drop paths are joined with '/' onto the temp folder.
  const QString folder = QString::fromStdString(temp.path().string()) + QLatin1Char('/');
  RecordingSink sink;
  std::ostringstream err;
  bool accepted = false;
  WindowSteps steps({
      {"frmVantor_Credit",
       [&](QWidget* w) {
         accepted = testing::DropFiles(
             w, {folder + "field.csv", folder + "header.csv", folder + "photo.jpg"});
       }},
  });
  // The run still ends with kExitRunFailed even though field.csv converted, because the failed and
  // refused files rank worse.
  EXPECT_EQ(RunVantorWindows(&settings, temp.File("Vantor.ini"), &sink, err), kExitRunFailed);
  testing::DeleteClosedWindows();
  EXPECT_TRUE(steps.finished()) << steps.waiting_for().toStdString();
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(fs::exists(temp.path() / "field.Xyz"));
  EXPECT_FALSE(fs::exists(temp.path() / "header.Xyz"));
  ASSERT_EQ(sink.messages.size(), 1u);
  // The summary starts with a count line ("1 of 3"), then has one line per file in drop order. The
  // refused file's line ends with the drop refusal text in brackets.
  EXPECT_EQ(sink.messages[0].text,
            "3 件のファイルのうち 1 件を変換しました。\n"
            "field.csv: 変換成功！！\n"
            "header.csv: 変換できません！！\n"
            "photo.jpg: 変換しませんでした（" +
                VantorDropRefusal() + "）");
  // The detail must carry header.csv's reason, prefixed by its file name.
  EXPECT_NE(sink.messages[0].detail.find("header.csv: "), std::string::npos);
  // The refusal of photo.jpg is also written to standard error under the "Vantor: " prefix.
  EXPECT_NE(err.str().find("Vantor: photo.jpg: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace survey
