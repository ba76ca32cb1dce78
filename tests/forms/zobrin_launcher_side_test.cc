// Zobrin's side of the launcher driven through a fake host, without a toolkit: the
// file button in PfOX link mode, and the chooser's place written through the
// settings editor.
#include "zobrin/forms/zobrin_launcher_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/launcher_controller.h"
#include "common/text_output.h"
#include "forms/fake_host.h"
#include "support/test_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

using testing::FakeHost;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempDir;
using testing::WriteBytes;

// Each fixture writes Zobrin.ini once, from settings_ with messages switched off and the chooser
// at 600,700. Each later Start copies settings_ into the editor and leaves the file alone, so a
// test can change settings_ between flows without touching disk.
class ZobrinLauncherSideTest : public ::testing::Test {
 protected:
  ZobrinLauncherSideTest() {
    settings_.message_switch = "0";
    settings_.window_positions.chooser_left = 600;
    settings_.window_positions.chooser_top = 700;
    // The file on disk keeps these starting settings until the editor saves. The second test
    // compares against it byte for byte.
    WriteBytes(ini_, FormatZobrinSettings(settings_));
  }

  // A launcher flow over the settings, the launcher open.
  std::unique_ptr<LauncherController> Start() {
    // The editor is reloaded from settings_ on every Start. This is how each case's pfox_mode and
    // message_switch reach the new flow.
    editor_.mutable_settings() = settings_;
    auto flow = std::make_unique<LauncherController>(ZobrinLauncherConfigFor(ini_),
                                                     ZobrinLauncherCallbacks(&editor_, &sink_, err_,
                                                                             [this] {
                                                                               ++settings_opened_;
                                                                               return true;
                                                                             }),
                                                     &host_, &sink_);
    flow->ShowLauncher();
    // Drops the host log of the launcher being shown, so a test sees only what its own actions
    // logged.
    host_.TakeLog();
    return flow;
  }

  TempDir dir_;
  // Built from dir_, which is declared just above and so is constructed first. editor_ relies on
  // the same order for sink_, ini_ and err_.
  std::string ini_ = dir_.File("Zobrin.ini");
  ZobrinSettings settings_;
  FakeHost host_;
  RecordingSink sink_;
  StringOutput err_;
  SettingsEditor editor_{&sink_, "", ini_, &err_};
  int settings_opened_ = 0;
};

TEST_F(ZobrinLauncherSideTest, FileButtonInLinkModeSaysSoAndOpensNothing) {
  struct Case {
    int pfox_mode;
    const char* message_switch;
    bool opens;
    bool says_so;
  };
  // Modes 0 and 1 open the chooser whatever the switch. Modes 2 and 3 with messages "0" open
  // nothing and show the link-mode message once. Mode 3 with "1", and mode 4, open nothing and
  // stay silent.
  const Case cases[] = {{0, "0", true, false}, {1, "1", true, false},  {2, "0", false, true},
                        {3, "0", false, true}, {3, "1", false, false}, {4, "0", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pfox_mode << " " << c.message_switch);
    settings_.pfox_mode = c.pfox_mode;
    settings_.message_switch = c.message_switch;
    // The sink keeps messages across cases, so it is emptied before each flow.
    sink_.shown.clear();
    auto flow = Start();
    flow->FileButtonClicked();
    const std::vector<std::string> log = host_.TakeLog();
    // Whether a window opened is judged only by whether the host logged anything.
    EXPECT_EQ(!log.empty(), c.opens);
    if (c.opens) {
      // The preview first, just right of the chooser, then the chooser.
      ASSERT_GE(log.size(), 2u);
      // With the chooser at 600,700 from the constructor, the preview is placed at x 6975 with the
      // same top, 700.
      EXPECT_EQ(log[0], "show frmZobrin_Preview at 6975,700");
      EXPECT_EQ(log[1], "show frmZobrin_FileSelect at 600,700");
    }
    EXPECT_EQ(sink_.shown, c.says_so
                               ? std::vector<std::string>{std::string(kLinkModeMessage) + " | "}
                               : std::vector<std::string>{});
  }
}

TEST_F(ZobrinLauncherSideTest, TheChooserPlaceIsWrittenByTheEditorAndTheSettingsButtonGoes) {
  auto flow = Start();
  flow->SettingsButtonClicked();
  EXPECT_EQ(settings_opened_, 1);
  // Showing the chooser and then cancelling it is the step that makes the editor write the
  // chooser's place to the ini.
  flow->ShowChooser();
  flow->ChooserCancelled();
  ZobrinSettings expected = settings_;
  // The expected file is settings_ with only the chooser's left and top replaced by the place the
  // fake host reports.
  expected.window_positions.chooser_left = host_.place.left;
  expected.window_positions.chooser_top = host_.place.top;
  EXPECT_EQ(ReadBytes(ini_), FormatZobrinSettings(expected));
}

}  // namespace
}  // namespace survey
