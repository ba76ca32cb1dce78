// Zobrin's native launcher and file chooser over the settings editor: the chosen file is
// converted by the same run as a file named on the command line, link mode keeps the
// chooser shut, the settings button hands over to the settings windows, the preview
// beside the chooser shows the highlighted file, and files dropped onto the launcher
// convert by the same run.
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
#include "win32/win32_test_support.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_launcher_side.h"
#include "zobrin/forms/zobrin_preview.h"
#include "zobrin/win32/zobrin_win32_windows.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::CaptionOf;
using testing::ChooseEntry;
using testing::Click;
using testing::ControlById;
using testing::DropFiles;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::ShownMessage;
using testing::TempDir;
using testing::WriteBytes;

// What one conversion left: exit code, standard error, messages, and the files of the
// data folder with their bytes.
struct Outcome {
  int exit_code = -1;
  std::string err;
  std::vector<ShownMessage> messages;
  std::vector<std::pair<std::string, std::string>> files;
};

class ZobrinLauncherWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Zobrin.ini", "GM.DAT", "HM.DAT"}) {
      WriteBytes(temp_.path() / name, ReadBytes(fs::path(SURVEY_EXAMPLES_DIR) / name));
    }
    const std::string sample = ReadBytes(fs::path(SURVEY_EXAMPLES_DIR) / "sample.Xyz");
    WriteBytes(data() / "site.Xyz", sample);
    // The first point with an X that is not a number.
    std::string bad = sample.substr(0, sample.find("\r\n") + 2);
    bad.replace(bad.find("-12345.678"), 10, "-12345.67x");
    WriteBytes(data() / "bad.Xyz", bad);
    ASSERT_TRUE(LoadZobrinSettings(ini(), &settings_).ok());
  }

  fs::path data() const { return temp_.path() / "data"; }
  // The native path of the file `name` of the data folder (UTF-8).
  std::string DataFile(const wchar_t* name) const {
    return Narrow(JoinFolderAndName(NativeFolder(data().wstring()), name));
  }
  std::string ini() const { return temp_.File("Zobrin.ini"); }

  // The data folder's files and their bytes; the files other than site.Xyz are removed.
  std::vector<std::pair<std::string, std::string>> TakeOutputs() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : testing::ListFolder(data())) {
      files.emplace_back(name, ReadBytes(data() / name));
      if (name != "site.Xyz" && name != "bad.Xyz") fs::remove(data() / name);
    }
    return files;
  }

  // What converting `source` from the command line gives, with `settings_`; its output
  // files are taken away.
  Outcome FromTheCommandLine(const std::string& source) const {
    Outcome outcome;
    RecordingSink sink;
    std::ostringstream err;
    outcome.exit_code = RunZobrinConversion(settings_, source, &sink, err);
    outcome.err = err.str();
    outcome.messages = sink.shown;
    outcome.files = TakeOutputs();
    return outcome;
  }

  // The launcher over an editor holding `settings_`.
  void OpenLauncher(std::function<bool()> open_settings = {}) {
    editor_ = std::make_unique<SettingsEditor>(&sink_, "", ini(), &err_);
    editor_->mutable_settings() = settings_;
    launcher_ = std::make_unique<ZobrinLauncherWin32>(editor_.get(), ini(), &sink_, err_,
                                                      std::move(open_settings));
    launcher_->host().set_start_folder(data().wstring());
    launcher_->ShowLauncher();
  }

  TempDir temp_;
  testing::ScopedWorkingDir working_{temp_.path()};
  ZobrinSettings settings_;
  RecordingSink sink_;
  std::ostringstream err_;
  std::unique_ptr<SettingsEditor> editor_;
  std::unique_ptr<ZobrinLauncherWin32> launcher_;
};

TEST_F(ZobrinLauncherWin32Test, ChooserConvertsByTheSameRunAsTheCommandLine) {
  const std::string source = DataFile(L"site.Xyz");
  const Outcome command_line = FromTheCommandLine(source);
  ASSERT_EQ(command_line.exit_code, kExitSuccess) << command_line.err;
  ASSERT_GT(command_line.files.size(), 1u);

  OpenLauncher();
  Click(*launcher_->host().launcher(), "cmdLoadFile");
  FormWindow* chooser = launcher_->host().chooser();
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(ChooseEntry(ControlById(*chooser, "filFileList"), "site.Xyz"));
  Click(*chooser, "cmdOK");
  Outcome windows;
  windows.exit_code = launcher_->Run();
  windows.err = err_.str();
  windows.messages = sink_.shown;
  windows.files = TakeOutputs();

  EXPECT_EQ(windows.exit_code, command_line.exit_code);
  EXPECT_EQ(windows.err, command_line.err);
  EXPECT_EQ(windows.messages, command_line.messages);
  EXPECT_EQ(windows.files, command_line.files);
  // The chooser stored its place in Zobrin.ini before the run.
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(ini(), &saved).ok());
  ZobrinSettings expected = settings_;
  expected.window_positions.chooser_left = saved.window_positions.chooser_left;
  expected.window_positions.chooser_top = saved.window_positions.chooser_top;
  EXPECT_EQ(saved, expected);
}

TEST_F(ZobrinLauncherWin32Test, LinkModeKeepsTheChooserShut) {
  settings_.pfox_mode = 2;
  settings_.message_switch = "0";
  OpenLauncher();
  Click(*launcher_->host().launcher(), "cmdLoadFile");
  EXPECT_EQ(launcher_->host().chooser(), nullptr);
  ASSERT_NE(launcher_->host().launcher(), nullptr);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, kLinkModeMessage);
}

TEST_F(ZobrinLauncherWin32Test, SettingsButtonHandsOverToTheSettingsWindows) {
  int opened = 0;
  bool opens = false;
  OpenLauncher([&] {
    ++opened;
    return opens;
  });
  // Settings that cannot be loaded: the launcher stays.
  Click(*launcher_->host().launcher(), "cmdSeting");
  EXPECT_EQ(opened, 1);
  ASSERT_NE(launcher_->host().launcher(), nullptr);
  opens = true;
  Click(*launcher_->host().launcher(), "cmdSeting");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(launcher_->host().launcher(), nullptr);
  EXPECT_FALSE(launcher_->host().exit_code());
  // The settings dialog's close box ends the program when nothing else is open.
  launcher_->SettingsClosedByUser();
  EXPECT_EQ(launcher_->host().exit_code(), kExitSuccess);

  OpenLauncher();
  launcher_->SettingsClosedByUser();
  EXPECT_FALSE(launcher_->host().exit_code());
}

// While the chooser is open the preview beside it paints the highlighted file: its
// name, counts and extent, or why it cannot be drawn. It takes no focus, writes nothing,
// its close box closes it alone, and it leaves with the chooser.
TEST_F(ZobrinLauncherWin32Test, PreviewBesideTheChooserPaintsTheHighlightedFile) {
  OpenLauncher();
  Click(*launcher_->host().launcher(), "cmdLoadFile");
  launcher_->host().DeleteRetired();
  FormWindow* chooser = launcher_->host().chooser();
  PreviewWin32* preview = launcher_->host().preview_painter();
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(preview, nullptr);
  HWND window = preview->window().hwnd();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(preview->window().form().name, "frmZobrin_Preview");
  EXPECT_EQ(CaptionOf(window), "プレビュー");
  RECT chooser_frame{};
  RECT preview_frame{};
  GetWindowRect(chooser->hwnd(), &chooser_frame);
  GetWindowRect(window, &preview_frame);
  EXPECT_GE(preview_frame.left, chooser_frame.right);
  EXPECT_EQ(preview_frame.top, chooser_frame.top);
  // The chooser keeps the focus; a click on the preview does not take it either.
  EXPECT_EQ(GetActiveWindow(), chooser->hwnd());
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
  EXPECT_EQ(preview->painted_lines(), std::vector<std::string>{std::string(kPreviewNoFileText)});

  HWND files = ControlById(*chooser, "filFileList");
  ASSERT_TRUE(ChooseEntry(files, "site.Xyz"));
  const PreviewPicture expected = ZobrinPreview(settings_, DataFile(L"site.Xyz"));
  ASSERT_FALSE(expected.points.empty());
  ASSERT_FALSE(expected.runs.empty());
  PreviewLayout layout = preview->Layout();
  EXPECT_EQ(layout.points.size(), expected.points.size());
  EXPECT_EQ(layout.polylines.size(), expected.runs.size());
  EXPECT_FALSE(layout.names.empty());
  EXPECT_EQ(preview->painted_lines(), layout.text_lines);
  ASSERT_GE(layout.text_lines.size(), 4u);
  EXPECT_EQ(layout.text_lines[0], "site.Xyz");
  EXPECT_EQ(layout.text_lines[1], "点数 " + std::to_string(expected.points.size()) + "　連続線 " +
                                      std::to_string(expected.runs.size()));
  EXPECT_EQ(layout.text_lines[2].rfind("X ", 0), 0u) << layout.text_lines[2];
  EXPECT_EQ(GetActiveWindow(), chooser->hwnd());

  ASSERT_TRUE(ChooseEntry(files, "bad.Xyz"));
  layout = preview->Layout();
  EXPECT_TRUE(layout.points.empty());
  EXPECT_EQ(preview->painted_lines(), layout.text_lines);
  ASSERT_GE(layout.text_lines.size(), 3u);
  EXPECT_EQ(layout.text_lines[0], "bad.Xyz");
  EXPECT_EQ(layout.text_lines[1], std::string(kPreviewUnreadableText));
  EXPECT_EQ(launcher_->host().chooser_binding()->source_path(), DataFile(L"bad.Xyz"));
  // The preview wrote nothing.
  EXPECT_EQ(testing::ListFolder(data()), (std::vector<std::string>{"bad.Xyz", "site.Xyz"}));

  // Its close box closes the preview only; the chooser goes on without it.
  SendMessageW(window, WM_CLOSE, 0, 0);
  launcher_->host().DeleteRetired();
  EXPECT_EQ(launcher_->host().preview(), nullptr);
  ASSERT_EQ(launcher_->host().chooser(), chooser);
  ASSERT_TRUE(ChooseEntry(files, "site.Xyz"));
  EXPECT_FALSE(launcher_->host().exit_code());

  // The next chooser has its preview again, and Cancel closes both.
  Click(*chooser, "cmdCancel");
  launcher_->host().DeleteRetired();
  Click(*launcher_->host().launcher(), "cmdLoadFile");
  launcher_->host().DeleteRetired();
  ASSERT_NE(launcher_->host().preview(), nullptr);
  Click(*launcher_->host().chooser(), "cmdCancel");
  launcher_->host().DeleteRetired();
  EXPECT_EQ(launcher_->host().preview(), nullptr);
  EXPECT_EQ(launcher_->host().chooser(), nullptr);
  EXPECT_NE(launcher_->host().launcher(), nullptr);
}

// A point file dropped onto the launcher converts, once the drop message has returned,
// by the same run as the command line.
TEST_F(ZobrinLauncherWin32Test, AFileDroppedOntoTheLauncherConvertsByTheSameRun) {
  const std::string source = DataFile(L"site.Xyz");
  const Outcome command_line = FromTheCommandLine(source);
  ASSERT_EQ(command_line.exit_code, kExitSuccess) << command_line.err;

  OpenLauncher();
  HWND launcher = launcher_->host().launcher()->hwnd();
  EXPECT_NE(GetWindowLongPtrW(launcher, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  DropFiles(launcher, {source});
  // Nothing runs inside the drop itself.
  EXPECT_FALSE(launcher_->host().exit_code());
  EXPECT_TRUE(sink_.shown.empty());
  Outcome dropped;
  dropped.exit_code = launcher_->Run();
  dropped.err = err_.str();
  dropped.messages = sink_.shown;
  dropped.files = TakeOutputs();
  EXPECT_EQ(dropped.exit_code, command_line.exit_code);
  EXPECT_EQ(dropped.err, command_line.err);
  EXPECT_EQ(dropped.messages, command_line.messages);
  EXPECT_EQ(dropped.files, command_line.files);
  EXPECT_EQ(launcher_->host().launcher(), nullptr);
}

// Several dropped files convert one after the other; one summary names each result, a
// file of another type among them, and the run ends with the worst exit code.
TEST_F(ZobrinLauncherWin32Test, SeveralDroppedFilesConvertInTurnWithOneSummary) {
  WriteBytes(data() / "notes.txt", "memo\r\n");
  OpenLauncher();
  DropFiles(launcher_->host().launcher()->hwnd(),
            {DataFile(L"site.Xyz"), DataFile(L"notes.txt"), DataFile(L"bad.Xyz")});
  EXPECT_EQ(launcher_->Run(), kExitRunFailed);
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
}

// In PfOX link mode the launcher takes no file: a drop only warns, as the file button.
TEST_F(ZobrinLauncherWin32Test, LinkModeRefusesADropAsItsFileButtonDoes) {
  settings_.pfox_mode = 3;
  settings_.message_switch = "0";
  OpenLauncher();
  DropFiles(launcher_->host().launcher()->hwnd(), {DataFile(L"site.Xyz")});
  PumpMessages();
  launcher_->host().DeleteRetired();
  EXPECT_FALSE(launcher_->host().exit_code());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, kLinkModeMessage);
  EXPECT_FALSE(fs::exists(data() / "site.txt"));
  EXPECT_NE(launcher_->host().launcher(), nullptr);
}

}  // namespace
}  // namespace survey
