// The launcher window and the file chooser of both converters, driven by control name.
#include "common/ui/launcher_flow.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ui/credit_window.h"
#include "common/ui/file_select_window.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common_ui/ui_test_support.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "zobrin/forms/zobrin_launcher_side.h"

namespace survey {
namespace {

using testing::Child;
using testing::Click;
using testing::ClickItem;
using testing::DoubleClickItem;
using testing::RecordingSink;
using testing::TempDir;
using testing::TwipsRect;

// What the program side of the windows saw and holds.
struct Program {
  WindowPlace chooser_place;
  Status store_result;
  std::vector<WindowPlace> stored_places;
  std::vector<std::string> converted;
  int conversion_exit_code = 1;
  int settings_opened = 0;
  // Zobrin's launcher rule; unused by Vantor.
  int pfox_mode = 0;
  std::string message_switch = "0";
};

struct ProgramCase {
  const char* name;
  LauncherConfig (*config)();
  const char* launcher_name;
  const char* chooser_name;
  const char* caption;
  int launcher_height;
  int contact_height;
  const char* picture_name;
  const char* picture_tooltip;
  bool zobrin;
};

const ProgramCase kZobrin = {"Zobrin",
                             ZobrinLauncherConfig,
                             "frmZobrin_Credit",
                             "frmZobrin_FileSelect",
                             "Kestrano",
                             3840,
                             270,
                             "Image1",
                             "",
                             true};
const ProgramCase kVantor = {"Vantor",
                             VantorLauncherConfig,
                             "frmVantor_Credit",
                             "frmVantor_FileSelect",
                             "Meridol",
                             3915,
                             285,
                             "imgVantor",
                             "Meridol",
                             false};

class LauncherTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    folder_ = QString::fromStdString(temp_.path().string());
    for (const char* name : {"a.Xyz", "B.XYZ", "c.xyz", "d.txt", "e.Xyz.bak", "fXyz"}) {
      testing::WriteBytes(temp_.path() / name, "x");
    }
    std::filesystem::create_directory(temp_.path() / "sub");
    testing::WriteBytes(temp_.path() / "sub" / "inner.Xyz", "x");
    flow_ = std::make_unique<LauncherFlow>(GetParam().config(), Callbacks(), &sink_);
    flow_->set_start_folder(folder_);
  }

  void TearDown() override {
    flow_.reset();
    testing::DeleteClosedWindows();
  }

  LauncherCallbacks Callbacks() {
    LauncherCallbacks callbacks;
    if (GetParam().zobrin) {
      callbacks.file_button = [this] {
        return ZobrinFileButton(program_.pfox_mode, program_.message_switch, &sink_);
      };
    }
    callbacks.open_settings = [this] {
      ++program_.settings_opened;
      return true;
    };
    callbacks.chooser_place = [this] { return program_.chooser_place; };
    callbacks.store_chooser_place = [this](WindowPlace place) {
      program_.stored_places.push_back(place);
      if (program_.store_result.ok()) program_.chooser_place = place;
      return program_.store_result;
    };
    callbacks.run_conversion = [this](const std::string& path) {
      program_.converted.push_back(path);
      return program_.conversion_exit_code;
    };
    return callbacks;
  }

  QString InFolder(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

  // Opens the chooser from the launcher's file button.
  FileSelectWindow* OpenChooser() {
    flow_->ShowLauncher();
    Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdLoadFile")));
    EXPECT_NE(flow_->chooser(), nullptr);
    return flow_->chooser();
  }

  TempDir temp_;
  QString folder_;
  RecordingSink sink_;
  Program program_;
  std::unique_ptr<LauncherFlow> flow_;
};

// The date is the Japanese long date whatever locale the program runs in.
TEST(LauncherDateTest, IsTheJapaneseLongDateWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(LauncherDateText(QDate(2026, 12, 13)), QString::fromUtf8("2026年12月13日"));
  EXPECT_EQ(LauncherDateText(QDate(2027, 1, 5)), QString::fromUtf8("2027年1月5日"));
  QLocale::setDefault(before);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(
      LauncherDateLine(),
      QString::fromUtf8("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()));
}

TEST_P(LauncherTest, LauncherShowsNameVersionDateAndButtons) {
  const ProgramCase& program = GetParam();
  EXPECT_EQ(flow_->app_display_name(), "");
  flow_->ShowLauncher();
  EXPECT_EQ(flow_->app_display_name(), program.caption);
  CreditWindow* launcher = flow_->launcher();
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(launcher->isVisible());
  EXPECT_EQ(launcher->objectName(), QString::fromLatin1(program.launcher_name));
  EXPECT_EQ(launcher->windowTitle(), QString::fromLatin1(program.caption));
  EXPECT_EQ(launcher->size(), TwipsRect(0, 0, 4710, program.launcher_height).size());
  EXPECT_EQ(launcher->minimumSize(), launcher->maximumSize());
  const QPoint centre = launcher->screen()->availableGeometry().center();
  EXPECT_LE((launcher->frameGeometry().center() - centre).manhattanLength(), 2);
  const Qt::WindowFlags flags = launcher->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  struct Box {
    const char* name;
    QString text;
    double points;
    bool bold;
    bool italic;
    bool dark_red;
  };
  const std::vector<Box> boxes = {
      {"txtProgramName", QString::fromLatin1(program.caption), 15.75, true, false, true},
      {"txtVerNo", QStringLiteral("Ver.1.0"), 12, true, false, true},
      {"txtAuthor", LauncherAuthorLine(), 12, true, true, false},
      // No contact address: the line stays empty.
      {"txtMailAddress", QString(), 9, false, false, false},
      {"txtDate", LauncherDateText(QDate::currentDate()), 12, true, true, false},
  };
  for (const Box& expected : boxes) {
    SCOPED_TRACE(expected.name);
    auto* box = Child<QLineEdit>(launcher, QString::fromLatin1(expected.name));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), expected.text);
    EXPECT_EQ(box->text().isEmpty(), expected.text.isEmpty());
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(box->hasFrame());
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(box->font().family(), GothicFamily());
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), expected.points);
    EXPECT_EQ(box->font().bold(), expected.bold);
    EXPECT_EQ(box->font().italic(), expected.italic);
    EXPECT_EQ(box->palette().color(QPalette::Base), launcher->palette().color(QPalette::Button));
    if (expected.dark_red) {
      EXPECT_EQ(box->palette().color(QPalette::Text), QColor(128, 0, 0));
    }
  }

  struct Place {
    const char* name;
    const char* parent;
    QRect rect;
  };
  const std::vector<Place> places = {
      {"fraPrgname", program.launcher_name, TwipsRect(120, 0, 4455, 1815)},
      {program.picture_name, "fraPrgname", TwipsRect(120, 240, 1440, 1440)},
      {"txtProgramName", "fraPrgname", TwipsRect(1680, 480, 2655, 375)},
      {"txtVerNo", "fraPrgname", TwipsRect(1680, 1200, 2655, 375)},
      {"fraCredit", program.launcher_name, TwipsRect(120, 1800, 4455, 1335)},
      {"txtAuthor", "fraCredit", TwipsRect(120, 240, 4215, 270)},
      {"txtMailAddress", "fraCredit", TwipsRect(120, 600, 4215, program.contact_height)},
      {"txtDate", "fraCredit", TwipsRect(120, 960, 4215, 270)},
      {"cmdLoadFile", program.launcher_name, TwipsRect(120, 3240, 1455, 495)},
      {"cmdSeting", program.launcher_name, TwipsRect(1680, 3240, 1455, 495)},
      {"cmdEnd", program.launcher_name, TwipsRect(3240, 3240, 1335, 495)},
  };
  for (const Place& expected : places) {
    SCOPED_TRACE(expected.name);
    QWidget* control = Child(launcher, QString::fromLatin1(expected.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), expected.rect);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
  }

  auto* picture = Child<PictureBox>(launcher, QString::fromLatin1(program.picture_name));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->HasPicture());
  EXPECT_EQ(picture->toolTip(), QString::fromLatin1(program.picture_tooltip));
  EXPECT_FALSE(launcher->windowIcon().isNull());

  const std::vector<std::pair<const char*, QString>> buttons = {
      {"cmdLoadFile", QStringLiteral("ファイル")},
      {"cmdSeting", QStringLiteral("環境設定")},
      {"cmdEnd", QStringLiteral("終　了")}};
  for (const auto& [name, caption] : buttons) {
    auto* button = Child<QPushButton>(launcher, QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), caption);
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 12);
    EXPECT_TRUE(button->font().bold());
  }
  // The settings button tells which settings file is used, as a full path.
  const QString settings_file = QString::fromStdString(flow_->config().settings_file);
  EXPECT_TRUE(settings_file.endsWith(QString::fromLatin1(program.caption) == "Kestrano"
                                         ? QStringLiteral("Zobrin.ini")
                                         : QStringLiteral("Vantor.ini")));
  EXPECT_EQ(Child<QPushButton>(launcher, QStringLiteral("cmdSeting"))->toolTip(),
            QStringLiteral("設定ファイル: ") +
                QDir::toNativeSeparators(QDir::current().absoluteFilePath(settings_file)));
}

TEST_P(LauncherTest, SettingsButtonOpensTheSettingsAndClosesTheLauncher) {
  flow_->ShowLauncher();
  Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdSeting")));
  EXPECT_EQ(program_.settings_opened, 1);
  EXPECT_EQ(flow_->launcher(), nullptr);
  EXPECT_EQ(flow_->chooser(), nullptr);
  EXPECT_FALSE(flow_->exit_code().has_value());
  // The settings dialog brings the launcher back.
  flow_->ShowLauncher();
  EXPECT_NE(flow_->launcher(), nullptr);
}

TEST_P(LauncherTest, EndButtonEndsWithExitCodeZero) {
  flow_->ShowLauncher();
  Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdEnd")));
  EXPECT_EQ(flow_->exit_code(), 0);
  EXPECT_EQ(flow_->launcher(), nullptr);
  EXPECT_EQ(flow_->Run(), 0);
  EXPECT_TRUE(program_.converted.empty());
}

TEST_P(LauncherTest, RunReturnsWhenTheUserEndsTheProgram) {
  flow_->ShowLauncher();
  QTimer::singleShot(0, flow_.get(), [this] {
    Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdEnd")));
  });
  EXPECT_EQ(flow_->Run(), 0);
}

TEST_P(LauncherTest, ClosingTheLauncherOrTheChooserEndsWithoutSaving) {
  flow_->ShowLauncher();
  flow_->launcher()->close();
  EXPECT_EQ(flow_->exit_code(), 0);

  LauncherFlow second(GetParam().config(), Callbacks(), &sink_);
  second.set_start_folder(folder_);
  second.ShowChooser();
  second.chooser()->close();
  EXPECT_EQ(second.exit_code(), 0);
  EXPECT_TRUE(program_.stored_places.empty());
}

TEST_P(LauncherTest, ChooserOpensAtItsPlaceWithItsControls) {
  program_.chooser_place = WindowPlace{1500, 3000};
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(flow_->launcher(), nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->objectName(), QString::fromLatin1(GetParam().chooser_name));
  EXPECT_EQ(chooser->windowTitle(), QStringLiteral("ファイル選択"));
  EXPECT_EQ(chooser->pos(), TwipsRect(1500, 3000, 0, 0).topLeft());
  EXPECT_EQ(chooser->size(), TwipsRect(0, 0, 6135, 4455).size());
  EXPECT_EQ(chooser->minimumSize(), chooser->maximumSize());
  EXPECT_FALSE(chooser->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  const std::vector<std::pair<const char*, QRect>> places = {
      {"drvDriveList", TwipsRect(120, 120, 2775, 300)},
      {"dirFolderList", TwipsRect(120, 480, 2775, 3870)},
      {"filFileList", TwipsRect(3000, 120, 3015, 3690)},
      {"cmdCancel", TwipsRect(3120, 3960, 1335, 375)},
      {"cmdOK", TwipsRect(4560, 3960, 1335, 375)},
  };
  for (const auto& [name, rect] : places) {
    SCOPED_TRACE(name);
    QWidget* control = Child(chooser, QString::fromLatin1(name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), rect);
  }
  for (const char* name : {"drvDriveList", "dirFolderList", "filFileList"}) {
    EXPECT_EQ(Child(chooser, QString::fromLatin1(name))->palette().color(QPalette::Base),
              QColor(255, 255, 192))
        << name;
  }
  QWidget* files = Child(chooser, QStringLiteral("filFileList"));
  EXPECT_EQ(files->font().family(), GothicFamily());
  EXPECT_DOUBLE_EQ(files->font().pointSizeF(), 9);
  auto* cancel = Child<QPushButton>(chooser, QStringLiteral("cmdCancel"));
  auto* ok = Child<QPushButton>(chooser, QStringLiteral("cmdOK"));
  EXPECT_EQ(cancel->text(), QStringLiteral("中　　止"));
  EXPECT_EQ(ok->text(), QStringLiteral("決　　定"));
  for (QPushButton* button : {cancel, ok}) {
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 12);
    EXPECT_TRUE(button->font().bold());
  }

  // The lists start in the start folder.
  EXPECT_EQ(chooser->folder_list()->folder(), NativeFolder(folder_));
  EXPECT_EQ(chooser->file_list()->folder(), NativeFolder(folder_));
  EXPECT_TRUE(chooser->source_path().isEmpty());
}

TEST_P(LauncherTest, FileListFollowsTheProgramsPattern) {
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  const QStringList expected =
      GetParam().zobrin ? QStringList{"a.Xyz", "B.XYZ", "c.xyz"}
                        : QStringList{"a.Xyz", "B.XYZ", "c.xyz", "d.txt", "e.Xyz.bak", "fXyz"};
  EXPECT_EQ(chooser->file_list()->Names(), expected);
  // The pattern holds after a folder change too.
  testing::DoubleClickTreeItem(chooser->folder_list(), QStringLiteral("sub"));
  EXPECT_EQ(chooser->file_list()->Names(), QStringList{"inner.Xyz"});
}

TEST_P(LauncherTest, PickingAFileAndConfirmingSavesThenConverts) {
  program_.conversion_exit_code = 0;
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  testing::MoveToTwips(chooser, 2400, 1200);
  ClickItem(chooser->file_list(), QStringLiteral("B.XYZ"));
  EXPECT_EQ(chooser->source_path(), NativeFolder(InFolder(QStringLiteral("B.XYZ"))));
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdOK")));

  ASSERT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(program_.stored_places[0], (WindowPlace{2400, 1200}));
  ASSERT_EQ(program_.converted.size(), 1u);
  EXPECT_EQ(program_.converted[0], NativeFolder(InFolder(QStringLiteral("B.XYZ"))).toStdString());
  EXPECT_EQ(flow_->exit_code(), 0);
  EXPECT_EQ(flow_->chooser(), nullptr);
  EXPECT_EQ(flow_->launcher(), nullptr);
}

TEST_P(LauncherTest, DoubleClickConvertsTheFileAtOnce) {
  program_.conversion_exit_code = 1;
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  DoubleClickItem(chooser->file_list(), QStringLiteral("a.Xyz"));
  ASSERT_EQ(program_.converted.size(), 1u);
  EXPECT_EQ(program_.converted[0], NativeFolder(InFolder(QStringLiteral("a.Xyz"))).toStdString());
  EXPECT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(flow_->exit_code(), 1);
}

TEST_P(LauncherTest, FileInASubfolderJoinsTheSubfolderPath) {
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  testing::DoubleClickTreeItem(chooser->folder_list(), QStringLiteral("sub"));
  EXPECT_EQ(chooser->folder_list()->folder(), NativeFolder(InFolder(QStringLiteral("sub"))));
  ClickItem(chooser->file_list(), QStringLiteral("inner.Xyz"));
  EXPECT_EQ(chooser->source_path(), NativeFolder(InFolder(QStringLiteral("sub/inner.Xyz"))));
}

TEST_P(LauncherTest, ConfirmWithoutAFileRunsWithAnEmptyPath) {
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdOK")));
  ASSERT_EQ(program_.converted.size(), 1u);
  EXPECT_EQ(program_.converted[0], "");
}

TEST_P(LauncherTest, CancelSavesThePlaceAndTheChooserReopensThere) {
  program_.chooser_place = WindowPlace{300, 450};
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  ClickItem(chooser->file_list(), QStringLiteral("a.Xyz"));
  testing::MoveToTwips(chooser, 4500, 6000);
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdCancel")));

  ASSERT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(program_.stored_places[0], (WindowPlace{4500, 6000}));
  EXPECT_TRUE(program_.converted.empty());
  EXPECT_EQ(flow_->chooser(), nullptr);
  ASSERT_NE(flow_->launcher(), nullptr);
  EXPECT_TRUE(flow_->launcher()->isVisible());

  Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdLoadFile")));
  ASSERT_NE(flow_->chooser(), nullptr);
  EXPECT_EQ(flow_->chooser()->pos(), TwipsRect(4500, 6000, 0, 0).topLeft());
  // SourcePath is empty again in the new chooser.
  EXPECT_TRUE(flow_->chooser()->source_path().isEmpty());
}

TEST_P(LauncherTest, PlacesBeyondSixteenBitsAreClampedWhenStored) {
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  chooser->move(TwipsToPixels(40000), TwipsToPixels(-40000));
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdCancel")));
  ASSERT_EQ(program_.stored_places.size(), 1u);
  EXPECT_EQ(program_.stored_places[0], (WindowPlace{32767, -32768}));
}

TEST_P(LauncherTest, SettingsFileThatCannotBeWrittenKeepsTheChooserOpen) {
  program_.store_result = Status::Error("Settings.ini: cannot replace the file: Permission denied");
  const std::string file = GetParam().zobrin ? "Zobrin.ini" : "Vantor.ini";
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  ClickItem(chooser->file_list(), QStringLiteral("a.Xyz"));

  Click(Child<QPushButton>(chooser, QStringLiteral("cmdOK")));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, file + " を保存できません。");
  EXPECT_EQ(sink_.messages[0].detail, program_.store_result.reason());
  EXPECT_TRUE(program_.converted.empty());
  EXPECT_EQ(flow_->chooser(), chooser);
  EXPECT_FALSE(flow_->exit_code().has_value());

  Click(Child<QPushButton>(chooser, QStringLiteral("cmdCancel")));
  EXPECT_EQ(sink_.messages.size(), 2u);
  EXPECT_EQ(flow_->chooser(), chooser);
  EXPECT_EQ(flow_->launcher(), nullptr);

  // Once the file can be written, the chooser goes on.
  program_.store_result = Status::Ok();
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdOK")));
  EXPECT_EQ(program_.converted.size(), 1u);
}

TEST_P(LauncherTest, DriveChangeShowsThatDrivesFolderAndComesBack) {
  TempDir other;
  testing::WriteBytes(other.path() / "other.Xyz", "x");
  const QString other_root = NativeFolder(QString::fromStdString(other.path().string()));
  const QString root = NativeFolder(folder_);
  const QString missing = NativeFolder(QString::fromStdString((other.path() / "gone").string()));
  flow_->set_drives({Drive{root, root}, Drive{other_root, other_root}, Drive{missing, missing}});
  FileSelectWindow* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  testing::DoubleClickTreeItem(chooser->folder_list(), QStringLiteral("sub"));

  DriveList* drives = chooser->drive_list();
  EXPECT_EQ(drives->ChosenRoot(), root);
  drives->setCurrentIndex(1);
  EXPECT_EQ(chooser->folder_list()->folder(), other_root);
  EXPECT_EQ(chooser->file_list()->Names(), QStringList{"other.Xyz"});

  // A drive that cannot be read shows nothing.
  drives->setCurrentIndex(2);
  EXPECT_EQ(chooser->folder_list()->topLevelItemCount(), 0);
  EXPECT_EQ(chooser->file_list()->count(), 0);

  // Back on the first drive, the folder last open there.
  drives->setCurrentIndex(0);
  EXPECT_EQ(chooser->folder_list()->folder(), NativeFolder(InFolder(QStringLiteral("sub"))));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, LauncherTest, ::testing::Values(kZobrin, kVantor),
                         [](const auto& info) { return std::string(info.param.name); });

// Zobrin's file button by PfoxMode and MessageSwitch.
TEST(ZobrinFileButtonTest, OpensTheChooserOnlyStandaloneAndWarnsInLinkMode) {
  struct Case {
    int mode;
    const char* message_switch;
    bool opens;
    bool message;
  };
  const Case cases[] = {
      {0, "0", true, false},   {1, "1", true, false},  {2, "0", false, true},
      {3, "0", false, true},   {2, "1", false, false}, {3, "1", false, false},
      {3, "00", false, false}, {3, "", false, false},  {4, "0", false, false},
      {-1, "0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " switch '" << c.message_switch << "'");
    RecordingSink sink;
    LauncherCallbacks callbacks;
    callbacks.file_button = [&] { return ZobrinFileButton(c.mode, c.message_switch, &sink); };
    LauncherFlow flow(ZobrinLauncherConfig(), callbacks, &sink);
    flow.ShowLauncher();
    Click(Child<QPushButton>(flow.launcher(), QStringLiteral("cmdLoadFile")));
    EXPECT_EQ(flow.chooser() != nullptr, c.opens);
    EXPECT_EQ(flow.launcher() != nullptr, !c.opens);
    if (c.message) {
      ASSERT_EQ(sink.messages.size(), 1u);
      EXPECT_EQ(sink.messages[0].text, kLinkModeMessage);
      EXPECT_EQ(sink.messages[0].text,
                "現在PfOX連携モードです。PfOX連携モードではこのボタンは無効です。");
    } else {
      EXPECT_TRUE(sink.messages.empty());
    }
  }
  testing::DeleteClosedWindows();
}

}  // namespace
}  // namespace survey
