// What only the native front end has of Zobrin's launcher and file chooser: the launcher's
// own hooks for the settings windows (ZobrinLauncherWin32), and the preview beside the
// chooser taking no focus and painting the lines of its layout. What the windows do is
// tested for both front ends in zobrin_ui/zobrin_windows_shared_test.cc.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/exit_codes.h"
#include "common/preview/preview.h"
#include "common/text_output.h"
#include "support/test_files.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/win32/zobrin_win32_windows.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::ChooseEntry;
using testing::Click;
using testing::ControlById;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempDir;
using testing::WriteBytes;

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
  std::string ini() const { return temp_.File("Zobrin.ini"); }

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
  StringOutput err_;
  std::unique_ptr<SettingsEditor> editor_;
  std::unique_ptr<ZobrinLauncherWin32> launcher_;
};

// The settings button calls the hook the program gives; the launcher closes only when
// the settings windows open. Their close box ends the program unless the launcher or the
// chooser is open.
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

// The preview takes no focus from the chooser, not even by a click, and paints the text
// lines of its layout.
TEST_F(ZobrinLauncherWin32Test, PreviewTakesNoFocusAndPaintsItsLayout) {
  OpenLauncher();
  Click(*launcher_->host().launcher(), "cmdLoadFile");
  launcher_->host().DeleteRetired();
  FormWindow* chooser = launcher_->host().chooser();
  PreviewWin32* preview = launcher_->host().preview_painter();
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(preview, nullptr);
  HWND window = preview->window().hwnd();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetActiveWindow(), chooser->hwnd());
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
  EXPECT_EQ(preview->painted_lines(), std::vector<std::string>{std::string(kPreviewNoFileText)});

  HWND files = ControlById(*chooser, "filFileList");
  for (const char* name : {"site.Xyz", "bad.Xyz"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ChooseEntry(files, name));
    const PreviewLayout layout = preview->Layout();
    ASSERT_FALSE(layout.text_lines.empty());
    EXPECT_EQ(layout.text_lines[0], name);
    EXPECT_EQ(preview->painted_lines(), layout.text_lines);
    EXPECT_EQ(GetActiveWindow(), chooser->hwnd());
  }
}

}  // namespace
}  // namespace survey
