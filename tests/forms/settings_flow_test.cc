// Zobrin's settings windows driven through a fake host, without a toolkit: which of
// the settings dialog, the layer dialog and the folder chooser opens, comes to the
// front, comes back or closes.
#include "zobrin/forms/settings_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text_output.h"
#include "forms/fake_host.h"
#include "support/test_files.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

using testing::FakeHostOf;
using testing::RecordingSink;
using testing::TempDir;
using testing::WriteBytes;

class FakeSettingsHost : public FakeHostOf<SettingsWindowsHost> {
 public:
  void LoadForm(const Form& form) override { log.push_back("load " + form.name); }
  std::optional<std::string> FolderChooserLoadMove() const override { return load_move; }
  void RefreshForm(const Form& form) override { log.push_back("refresh " + form.name); }

  std::optional<std::string> load_move;
};

class SettingsFlowTest : public ::testing::Test {
 protected:
  SettingsFlowTest() {
    ZobrinSettings settings;
    settings.window_positions = {1200, 900, 10, 20, -120, 300, 4000, 2500};
    WriteBytes(ini_, FormatZobrinSettings(settings));
    flow_.set_after_close([this] { host_.log.push_back("after close"); });
    flow_.set_closed_by_user([this] { host_.log.push_back("closed by user"); });
  }

  using Log = std::vector<std::string>;

  TempDir dir_;
  std::string ini_ = dir_.File("Zobrin.ini");
  FakeSettingsHost host_;
  RecordingSink sink_;
  StringOutput err_;
  SettingsEditor editor_{&sink_, "Kestrano", ini_, &err_};
  ZobrinSettingsFlow flow_{&editor_, &host_, &sink_};
};

TEST_F(SettingsFlowTest, TheDialogOpensWhereItStoodAndOnlyComesToTheFrontAgain) {
  ASSERT_TRUE(flow_.ShowSettingsDialog().ok());
  EXPECT_EQ(host_.TakeLog(), Log{"show frmZobrin_Initialize at 1200,900"});
  EXPECT_TRUE(editor_.is_open());
  ASSERT_TRUE(flow_.ShowSettingsDialog().ok());
  EXPECT_EQ(host_.TakeLog(), Log{"raise frmZobrin_Initialize"});

  flow_.SettingsFinished();
  EXPECT_EQ(host_.TakeLog(), (Log{"close frmZobrin_Initialize", "after close"}));
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(SettingsFlowTest, AnUnreadableZobrinIniOpensNothingAndSaysSo) {
  std::filesystem::remove(ini_);
  EXPECT_FALSE(flow_.ShowSettingsDialog().ok());
  EXPECT_TRUE(host_.TakeLog().empty());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].rfind(std::string(kSettingsUnreadableMessage) + " | ", 0), 0u);
}

TEST_F(SettingsFlowTest, LayerDialogOpensOnceAndGoesBack) {
  ASSERT_TRUE(flow_.ShowSettingsDialog().ok());
  host_.TakeLog();
  flow_.LayerSetClicked();
  EXPECT_EQ(host_.TakeLog(), Log{"show frmZobrin_LayerIni at 10,20"});
  flow_.LayerSetClicked();
  EXPECT_EQ(host_.TakeLog(), Log{"raise frmZobrin_LayerIni"});

  // Back to a settings dialog still open brings it to the front.
  flow_.LayerBackClicked(false);
  EXPECT_EQ(host_.TakeLog(), (Log{"raise frmZobrin_Initialize", "close frmZobrin_LayerIni"}));

  // Back with the settings dialog gone loads it anew.
  flow_.LayerSetClicked();
  flow_.SettingsFinished();
  host_.TakeLog();
  flow_.LayerBackClicked(false);
  EXPECT_EQ(host_.TakeLog(),
            (Log{"show frmZobrin_Initialize at 1200,900", "close frmZobrin_LayerIni"}));
}

TEST_F(SettingsFlowTest, FolderChooserLoadsThenOpensWhereItStoodAndItsMoveRefreshesTheDialog) {
  ASSERT_TRUE(flow_.ShowSettingsDialog().ok());
  host_.TakeLog();
  host_.load_move = dir_.path().string();
  flow_.BrowseClicked(1);
  // The load's move reaches the editor, which fills path box 1 and so refreshes the
  // settings dialog.
  EXPECT_EQ(host_.TakeLog(), (Log{"load frmZobrin_FolderSelect", "refresh frmZobrin_Initialize",
                                  "show frmZobrin_FolderSelect at -120,300"}));
  // Opening it for the other box only changes its target.
  flow_.BrowseClicked(0);
  Log again = host_.TakeLog();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.back(), "raise frmZobrin_FolderSelect");

  flow_.FolderChooserClosed();
  EXPECT_EQ(host_.TakeLog(), Log{"close frmZobrin_FolderSelect"});
}

TEST_F(SettingsFlowTest, TheCloseBoxClosesEveryWindow) {
  ASSERT_TRUE(flow_.ShowSettingsDialog().ok());
  flow_.LayerSetClicked();
  flow_.BrowseClicked(0);
  host_.TakeLog();
  flow_.SettingsClosedByUser();
  EXPECT_EQ(host_.TakeLog(), (Log{"close frmZobrin_Initialize", "close frmZobrin_LayerIni",
                                  "close frmZobrin_FolderSelect", "closed by user"}));
}

}  // namespace
}  // namespace survey
