// What only the native front end has of Zobrin's and SetZobrin's windows run together: the
// folder chooser of the program's own run lists the machine's drives. What the windows do
// is tested for both front ends in zobrin_ui/zobrin_windows_shared_test.cc.
#include "zobrin/win32/zobrin_win32_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/exit_codes.h"
#include "common/text_output.h"
#include "win32/form_windows_driver_win32.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

using testing::OpenWindowOf;
using testing::RecordingSink;
using testing::SettingsFixture;
using testing::TextOf;

// SetZobrin going on with the launcher, whose settings button opens the dialog again:
// browsing there for JW-CAD's folder opens the folder chooser on the machine's first drive,
// which puts its folder into the path box at once.
TEST(ZobrinWin32WindowsTest, BrowsingInTheProgramsRunStartsOnTheMachinesFirstDrive) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput err;
  std::string jw_box_after_browse;
  const auto click = [](const Form& form, const char* button) {
    return testing::WindowStep{&form,
                               [&form, button] { testing::Click(*OpenWindowOf(form), button); }};
  };
  testing::Win32WindowSteps steps({
      click(ZobrinSettingsForm(), "cmdCancel"),
      click(ZobrinLauncherForm(), "cmdSeting"),
      {&ZobrinSettingsForm(),
       [&jw_box_after_browse] {
         FormWindow* dialog = OpenWindowOf(ZobrinSettingsForm());
         testing::Click(*dialog, "cmdPathFolderCf_0");
         jw_box_after_browse = TextOf(*dialog, ArrayName("txtPathName", 0));
         SendMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
       }},
  });
  int exit_code = -1;
  const Status status = RunZobrinWin32Windows(ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{},
                                              fixture.ini_path(), &sink, err, &exit_code);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(exit_code, kExitSuccess);
  EXPECT_EQ(steps.waiting_for(), "");
  EXPECT_TRUE(sink.shown.empty());
  EXPECT_EQ(jw_box_after_browse, "C:\\");
  // The close box wrote nothing and closed every window.
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(fixture.settings()));
  EXPECT_EQ(OpenWindowOf(ZobrinSettingsForm()), nullptr);
  EXPECT_EQ(OpenWindowOf(ZobrinFolderForm()), nullptr);
}

}  // namespace
}  // namespace survey
