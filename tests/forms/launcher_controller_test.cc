// The launcher flow of both converters driven through a fake host, without a toolkit.
#include "common/forms/launcher_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/forms/launcher_config.h"
#include "forms/fake_host.h"

namespace survey {
namespace {

using testing::FakeHost;
using testing::RecordingSink;

class LauncherControllerTest : public ::testing::Test {
 protected:
  LauncherCallbacks Callbacks() {
    LauncherCallbacks callbacks;
    callbacks.file_button = [this] { return file_button_opens_; };
    callbacks.open_settings = [this] {
      host_.log.push_back("settings dialog");
      return true;
    };
    callbacks.chooser_place = [] { return WindowPlace{1500, 900}; };
    callbacks.store_chooser_place = [this](WindowPlace place) {
      stored_.push_back(place);
      return store_status_;
    };
    callbacks.run_conversion = [this](const std::string& path) {
      converted_.push_back(path);
      return 7;
    };
    callbacks.launcher_loaded = [this](const std::string& name) { loaded_name_ = name; };
    return callbacks;
  }

  FakeHost host_;
  RecordingSink sink_;
  bool file_button_opens_ = true;
  Status store_status_ = Status::Ok();
  std::vector<WindowPlace> stored_;
  std::vector<std::string> converted_;
  std::string loaded_name_;
};

TEST_F(LauncherControllerTest, LauncherThenChooserThenCancelBackToTheLauncher) {
  LauncherController flow(ZobrinLauncherConfig(), Callbacks(), &host_, &sink_);
  EXPECT_EQ(flow.app_display_name(), "");
  flow.ShowLauncher();
  EXPECT_EQ(host_.TakeLog(), std::vector<std::string>{"show frmZobrin_Credit centred"});
  EXPECT_EQ(flow.app_display_name(), "Kestrano");
  EXPECT_EQ(loaded_name_, "Kestrano");

  flow.FileButtonClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_FileSelect at 1500,900",
                                                       "close frmZobrin_Credit"}));

  flow.ChooserCancelled();
  EXPECT_EQ(stored_, std::vector<WindowPlace>{host_.place});
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "close frmZobrin_FileSelect"}));
  EXPECT_FALSE(flow.exit_code());
  EXPECT_TRUE(converted_.empty());
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(LauncherControllerTest, ConfirmStoresThePlaceRunsTheConversionAndEndsWithItsCode) {
  LauncherController flow(VantorLauncherConfig(), Callbacks(), &host_, &sink_);
  flow.ShowLauncher();
  flow.FileButtonClicked();
  host_.TakeLog();
  flow.ChooserConfirmed("/data/現場.csv");
  EXPECT_EQ(stored_, std::vector<WindowPlace>{host_.place});
  EXPECT_EQ(converted_, std::vector<std::string>{"/data/現場.csv"});
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmVantor_FileSelect", "end 7"}));
  EXPECT_EQ(flow.exit_code(), 7);

  // Once ended, nothing opens and the code stays.
  flow.ShowLauncher();
  flow.ShowChooser();
  flow.Finish(0);
  EXPECT_TRUE(host_.TakeLog().empty());
  EXPECT_EQ(flow.exit_code(), 7);
}

TEST_F(LauncherControllerTest, AChooserPlaceThatCannotBeStoredKeepsTheChooserOpen) {
  LauncherController flow(ZobrinLauncherConfig(), Callbacks(), &host_, &sink_);
  flow.ShowChooser();
  host_.TakeLog();
  store_status_ = Status::Error("disk full");
  flow.ChooserConfirmed("a.Xyz");
  flow.ChooserCancelled();
  EXPECT_TRUE(host_.TakeLog().empty());
  EXPECT_TRUE(converted_.empty());
  EXPECT_FALSE(flow.exit_code());
  EXPECT_EQ(sink_.shown, (std::vector<std::string>{"Zobrin.ini を保存できません。 | disk full",
                                                   "Zobrin.ini を保存できません。 | disk full"}));

  // Once the file can be written again, Cancel goes back to the launcher.
  store_status_ = Status::Ok();
  flow.ChooserCancelled();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "close frmZobrin_FileSelect"}));
}

TEST_F(LauncherControllerTest, LauncherButtons) {
  struct Case {
    const char* name;
    bool file_button_opens;
    bool with_settings;
    void (LauncherController::*click)();
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"file button refused", false, true, &LauncherController::FileButtonClicked, {}},
      {"settings",
       true,
       true,
       &LauncherController::SettingsButtonClicked,
       {"settings dialog", "close frmZobrin_Credit"}},
      {"no settings dialog", true, false, &LauncherController::SettingsButtonClicked, {}},
      {"settings that cannot be loaded",
       true,
       true,
       &LauncherController::SettingsButtonClicked,
       {"settings dialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    file_button_opens_ = c.file_button_opens;
    LauncherCallbacks callbacks = Callbacks();
    const bool opens = std::string_view(c.name) != "settings that cannot be loaded";
    callbacks.open_settings = [&host, opens] {
      host.log.push_back("settings dialog");
      return opens;
    };
    if (!c.with_settings) callbacks.open_settings = nullptr;
    LauncherController flow(ZobrinLauncherConfig(), callbacks, &host, &sink_);
    flow.ShowLauncher();
    host.TakeLog();
    (flow.*c.click)();
    EXPECT_EQ(host.TakeLog(), c.log);
    EXPECT_FALSE(flow.exit_code());
  }
}

TEST_F(LauncherControllerTest, EndAndCloseBoxesCloseEveryWindowOnce) {
  LauncherController flow(ZobrinLauncherConfig(), LauncherCallbacks{}, &host_, nullptr);
  flow.ShowLauncher();
  // Without a program side the file button opens the chooser at 0,0.
  flow.FileButtonClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "show frmZobrin_FileSelect at 0,0",
                                                       "close frmZobrin_Credit"}));
  flow.Finish(0);
  flow.Finish(3);
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmZobrin_FileSelect", "end 0"}));
  EXPECT_EQ(flow.exit_code(), 0);
}

}  // namespace
}  // namespace survey
