// Zobrin's and SetZobrin's windows on Windows together: SetZobrin starting on the
// settings dialog and going on with the launcher, and the launcher's settings button,
// each step taken from the message loop as a user would.
#include "zobrin/win32/zobrin_win32_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "common/exit_codes.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/wide_text.h"
#include "win32/win32_test_support.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

using testing::RecordingSink;
using testing::SettingsFixture;
using testing::WindowText;

// The visible window of this thread drawn from `form` (found by its caption and the
// id of `control`); null when none is open.
HWND OpenWindowOf(const Form& form, std::string_view control) {
  struct Search {
    const Form* form;
    int id;
    HWND found;
  } search{&form, ControlIdOf(form, control), nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (IsWindowVisible(hwnd) && WindowText(hwnd) == s->form->caption &&
            GetDlgItem(hwnd, s->id) != nullptr) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Click(HWND window, const Form& form, std::string_view name) {
  SendMessageW(GetDlgItem(window, ControlIdOf(form, name)), BM_CLICK, 0, 0);
}

// Steps a user takes, one after the other, each once the window it needs is up; run
// by a thread timer from whichever message loop is running.
class UserSteps {
 public:
  // A step: returns false while the window it needs is not up yet.
  using Step = std::function<bool()>;

  explicit UserSteps(std::deque<Step> steps) {
    steps_ = std::move(steps);
    timer_ = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      if (!steps_.empty() && steps_.front()()) steps_.pop_front();
    });
  }
  ~UserSteps() {
    KillTimer(nullptr, timer_);
    steps_.clear();
  }
  static size_t left() { return steps_.size(); }

 private:
  static inline std::deque<Step> steps_;
  UINT_PTR timer_ = 0;
};

// On `form`'s open window, clicks `button`.
UserSteps::Step ClickOn(const Form& form, std::string control, std::string button) {
  return [&form, control = std::move(control), button = std::move(button)] {
    HWND window = OpenWindowOf(form, control);
    if (window == nullptr) return false;
    Click(window, form, button);
    return true;
  };
}

TEST(ZobrinWin32WindowsTest, SetZobrinGoesOnWithTheLauncherWhoseButtonOpensTheSettingsAgain) {
  SettingsFixture fixture;
  RecordingSink sink;
  std::ostringstream err;
  std::string jw_box_after_browse;
  UserSteps steps({
      // The settings dialog first: Cancel.
      ClickOn(ZobrinSettingsForm(), "cmdSave", "cmdCancel"),
      // The launcher: its settings button.
      ClickOn(ZobrinLauncherForm(), "cmdSeting", "cmdSeting"),
      // The settings dialog again, now under the launcher's name: browsing puts the
      // chooser's folder into the path box; then the close box.
      [&jw_box_after_browse] {
        HWND dialog = OpenWindowOf(ZobrinSettingsForm(), "cmdSave");
        if (dialog == nullptr || OpenWindowOf(ZobrinLauncherForm(), "cmdSeting") != nullptr) {
          return false;
        }
        Click(dialog, ZobrinSettingsForm(), "cmdPathFolderCf_0");
        jw_box_after_browse = WindowText(
            GetDlgItem(dialog, ControlIdOf(ZobrinSettingsForm(), ArrayName("txtPathName", 0))));
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      },
  });
  int exit_code = -1;
  const Status status = RunZobrinWin32Windows(ZobrinFirstWindow::kSettingsDialog, ZobrinSettings{},
                                              fixture.ini_path(), &sink, err, &exit_code);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(exit_code, kExitSuccess);
  EXPECT_EQ(UserSteps::left(), 0u);
  EXPECT_TRUE(sink.shown.empty());
  EXPECT_EQ(jw_box_after_browse, "C:\\");
  // Cancel kept Zobrin.ini as it was; the close box wrote nothing.
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(fixture.settings()));
  EXPECT_EQ(OpenWindowOf(ZobrinSettingsForm(), "cmdSave"), nullptr);
  EXPECT_EQ(OpenWindowOf(ZobrinFolderForm(), "cmdOK"), nullptr);
}

TEST(ZobrinWin32WindowsTest, LauncherSettingsButtonSavesAndComesBackToTheLauncher) {
  SettingsFixture fixture;
  RecordingSink sink;
  std::ostringstream err;
  UserSteps steps({
      ClickOn(ZobrinLauncherForm(), "cmdSeting", "cmdSeting"),
      [] {
        HWND dialog = OpenWindowOf(ZobrinSettingsForm(), "cmdSave");
        if (dialog == nullptr) return false;
        Click(dialog, ZobrinSettingsForm(), "optPfoxSw_2");
        Click(dialog, ZobrinSettingsForm(), "cmdSave");
        return true;
      },
      ClickOn(ZobrinLauncherForm(), "cmdSeting", "cmdEnd"),
  });
  int exit_code = -1;
  const Status status = RunZobrinWin32Windows(ZobrinFirstWindow::kLauncher, fixture.settings(),
                                              fixture.ini_path(), &sink, err, &exit_code);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_EQ(exit_code, kExitSuccess);
  EXPECT_EQ(UserSteps::left(), 0u);
  EXPECT_TRUE(sink.shown.empty());
  ZobrinSettings saved;
  ASSERT_TRUE(LoadZobrinSettings(fixture.ini_path(), &saved).ok());
  EXPECT_EQ(saved.pfox_mode, 2);
  EXPECT_EQ(
      fixture.Read("pu1/XYZ_IN.BAT"),
      testing::CrLfLines({"@echo off", "cd C:\\P_UtilW", "Zobrin", "P_UtilW.exe /in %1", "exit"}));
}

}  // namespace
}  // namespace survey
