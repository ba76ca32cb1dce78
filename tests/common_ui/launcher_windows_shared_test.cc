// The scenarios of both converters' launcher, file chooser and preview, the same for
// every front end: the windows driven by their controls' names against the real
// launcher controller (see launcher_windows_driver.h). What only one toolkit has (how a
// window looks, its lists' keys and drives, its message boxes) is tested beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/forms/launcher_bindings.h"
#include "common/forms/launcher_config.h"
#include "common/forms/launcher_forms.h"
#include "common/paths.h"
#include "common/preview/preview.h"
#include "common_ui/launcher_windows_driver.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"
#include "zobrin/forms/zobrin_launcher_side.h"

namespace survey {
namespace {

using testing::TempDir;

// Records every message in call order as a (text, detail) pair without showing anything, so tests
// can count messages and compare them.
class Recorded : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    shown.emplace_back(std::string(text), std::string(detail));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// What the program side of the windows saw and holds.
struct Program {
  // This is the place the chooser_place callback returns. store_chooser_place overwrites it only
  // on a successful store, so a failed store leaves the old place in effect.
  WindowPlace chooser_place;
  // The result of every store. Tests that expect the conversion to follow a store leave it at its
  // default; one test sets an error to make stores fail.
  Status store_result;
  // Every place handed to the store, in call order, whether or not the store succeeded.
  std::vector<WindowPlace> stored_places;
  // Paths passed to run_conversion, in order. Confirming with no file chosen records an empty
  // string.
  std::vector<std::string> converted;
  // This is nonzero so that an exit code coming from the conversion can be told apart from the 0
  // given by the end button or a close box.
  int conversion_exit_code = 7;
  int settings_opened = 0;
  std::vector<std::string> previewed;
};

// One program under test. `zobrin` selects which file names the file list is expected to show.
struct ProgramCase {
  const char* name;
  LauncherConfig (*config)();
  const char* display_name;
  const char* settings_file;
  bool zobrin;
};

// Names the case in the test's name and its messages.
void PrintTo(const ProgramCase& program, std::ostream* out) { *out << program.name; }

const ProgramCase kZobrin = {"Zobrin", ZobrinLauncherConfig, "Kestrano", "Zobrin.ini", true};
const ProgramCase kVantor = {"Vantor", VantorLauncherConfig, "Meridol", "Vantor.ini", false};

// A frame place read back may differ from the one set by a pixel.
constexpr int kPixelTwips = 30;

// Each test gets a fresh temporary folder and a driver already opened on it, before any window is
// shown.
class LauncherWindowsSharedTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    // The names vary in case and suffix so the file list shows the program's pattern. With
    // `zobrin` set, only the three names ending in .xyz (in any case) are expected; otherwise all
    // six are.
    for (const char* name : {"a.Xyz", "B.XYZ", "c.xyz", "d.txt", "e.Xyz.bak", "fXyz"}) {
      testing::WriteBytes(temp_.path() / name, "x");
    }
    // A subfolder with one matching file, for testing moves down and back up the folder list.
    std::filesystem::create_directory(temp_.path() / "sub");
    testing::WriteBytes(temp_.path() / "sub" / "inner.Xyz", "x");
    // The forms are held by pointer, so config_ and the copy Open takes point at the same Form
    // objects. Launcher(), Chooser() and Preview() rely on this, because the driver identifies
    // windows by form address.
    config_ = GetParam().config();
    driver_->Open(config_, Callbacks(), &sink_, FromFsPath(temp_.path()));
  }
  // Reset deletes the windows, so none are left over for the next test.
  void TearDown() override { driver_->Reset(); }

  LauncherCallbacks Callbacks() {
    LauncherCallbacks callbacks;
    callbacks.open_settings = [this] {
      ++program_.settings_opened;
      return true;
    };
    callbacks.chooser_place = [this] { return program_.chooser_place; };
    callbacks.store_chooser_place = [this](WindowPlace place) {
      program_.stored_places.push_back(place);
      // The place is kept only on success, which mirrors a settings file that cannot be written.
      if (program_.store_result.ok()) program_.chooser_place = place;
      return program_.store_result;
    };
    callbacks.run_conversion = [this](const std::string& path) {
      program_.converted.push_back(path);
      // Runs the test's hook while the conversion is still in progress, for example to click
      // buttons during it.
      if (while_converting_) while_converting_();
      return program_.conversion_exit_code;
    };
    callbacks.preview = [this](const std::string& path) {
      program_.previewed.push_back(path);
      // Named by the file's name alone, so that the first line holds it whole.
      PreviewPicture picture;
      // find_last_of returns npos when there is no separator, and npos + 1 wraps to 0, so the
      // whole path is kept. For example, "dir/B.XYZ" gives "B.XYZ".
      picture.file_name = path.substr(path.find_last_of("/\\") + 1);
      return picture;
    };
    return callbacks;
  }

  const Form& Launcher() const { return *config_.launcher_form; }
  const Form& Chooser() const { return *config_.chooser_form; }
  const Form& Preview() const { return *config_.preview_form; }

  // Opens the chooser from the launcher's file button.
  void OpenChooser() {
    driver_->ShowLauncher();
    driver_->Click(Launcher(), "cmdLoadFile");
    driver_->Settle();
    // An ASSERT inside this helper ends only the helper. Callers continue after it even if the
    // chooser did not open.
    ASSERT_NE(driver_->Window(Chooser()), nullptr);
  }
  // The path of `name` in the folder the chooser has open.
  std::string InFolder(std::string_view name) const { return JoinPath(driver_->Folder(), name); }

  // The driver is made when the fixture is constructed, before SetUp opens it.
  std::unique_ptr<testing::LauncherWindowsDriver> driver_ = testing::MakeLauncherWindowsDriver();
  TempDir temp_;
  LauncherConfig config_;
  Recorded sink_;
  Program program_;
  std::function<void()> while_converting_;
};

TEST_P(LauncherWindowsSharedTest, LauncherShowsTheProgramTodayAndTheSettingsFile) {
  // The display name stays empty until the launcher has been shown.
  EXPECT_EQ(driver_->AppDisplayName(), "");
  driver_->ShowLauncher();
  EXPECT_EQ(driver_->AppDisplayName(), GetParam().display_name);
  ASSERT_TRUE(driver_->Visible(Launcher()));
  EXPECT_EQ(driver_->Text(Launcher(), "txtProgramName"), GetParam().display_name);
  EXPECT_EQ(driver_->Text(Launcher(), "txtVerNo"), "Ver.1.0");
  EXPECT_EQ(driver_->Text(Launcher(), "txtAuthor"), kLauncherAuthor);
  EXPECT_EQ(driver_->Text(Launcher(), "txtMailAddress"), "");
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);
  // The expected date is built from local time with unpadded numbers: tm_year counts from 1900 and
  // tm_mon from 0.
  EXPECT_EQ(driver_->Text(Launcher(), "txtDate"),
            std::to_string(today.tm_year + 1900) + "年" + std::to_string(today.tm_mon + 1) + "月" +
                std::to_string(today.tm_mday) + "日");
  EXPECT_EQ(driver_->Text(Launcher(), "cmdLoadFile"), "ファイル");
  EXPECT_EQ(driver_->Text(Launcher(), "cmdSeting"), "環境設定");
  EXPECT_EQ(driver_->Text(Launcher(), "cmdEnd"), "終　了");
  // The settings button names the settings file the program uses, as a full path.
  EXPECT_EQ(config_.settings_file, GetParam().settings_file);
  const std::filesystem::path settings =
      (std::filesystem::current_path() / ToFsPath(config_.settings_file)).make_preferred();
  EXPECT_EQ(driver_->Tip(Launcher(), "cmdSeting"), "設定ファイル: " + FromFsPath(settings));
  EXPECT_EQ(driver_->Tip(Launcher(), "cmdLoadFile"), "");
}

TEST_P(LauncherWindowsSharedTest, SettingsButtonOpensTheSettingsAndClosesTheLauncher) {
  driver_->ShowLauncher();
  driver_->Click(Launcher(), "cmdSeting");
  driver_->Settle();
  EXPECT_EQ(program_.settings_opened, 1);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
  EXPECT_EQ(driver_->Window(Chooser()), nullptr);
  // Opening the settings closes the launcher without ending the run, so no exit code is set yet.
  EXPECT_FALSE(driver_->ExitCode().has_value());
  // The settings dialog brings the launcher back.
  driver_->ShowLauncher();
  EXPECT_TRUE(driver_->Visible(Launcher()));
}

TEST_P(LauncherWindowsSharedTest, EndButtonEndsWithExitCodeZero) {
  driver_->ShowLauncher();
  driver_->Click(Launcher(), "cmdEnd");
  driver_->Settle();
  EXPECT_EQ(driver_->ExitCode(), 0);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
  // After the end button has ended the run, Run is expected to return that same code.
  EXPECT_EQ(driver_->Run(), 0);
  EXPECT_TRUE(program_.converted.empty());
}

TEST_P(LauncherWindowsSharedTest, TheLaunchersCloseBoxEndsWithZero) {
  driver_->ShowLauncher();
  // CloseBox settles by itself, so no separate Settle is needed.
  driver_->CloseBox(Launcher());
  EXPECT_EQ(driver_->ExitCode(), 0);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
}

TEST_P(LauncherWindowsSharedTest, TheChoosersCloseBoxEndsWithZeroWithoutSaving) {
  driver_->ShowChooser();
  ASSERT_NE(driver_->Window(Chooser()), nullptr);
  driver_->CloseBox(Chooser());
  EXPECT_EQ(driver_->ExitCode(), 0);
  EXPECT_EQ(driver_->Window(Chooser()), nullptr);
  // Closing the chooser by its box stores no place and converts nothing.
  EXPECT_TRUE(program_.stored_places.empty());
  EXPECT_TRUE(program_.converted.empty());
}

TEST_P(LauncherWindowsSharedTest, ChooserOpensAtItsPlaceInTheStartFolder) {
  // Set before opening, because the chooser reads its place when it opens.
  program_.chooser_place = WindowPlace{1500, 3000};
  OpenChooser();
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
  EXPECT_TRUE(driver_->Visible(Chooser()));
  const WindowPlace place = driver_->PlaceOf(Chooser());
  // The set place goes through the twips-to-pixels round trip, so only nearness is checked.
  EXPECT_NEAR(place.left, 1500, kPixelTwips);
  EXPECT_NEAR(place.top, 3000, kPixelTwips);
  EXPECT_EQ(driver_->Text(Chooser(), "cmdCancel"), "中　　止");
  EXPECT_EQ(driver_->Text(Chooser(), "cmdOK"), "決　　定");
  // The lists start in the start folder; no file is chosen yet.
  EXPECT_EQ(ToFsPath(driver_->Folder()).filename(), temp_.path().filename());
  EXPECT_EQ(driver_->SourcePath(), "");
}

TEST_P(LauncherWindowsSharedTest, FileListFollowsTheProgramsPatternInEveryFolder) {
  OpenChooser();
  const std::vector<std::string> expected =
      GetParam().zobrin
          ? std::vector<std::string>{"a.Xyz", "B.XYZ", "c.xyz"}
          : std::vector<std::string>{"a.Xyz", "B.XYZ", "c.xyz", "d.txt", "e.Xyz.bak", "fXyz"};
  EXPECT_EQ(driver_->Files(), expected);
  ASSERT_TRUE(driver_->OpenFolder("sub"));
  EXPECT_EQ(driver_->Files(), std::vector<std::string>{"inner.Xyz"});
  EXPECT_EQ(ToFsPath(driver_->Folder()).filename(), "sub");
  // Back up through the entry of the folder above.
  ASSERT_TRUE(driver_->OpenFolder(FromFsPath(temp_.path().filename())));
  EXPECT_EQ(driver_->Files(), expected);
}

TEST_P(LauncherWindowsSharedTest, PickingAFileAndConfirmingStoresThePlaceThenConverts) {
  OpenChooser();
  driver_->MoveTo(Chooser(), 2400, 1200);
  // The place is read back after the move, because the store receives the rounded place, not the
  // requested one.
  const WindowPlace place = driver_->PlaceOf(Chooser());
  ASSERT_TRUE(driver_->ChooseFile("B.XYZ"));
  EXPECT_EQ(driver_->SourcePath(), InFolder("B.XYZ"));
  const std::string chosen = driver_->SourcePath();
  driver_->Click(Chooser(), "cmdOK");
  driver_->Settle();

  // Exactly one store, with the place as read back.
  EXPECT_EQ(program_.stored_places, std::vector<WindowPlace>{place});
  EXPECT_NEAR(place.left, 2400, kPixelTwips);
  EXPECT_NEAR(place.top, 1200, kPixelTwips);
  EXPECT_EQ(program_.converted, std::vector<std::string>{chosen});
  // The exit code is the conversion's return value, not 0.
  EXPECT_EQ(driver_->ExitCode(), 7);
  EXPECT_EQ(driver_->Window(Chooser()), nullptr);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
  EXPECT_EQ(driver_->Run(), 7);
}

TEST_P(LauncherWindowsSharedTest, DoubleClickConvertsTheFileAtOnce) {
  // Set to 1 so the exit code can be seen to come from the conversion.
  program_.conversion_exit_code = 1;
  OpenChooser();
  const std::string expected = InFolder("a.Xyz");
  ASSERT_TRUE(driver_->DoubleClickFile("a.Xyz"));
  driver_->Settle();
  EXPECT_EQ(program_.converted, std::vector<std::string>{expected});
  // A double-click stores the place just as OK does.
  EXPECT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(driver_->ExitCode(), 1);
}

TEST_P(LauncherWindowsSharedTest, FileInASubfolderJoinsTheSubfolderPath) {
  OpenChooser();
  const std::string top = driver_->Folder();
  ASSERT_TRUE(driver_->OpenFolder("sub"));
  EXPECT_EQ(driver_->Folder(), JoinPath(top, "sub"));
  ASSERT_TRUE(driver_->ChooseFile("inner.Xyz"));
  EXPECT_EQ(driver_->SourcePath(), JoinPath(JoinPath(top, "sub"), "inner.Xyz"));
}

TEST_P(LauncherWindowsSharedTest, ConfirmWithoutAFileRunsWithAnEmptyPath) {
  OpenChooser();
  driver_->Click(Chooser(), "cmdOK");
  driver_->Settle();
  // Confirming with nothing chosen still runs the conversion, passing an empty path.
  EXPECT_EQ(program_.converted, std::vector<std::string>{""});
  EXPECT_EQ(driver_->ExitCode(), 7);
}

TEST_P(LauncherWindowsSharedTest, CancelStoresThePlaceAndTheChooserReopensThere) {
  // The starting place differs from the moved one, so the reopened chooser shows that the stored
  // place is used.
  program_.chooser_place = WindowPlace{300, 450};
  OpenChooser();
  ASSERT_TRUE(driver_->ChooseFile("a.Xyz"));
  driver_->MoveTo(Chooser(), 4500, 6000);
  const WindowPlace place = driver_->PlaceOf(Chooser());
  driver_->Click(Chooser(), "cmdCancel");
  driver_->Settle();

  EXPECT_EQ(program_.stored_places, std::vector<WindowPlace>{place});
  EXPECT_NEAR(place.left, 4500, kPixelTwips);
  EXPECT_NEAR(place.top, 6000, kPixelTwips);
  EXPECT_TRUE(program_.converted.empty());
  EXPECT_EQ(driver_->Window(Chooser()), nullptr);
  EXPECT_TRUE(driver_->Visible(Launcher()));

  driver_->Click(Launcher(), "cmdLoadFile");
  driver_->Settle();
  ASSERT_NE(driver_->Window(Chooser()), nullptr);
  const WindowPlace again = driver_->PlaceOf(Chooser());
  EXPECT_NEAR(again.left, place.left, kPixelTwips);
  EXPECT_NEAR(again.top, place.top, kPixelTwips);
  // SourcePath is empty again in the new chooser.
  EXPECT_EQ(driver_->SourcePath(), "");
}

TEST_P(LauncherWindowsSharedTest, PlacesBeyondSixteenBitsAreClampedWhenStored) {
  OpenChooser();
  // Both values lie outside the 16-bit range; the expected stored values are 32767 and -32768.
  driver_->MoveTo(Chooser(), 40000, -40000);
  driver_->Click(Chooser(), "cmdCancel");
  driver_->Settle();
  // The extra parentheses keep the braced initializer a single macro argument; otherwise its comma
  // would split it.
  EXPECT_EQ(program_.stored_places, std::vector<WindowPlace>{(WindowPlace{32767, -32768})});
}

TEST_P(LauncherWindowsSharedTest, SettingsFileThatCannotBeWrittenKeepsTheChooserOpen) {
  // The store fails, and the error's reason is expected as the message detail.
  program_.store_result = Status::Error("Settings.ini: 書き込めません");
  OpenChooser();
  // The chooser's identity is kept to check that the same window stays open and is not reopened.
  const void* chooser = driver_->Window(Chooser());
  ASSERT_TRUE(driver_->ChooseFile("a.Xyz"));

  driver_->Click(Chooser(), "cmdOK");
  driver_->Settle();
  ASSERT_EQ(sink_.shown.size(), 1u);
  // The message names the case's settings file, not the file named in the error.
  EXPECT_EQ(sink_.shown[0].first, std::string(GetParam().settings_file) + " を保存できません。");
  EXPECT_EQ(sink_.shown[0].second, program_.store_result.reason());
  EXPECT_TRUE(program_.converted.empty());
  EXPECT_EQ(driver_->Window(Chooser()), chooser);
  EXPECT_FALSE(driver_->ExitCode().has_value());

  // Cancel also stores the place and fails the same way, so a second message appears. The chooser
  // stays open and the launcher does not come back.
  driver_->Click(Chooser(), "cmdCancel");
  driver_->Settle();
  EXPECT_EQ(sink_.shown.size(), 2u);
  EXPECT_EQ(driver_->Window(Chooser()), chooser);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);

  // Once the file can be written, the chooser goes on.
  program_.store_result = Status::Ok();
  // Once stores succeed, OK on the same chooser converts.
  driver_->Click(Chooser(), "cmdOK");
  driver_->Settle();
  EXPECT_EQ(program_.converted.size(), 1u);
}

TEST_P(LauncherWindowsSharedTest, ClicksWhileTheConversionRunsAreNotTaken) {
  OpenChooser();
  // The conversion's message box may leave the chooser usable.
  while_converting_ = [this] {
    // These clicks are made from inside run_conversion. The test expects neither to cause a second
    // conversion or store.
    driver_->Click(Chooser(), "cmdOK");
    driver_->Click(Chooser(), "cmdCancel");
  };
  ASSERT_TRUE(driver_->ChooseFile("a.Xyz"));
  driver_->Click(Chooser(), "cmdOK");
  driver_->Settle();
  EXPECT_EQ(program_.converted.size(), 1u);
  EXPECT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(driver_->ExitCode(), 7);
  EXPECT_EQ(driver_->Window(Launcher()), nullptr);
}

TEST_P(LauncherWindowsSharedTest, JapaneseNamesAreListedAndChosen) {
  const std::string name = "測量データ.Xyz";
  // ToFsPath turns the UTF-8 name into a filesystem path, so the name on disk is the same one the
  // list should show.
  testing::WriteBytes(temp_.path() / ToFsPath(name), "x");
  OpenChooser();
  const std::vector<std::string> files = driver_->Files();
  // Only presence is checked, not the name's position in the list.
  EXPECT_NE(std::find(files.begin(), files.end(), name), files.end());
  const std::string expected = InFolder(name);
  ASSERT_TRUE(driver_->DoubleClickFile(name));
  driver_->Settle();
  EXPECT_EQ(program_.converted, std::vector<std::string>{expected});
}

TEST_P(LauncherWindowsSharedTest, PreviewBesideTheChooserShowsTheChosenFileUntilItCloses) {
  OpenChooser();
  ASSERT_TRUE(driver_->Visible(Preview()));
  // Right of the chooser, at its top.
  const WindowPlace chooser = driver_->PlaceOf(Chooser());
  const WindowPlace preview = driver_->PlaceOf(Preview());
  // Expected left = chooser's left + the chooser form's width + kPreviewGapTwips, each within a
  // pixel.
  EXPECT_NEAR(preview.left, chooser.left + Chooser().width + kPreviewGapTwips, kPixelTwips);
  EXPECT_NEAR(preview.top, chooser.top, kPixelTwips);
  std::vector<std::string> lines = driver_->PreviewLines();
  ASSERT_FALSE(lines.empty());
  // Before any file is chosen, the first line is the no-file text.
  EXPECT_EQ(lines.front(), kPreviewNoFileText);

  ASSERT_TRUE(driver_->ChooseFile("B.XYZ"));
  // Choosing a file calls the preview callback with the full chosen path.
  EXPECT_EQ(program_.previewed, std::vector<std::string>{driver_->SourcePath()});
  lines = driver_->PreviewLines();
  ASSERT_FALSE(lines.empty());
  // The callback named the picture by base name, so the first line should contain "B.XYZ".
  EXPECT_NE(lines.front().find("B.XYZ"), std::string::npos) << lines.front();

  // Its close box closes it alone; Cancel closes it with the chooser.
  driver_->CloseBox(Preview());
  // The preview's close box closes only the preview; the chooser stays visible.
  EXPECT_EQ(driver_->Window(Preview()), nullptr);
  EXPECT_TRUE(driver_->Visible(Chooser()));
  driver_->Click(Chooser(), "cmdCancel");
  driver_->Settle();
  driver_->Click(Launcher(), "cmdLoadFile");
  driver_->Settle();
  // Opening the chooser again brings the preview back with it.
  ASSERT_TRUE(driver_->Visible(Preview()));
  driver_->Click(Chooser(), "cmdCancel");
  driver_->Settle();
  // Cancel closes the preview together with the chooser.
  EXPECT_EQ(driver_->Window(Preview()), nullptr);
  EXPECT_EQ(driver_->Window(Chooser()), nullptr);
}

// The third argument names each instantiation by ProgramCase::name instead of an index.
INSTANTIATE_TEST_SUITE_P(BothPrograms, LauncherWindowsSharedTest,
                         ::testing::Values(kZobrin, kVantor),
                         [](const auto& info) { return std::string(info.param.name); });

// Zobrin's file button by PfoxMode and MessageSwitch.
TEST(ZobrinFileButtonSharedTest, OpensTheChooserOnlyStandaloneAndWarnsInLinkMode) {
  struct Case {
    int mode;
    const char* message_switch;
    bool opens;
    bool message;
  };
  // Only modes 0 and 1 open the chooser. Modes 2 and 3 warn only when the switch is exactly "0".
  // The switches "1", "00" and empty, and modes outside 0 to 3, neither open it nor warn.
  const Case cases[] = {
      {0, "0", true, false},   {1, "1", true, false},  {2, "0", false, true},
      {3, "0", false, true},   {2, "1", false, false}, {3, "1", false, false},
      {3, "00", false, false}, {3, "", false, false},  {4, "0", false, false},
      {-1, "0", false, false},
  };
  TempDir temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " switch '" << c.message_switch << "'");
    Recorded sink;
    LauncherCallbacks callbacks;
    // The lambda captures c and sink by reference. Both outlive the driver, which is Reset at the
    // end of each iteration.
    callbacks.file_button = [&] { return ZobrinFileButton(c.mode, c.message_switch, &sink); };
    const LauncherConfig config = ZobrinLauncherConfig();
    // A fresh driver per case keeps windows from carrying over between cases.
    auto driver = testing::MakeLauncherWindowsDriver();
    driver->Open(config, callbacks, &sink, FromFsPath(temp.path()));
    driver->ShowLauncher();
    driver->Click(*config.launcher_form, "cmdLoadFile");
    driver->Settle();
    EXPECT_EQ(driver->Window(*config.chooser_form) != nullptr, c.opens);
    // Exactly one of the launcher and the chooser is expected to be open after the click.
    EXPECT_EQ(driver->Window(*config.launcher_form) != nullptr, !c.opens);
    if (c.message) {
      ASSERT_EQ(sink.shown.size(), 1u);
      EXPECT_EQ(sink.shown[0].first,
                "現在PfOX連携モードです。PfOX連携モードではこのボタンは無効です。");
    } else {
      EXPECT_TRUE(sink.shown.empty());
    }
    // Reset runs before sink and callbacks go out of scope at the end of the iteration.
    driver->Reset();
  }
}

}  // namespace
}  // namespace survey
