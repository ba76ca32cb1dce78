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
#include "vantor/forms/vantor_launcher_forms.h"
#include "vantor/input_kinds.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {
namespace {

using testing::FakeHost;
using testing::RecordingSink;

// Fixture shared by the launcher tests. Each callback from Callbacks() captures `this` and reads
// its member when it is called, not when it is built. A test can therefore change
// file_button_opens_ or store_status_ after the controller exists, and the next call sees the new
// value. The members below record what the controller asked the program side to do.
class LauncherControllerTest : public ::testing::Test {
 protected:
  LauncherCallbacks Callbacks() {
    LauncherCallbacks callbacks;
    // Reports file_button_opens_ at click time. When it is false, the launcher stays as it is on a
    // click, and FilesDropped converts nothing (see ALauncherThatTakesNoFileTakesNoDrop).
    callbacks.file_button = [this] { return file_button_opens_; };
    callbacks.open_settings = [this] {
      // Logs into the host's own log, so the dialog's place in the order of show and close entries
      // can be checked; the true return says the dialog opened.
      host_.log.push_back("settings dialog");
      return true;
    };
    // A fixed place, so each chooser show entry reads "at 1500,900" unless the callbacks are left
    // empty.
    callbacks.chooser_place = [] { return WindowPlace{1500, 900}; };
    // Records every place the controller stores and answers with store_status_; an error keeps the
    // chooser open and puts a message in the sink.
    callbacks.store_chooser_place = [this](WindowPlace place) {
      stored_.push_back(place);
      return store_status_;
    };
    // Every conversion returns 7, so the tests can see the code pass through to "end 7" and
    // exit_code().
    callbacks.run_conversion = [this](const std::string& path) {
      converted_.push_back(path);
      return 7;
    };
    // Receives the name the launcher reports once it is shown; the Zobrin config yields
    // "Kestrano".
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

// Launcher, chooser, Cancel: each step shows the next window before it closes the current one, and
// Cancel stores the chooser's place without ending the run.
TEST_F(LauncherControllerTest, LauncherThenChooserThenCancelBackToTheLauncher) {
  LauncherController flow(ZobrinLauncherConfig(), Callbacks(), &host_, &sink_);
  // The display name stays empty until ShowLauncher loads the launcher.
  EXPECT_EQ(flow.app_display_name(), "");
  flow.ShowLauncher();
  // TakeLog returns the entries and clears them, so each expectation sees only what happened since
  // the previous take.
  EXPECT_EQ(host_.TakeLog(), std::vector<std::string>{"show frmZobrin_Credit centred"});
  EXPECT_EQ(flow.app_display_name(), "Kestrano");
  EXPECT_EQ(loaded_name_, "Kestrano");

  flow.FileButtonClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_FileSelect at 1500,900",
                                                       "close frmZobrin_Credit"}));

  flow.ChooserCancelled();
  // Cancel stores host_.place, the place the fake host reports for the chooser, not the 1500,900
  // it opened at.
  EXPECT_EQ(stored_, std::vector<WindowPlace>{host_.place});
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "close frmZobrin_FileSelect"}));
  // exit_code() stays empty until the run ends; Cancel does not end it.
  EXPECT_FALSE(flow.exit_code());
  EXPECT_TRUE(converted_.empty());
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(LauncherControllerTest, ConfirmStoresThePlaceRunsTheConversionAndEndsWithItsCode) {
  LauncherController flow(VantorLauncherConfig(), Callbacks(), &host_, &sink_);
  flow.ShowLauncher();
  flow.FileButtonClicked();
  host_.TakeLog();
  // The path, non-ASCII name included, reaches run_conversion exactly as given.
  flow.ChooserConfirmed("/data/現場.csv");
  EXPECT_EQ(stored_, std::vector<WindowPlace>{host_.place});
  EXPECT_EQ(converted_, std::vector<std::string>{"/data/現場.csv"});
  // Confirm closes the chooser and ends with the conversion's return value of 7.
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmVantor_FileSelect", "end 7"}));
  EXPECT_EQ(flow.exit_code(), 7);

  // Once ended, nothing opens and the code stays.
  flow.ShowLauncher();
  // After the end, ShowLauncher, ShowChooser and Finish add nothing to the log, and Finish(0)
  // leaves the code at 7.
  flow.ShowChooser();
  flow.Finish(0);
  EXPECT_TRUE(host_.TakeLog().empty());
  EXPECT_EQ(flow.exit_code(), 7);
}

// A failing store blocks both Confirm and Cancel: no window changes, no conversion runs, and each
// attempt shows its own message.
TEST_F(LauncherControllerTest, AChooserPlaceThatCannotBeStoredKeepsTheChooserOpen) {
  LauncherController flow(ZobrinLauncherConfig(), Callbacks(), &host_, &sink_);
  // ShowChooser opens the chooser directly, without the launcher.
  flow.ShowChooser();
  host_.TakeLog();
  store_status_ = Status::Error("disk full");
  // Confirm stores the place before it converts, so the failed store means run_conversion is never
  // called.
  flow.ChooserConfirmed("a.Xyz");
  flow.ChooserCancelled();
  EXPECT_TRUE(host_.TakeLog().empty());
  EXPECT_TRUE(converted_.empty());
  EXPECT_FALSE(flow.exit_code());
  // Each sink entry joins the message and its detail with " | "; one entry comes from Confirm and
  // one from Cancel.
  EXPECT_EQ(sink_.shown, (std::vector<std::string>{"Zobrin.ini を保存できません。 | disk full",
                                                   "Zobrin.ini を保存できません。 | disk full"}));

  // Once the file can be written again, Cancel goes back to the launcher.
  store_status_ = Status::Ok();
  // The same Cancel now succeeds because the store callback reads store_status_ at call time.
  flow.ChooserCancelled();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "close frmZobrin_FileSelect"}));
}

// Each case clicks one launcher button and checks the log. A refused file button changes nothing.
// Settings that open log the dialog and then close the launcher. With no settings callback, the
// click does nothing. A dialog that fails to open leaves the launcher up. No case ends the run.
TEST_F(LauncherControllerTest, LauncherButtons) {
  struct Case {
    const char* name;
    bool file_button_opens;
    bool with_settings;
    // A pointer to a member function, so one loop can press either button through
    // (flow.*c.click)().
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
    // A fresh host for each case keeps logs apart; sink_ and the fixture's recorders are shared
    // across cases.
    FakeHost host;
    file_button_opens_ = c.file_button_opens;
    LauncherCallbacks callbacks = Callbacks();
    // Only the case with this name has open_settings return false.
    const bool opens = std::string_view(c.name) != "settings that cannot be loaded";
    // Replaces the fixture's open_settings so that the entry lands in this case's host rather than
    // host_.
    callbacks.open_settings = [&host, opens] {
      host.log.push_back("settings dialog");
      return opens;
    };
    // An unset open_settings means the launcher has no settings dialog to open.
    if (!c.with_settings) callbacks.open_settings = nullptr;
    LauncherController flow(ZobrinLauncherConfig(), callbacks, &host, &sink_);
    flow.ShowLauncher();
    host.TakeLog();
    (flow.*c.click)();
    EXPECT_EQ(host.TakeLog(), c.log);
    EXPECT_FALSE(flow.exit_code());
  }
}

// Empty callbacks and a null sink: the controller still runs its windows, and Finish closes each
// open window once.
TEST_F(LauncherControllerTest, EndAndCloseBoxesCloseEveryWindowOnce) {
  LauncherController flow(ZobrinLauncherConfig(), LauncherCallbacks{}, &host_, nullptr);
  flow.ShowLauncher();
  // Without a program side the file button opens the chooser at 0,0.
  flow.FileButtonClicked();
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"show frmZobrin_Credit centred",
                                                       "show frmZobrin_FileSelect at 0,0",
                                                       "close frmZobrin_Credit"}));
  // The first Finish closes the chooser and ends with 0; the second Finish, with 3, is ignored,
  // and the code stays 0.
  flow.Finish(0);
  flow.Finish(3);
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmZobrin_FileSelect", "end 0"}));
  EXPECT_EQ(flow.exit_code(), 0);
}

// The preview opens beside the chooser, first, so that the chooser keeps the focus;
// it shows each chosen file and closes with the chooser.
TEST_F(LauncherControllerTest, PreviewStandsBesideTheChooserAndShowsTheChosenFile) {
  // The preview callback records each path and returns a picture naming it. Setting this callback
  // makes the controller show a preview window.
  LauncherCallbacks callbacks = Callbacks();
  std::vector<std::string> previewed;
  callbacks.preview = [&previewed](const std::string& path) {
    previewed.push_back(path);
    PreviewPicture picture;
    picture.file_name = path;
    return picture;
  };
  LauncherController flow(ZobrinLauncherConfig(), callbacks, &host_, &sink_);
  flow.ShowLauncher();
  // The preview opens first, at the chooser's top and at 1500 + 6135 + 240 = 7875 from the left;
  // the chooser follows, then the launcher closes.
  flow.FileButtonClicked();
  // The chooser is 6135 twips wide; the preview stands 240 twips right of it.
  EXPECT_EQ(host_.TakeLog(),
            (std::vector<std::string>{
                "show frmZobrin_Credit centred", "show frmZobrin_Preview at 7875,900",
                "show frmZobrin_FileSelect at 1500,900", "close frmZobrin_Credit"}));
  // A new preview shows no file until one is selected.
  EXPECT_TRUE(flow.preview().file_name.empty());

  // Selecting a file passes it to the preview callback, keeps the returned picture, and refreshes
  // the preview window.
  flow.ChooserFileSelected("/data/a.Xyz");
  EXPECT_EQ(previewed, std::vector<std::string>{"/data/a.Xyz"});
  EXPECT_EQ(flow.preview().file_name, "/data/a.Xyz");
  EXPECT_EQ(host_.TakeLog(), std::vector<std::string>{"refresh frmZobrin_Preview"});

  // Closed by the user: the chooser stays; a later choice paints nothing.
  flow.PreviewClosedByUser();
  flow.ChooserFileSelected("/data/b.Xyz");
  EXPECT_EQ(host_.TakeLog(), std::vector<std::string>{"close frmZobrin_Preview"});

  // Cancel and open again: a new preview showing no file; confirming closes it.
  flow.ChooserCancelled();
  flow.FileButtonClicked();
  EXPECT_TRUE(flow.preview().file_name.empty());
  host_.TakeLog();
  // Confirm closes the preview before the chooser, and then ends with 7.
  flow.ChooserConfirmed("/data/b.Xyz");
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmZobrin_Preview",
                                                       "close frmZobrin_FileSelect", "end 7"}));
  EXPECT_TRUE(sink_.shown.empty());
}

// Fixture for dropped files. DropCallbacks routes every conversion through Run. Run records the
// path, shows what shown_ maps it to, and returns the code from codes_.
class DropTest : public LauncherControllerTest {
 protected:
  // Each run shows what `shown_` maps its path to (nothing when missing) and returns
  // `codes_` of it (0 when missing).
  LauncherCallbacks DropCallbacks(bool gathers) {
    LauncherCallbacks callbacks = Callbacks();
    // run_conversion always shows messages in sink_, as a run from the chooser would.
    callbacks.run_conversion = [this](const std::string& path) { return Run(path, &sink_); };
    if (gathers) {
      // run_conversion_to is set only when `gathers` is true; it lets the controller hand each run
      // a sink of its own choosing.
      callbacks.run_conversion_to = [this](const std::string& path, MessageSink* sink) {
        return Run(path, sink);
      };
    }
    // Collects the lines the controller writes, such as the reason a dropped file was not
    // converted.
    callbacks.write_line = [this](std::string_view text) { lines_.emplace_back(text); };
    return callbacks;
  }
  int Run(const std::string& path, MessageSink* sink) {
    converted_.push_back(path);
    // A message is shown only for paths that have an entry in shown_; a path without one shows
    // nothing.
    if (auto it = shown_.find(path); it != shown_.end()) {
      sink->ShowMessage(it->second.first, it->second.second);
    }
    auto code = codes_.find(path);
    return code == codes_.end() ? 0 : code->second;
  }

  // Message and detail shown for each path by Run.
  std::map<std::string, std::pair<std::string, std::string>> shown_;
  // Exit code returned for each path by Run.
  std::map<std::string, int> codes_;
  // Lines passed to write_line, in order.
  std::vector<std::string> lines_;
};

// With one dropped file, its own message goes straight to sink_ as a single entry, and the run
// ends with its code.
TEST_F(DropTest, OneFileRunsAsWhenChosenAndEndsTheRun) {
  shown_["/d/a.XYZ"] = {"変換成功！！", ""};
  codes_["/d/a.XYZ"] = 0;
  LauncherController flow(ZobrinLauncherConfig(), DropCallbacks(true), &host_, &sink_);
  flow.ShowLauncher();
  host_.TakeLog();
  flow.FilesDropped({"/d/a.XYZ"});  // the extension in any case
  EXPECT_EQ(converted_, std::vector<std::string>{"/d/a.XYZ"});
  // The run's own message, as from the chooser or the command line.
  EXPECT_EQ(sink_.shown, std::vector<std::string>{"変換成功！！ | "});
  // The drop closes the launcher and ends with the run's 0.
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmZobrin_Credit", "end 0"}));
  EXPECT_EQ(flow.exit_code(), 0);
  // Once the run has ended, a second drop converts nothing.
  flow.FilesDropped({"/d/a.XYZ"});  // ended: nothing more
  EXPECT_EQ(converted_.size(), 1u);
}

// Several dropped files run in the order given. A file of an unknown type is skipped. One summary
// box replaces the runs' own messages, and the run ends with the failing file's 1.
TEST_F(DropTest, SeveralFilesRunInTurnWithOneSummaryAndTheWorstExitCode) {
  shown_["/d/a.Xyz"] = {"変換成功！！", ""};
  shown_["/d/b.csv"] = {"変換できません！！", "b.csv: 3 行目: X が数値ではありません"};
  codes_["/d/b.csv"] = 1;
  LauncherController flow(VantorLauncherConfig(), DropCallbacks(true), &host_, &sink_);
  flow.ShowLauncher();
  host_.TakeLog();
  // A menu-naming source (GM01.DAT) is field data too; its run shows nothing here.
  flow.FilesDropped({"/d/a.Xyz", "/d/notes.txt", "/d/b.csv", "/d/GM01.dat"});
  // notes.txt is not passed to the conversion; the .dat file is, in the order dropped.
  EXPECT_EQ(converted_, (std::vector<std::string>{"/d/a.Xyz", "/d/b.csv", "/d/GM01.dat"}));
  // The runs' messages are gathered through run_conversion_to, so the sink shows a single box.
  ASSERT_EQ(sink_.shown.size(), 1u);
  // The count line says 2 of 4 converted: b.csv failed with code 1 and notes.txt was refused. A
  // run that showed nothing gets a plain "converted" line. The failing run's detail follows " | ",
  // prefixed with its file name.
  EXPECT_EQ(sink_.shown[0],
            "4 件のファイルのうち 2 件を変換しました。\n"
            "a.Xyz: 変換成功！！\n"
            "notes.txt: 変換しませんでした（座標ファイル（.Xyz）でも CSV "
            "ファイル（.csv、メニュー参照の .DAT）でも SIMA ファイル（.sim）でもありません）\n"
            "b.csv: 変換できません！！\n"
            "GM01.dat: 変換しました | b.csv: b.csv: 3 行目: X が数値ではありません");
  // The refusal also goes to write_line, as the file name followed by VantorDropRefusal().
  EXPECT_EQ(lines_, std::vector<std::string>{"notes.txt: " + VantorDropRefusal()});
  EXPECT_EQ(host_.TakeLog(), (std::vector<std::string>{"close frmVantor_Credit", "end 1"}));
}

// Each case counts the message boxes and checks the exit code. Two quiet runs that are gathered
// show no box and end 0. A lone .csv dropped on Zobrin shows one box and ends 1. Runs that are not
// gathered still produce one summary box and end 0.
TEST_F(DropTest, SummaryShowsOnlyWhatTheRunsWouldShowOrAFileNotConverted) {
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    bool gathers;
    size_t shown;  // message boxes
    int exit_code;
  };
  // Runs with messages off show nothing: two quiet successes end without a box.
  for (const Case& c : {Case{"quiet runs", {"/d/a.Xyz", "/d/b.Xyz"}, true, 0, 0},
                        Case{"one file of another type", {"/d/a.csv"}, true, 1, 1},
                        Case{"runs that show their own", {"/d/a.Xyz", "/d/b.Xyz"}, false, 1, 0}}) {
    SCOPED_TRACE(c.what);
    // host_, sink_ and converted_ belong to the fixture, so they are cleared before each case.
    host_.log.clear();
    sink_.shown.clear();
    converted_.clear();
    LauncherController flow(ZobrinLauncherConfig(), DropCallbacks(c.gathers), &host_, &sink_);
    flow.ShowLauncher();
    flow.FilesDropped(c.paths);
    EXPECT_EQ(sink_.shown.size(), c.shown);
    EXPECT_EQ(flow.exit_code(), c.exit_code);
  }
  // The last case's box is the summary, with the plain "converted" line for each of the two quiet
  // files.
  EXPECT_EQ(
      sink_.shown.back(),
      "2 件のファイルのうち 2 件を変換しました。\na.Xyz: 変換しました\nb.Xyz: 変換しました | ");
}

// When the file button callback returns false, a drop converts nothing, changes no window and does
// not end the run.
TEST_F(DropTest, ALauncherThatTakesNoFileTakesNoDrop) {
  file_button_opens_ = false;  // Zobrin in PfOX link mode
  LauncherController flow(ZobrinLauncherConfig(), DropCallbacks(true), &host_, &sink_);
  flow.ShowLauncher();
  host_.TakeLog();
  flow.FilesDropped({"/d/a.Xyz", "/d/b.Xyz"});
  EXPECT_TRUE(converted_.empty());
  EXPECT_TRUE(host_.TakeLog().empty());
  EXPECT_FALSE(flow.exit_code());
}

// The launcher's date is the Japanese long date on every system: no leading zeros, no
// weekday, the year in full.
TEST(JapaneseLongDateTest, IsYearMonthDayWithoutWeekday) {
  // Each case gives a date and the text expected for it; 2027-1-5 shows that month and day carry
  // no leading zero.
  struct Case {
    int year, month, day;
    const char* text;
  };
  for (const Case& c : {Case{2026, 12, 13, "2026年12月13日"}, Case{2027, 1, 5, "2027年1月5日"},
                        Case{1999, 10, 1, "1999年10月1日"}}) {
    EXPECT_EQ(JapaneseLongDate(c.year, c.month, c.day), c.text);
  }
}

}  // namespace
}  // namespace survey
