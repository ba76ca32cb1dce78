// What only the Qt launcher window and file chooser have: how they are drawn from their
// tables, and the chooser's drive list. Their scenarios run for both front ends in
// launcher_windows_shared_test.cc.
#include "common/ui/launcher_flow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <filesystem>
#include <string>
#include <vector>

#include "common/forms/launcher_bindings.h"
#include "common/forms/launcher_forms.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common_ui/ui_test_support.h"
#include "support/test_files.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {
namespace {

using testing::Child;
using testing::Click;
using testing::RecordingSink;
using testing::TempDir;
using testing::TwipsRect;

// What one program's launcher and chooser are expected to be. It holds the config factory, the
// window object names and the caption. It also holds the two heights in twips that differ between
// programs, the launcher window's and the contact line's, and the picture control's name and
// tooltip.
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

// The empty tooltip means Zobrin's picture is expected to show none.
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

// Each test gets a temporary start folder. Three files there match "*.Xyz" in some case ("a.Xyz",
// "B.XYZ", "c.xyz") and three do not ("d.txt", "e.Xyz.bak", "fXyz"). There is also a subfolder
// holding one matching file, and a flow for the parameter's program that starts in that folder.
class LauncherTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    folder_ = QString::fromStdString(temp_.path().string());
    for (const char* name : {"a.Xyz", "B.XYZ", "c.xyz", "d.txt", "e.Xyz.bak", "fXyz"}) {
      testing::WriteBytes(temp_.path() / name, "x");
    }
    std::filesystem::create_directory(temp_.path() / "sub");
    testing::WriteBytes(temp_.path() / "sub" / "inner.Xyz", "x");
    // The flow gets the program's config, the callbacks below and the recording sink; sink_ is
    // declared before flow_, so it is still alive while the flow exists.
    flow_ = std::make_unique<LauncherFlow>(GetParam().config(), Callbacks(), &sink_);
    flow_->set_start_folder(folder_);
  }

  void TearDown() override {
    // The flow is destroyed first so its windows are closed before the closed windows left over
    // are deleted.
    flow_.reset();
    testing::DeleteClosedWindows();
  }

  // The program's side: the chooser opens at `chooser_place_`.
  LauncherCallbacks Callbacks() {
    LauncherCallbacks callbacks;
    // The place is read each time the flow asks for it, so a test sets chooser_place_ before
    // opening the chooser.
    callbacks.chooser_place = [this] { return chooser_place_; };
    return callbacks;
  }

  // Joins with "/" whatever the system, so results are passed through NativeFolder before
  // comparing with what the chooser shows.
  QString InFolder(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

  // Opens the chooser from the launcher's file button.
  QWidget* OpenChooser() {
    // The chooser is reached only through the launcher's file button, so the launcher is shown
    // first.
    flow_->ShowLauncher();
    Click(Child<QPushButton>(flow_->launcher(), QStringLiteral("cmdLoadFile")));
    EXPECT_NE(flow_->chooser(), nullptr);
    return flow_->chooser();
  }

  TempDir temp_;
  QString folder_;
  RecordingSink sink_;
  WindowPlace chooser_place_;
  std::unique_ptr<LauncherFlow> flow_;
};

TEST_P(LauncherTest, LauncherIsDrawnFromItsTable) {
  const ProgramCase& program = GetParam();
  flow_->ShowLauncher();
  QWidget* launcher = flow_->launcher();
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(launcher->isVisible());
  EXPECT_EQ(launcher->objectName(), QString::fromLatin1(program.launcher_name));
  EXPECT_EQ(launcher->windowTitle(), QString::fromLatin1(program.caption));
  // Width 4710 twips is the same for both programs; the height comes from the case. Equal minimum
  // and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(launcher->size(), TwipsRect(0, 0, 4710, program.launcher_height).size());
  EXPECT_EQ(launcher->minimumSize(), launcher->maximumSize());
  const QPoint centre = launcher->screen()->availableGeometry().center();
  // The frame is centred on the screen's available area within 2 pixels, allowing for rounding.
  EXPECT_LE((launcher->frameGeometry().center() - centre).manhattanLength(), 2);
  const Qt::WindowFlags flags = launcher->windowFlags();
  // A tool window with a close box but no minimise or maximise box.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  // One text box's expected name, text, point size, bold, italic, and whether its text is drawn in
  // (128, 0, 0).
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
      {"txtAuthor", QString::fromUtf8(kLauncherAuthor.data()), 12, true, true, false},
      // No contact address: the line stays empty.
      {"txtMailAddress", QString(), 9, false, false, false},
      {"txtDate", QString::fromStdString(TodayLongDate()), 12, true, true, false},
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
    // Each box's background matches the launcher's button colour.
    EXPECT_EQ(box->palette().color(QPalette::Base), launcher->palette().color(QPalette::Button));
    if (expected.dark_red) {
      EXPECT_EQ(box->palette().color(QPalette::Text), QColor(128, 0, 0));
    }
  }

  // Geometry is relative to the parent, so each control's parent is checked too. The picture and
  // the name boxes sit in fraPrgname, the credit lines in fraCredit, and the three buttons
  // directly on the window.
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
  // The picture control must have loaded a picture, and the window must carry an icon.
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
}

TEST_P(LauncherTest, ChooserIsDrawnFromItsTableAtItsPlace) {
  // In twips; TwipsRect converts the same numbers so the position check compares pixels.
  chooser_place_ = WindowPlace{1500, 3000};
  QWidget* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  // Opening the chooser closes the launcher, so the flow no longer holds it.
  EXPECT_EQ(flow_->launcher(), nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->objectName(), QString::fromLatin1(GetParam().chooser_name));
  EXPECT_EQ(chooser->windowTitle(), QStringLiteral("ファイル選択"));
  // For a top-level window pos() is the frame's top-left corner, so the callback's place positions
  // the frame.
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
  // All three lists share the same base colour, (255, 255, 192).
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

}

TEST_P(LauncherTest, DriveChangeShowsThatDrivesFolderAndComesBack) {
  TempDir other;
  testing::WriteBytes(other.path() / "other.Xyz", "x");
  const QString other_root = NativeFolder(QString::fromStdString(other.path().string()));
  const QString root = NativeFolder(folder_);
  const QString missing = NativeFolder(QString::fromStdString((other.path() / "gone").string()));
  // Three drives are set up: the start folder's root, another temporary folder, and a path under
  // it that was never made.
  flow_->set_drives({Drive{root, root}, Drive{other_root, other_root}, Drive{missing, missing}});
  ASSERT_NE(OpenChooser(), nullptr);
  QtFileChooserBinding* chooser = flow_->chooser_binding();
  // Opening "sub" before switching drives lets the last step check that the first drive remembers
  // it.
  testing::DoubleClickTreeItem(chooser->folder_list(), QStringLiteral("sub"));

  DriveList* drives = chooser->drive_list();
  // The chooser opens on the start folder's drive.
  EXPECT_EQ(drives->ChosenRoot(), root);
  // Choosing the second drive opens its root and lists its one matching file.
  drives->setCurrentIndex(1);
  EXPECT_EQ(chooser->folder_list()->folder(), other_root);
  EXPECT_EQ(chooser->file_list()->Names(), QStringList{"other.Xyz"});

  // A drive that cannot be read shows nothing.
  drives->setCurrentIndex(2);
  EXPECT_EQ(chooser->folder_list()->topLevelItemCount(), 0);
  EXPECT_EQ(chooser->file_list()->count(), 0);

  // Back on the first drive, the folder last open there.
  drives->setCurrentIndex(0);
  // The first drive reopens at "sub", compared through NativeFolder because InFolder joins with
  // "/".
  EXPECT_EQ(chooser->folder_list()->folder(), NativeFolder(InFolder(QStringLiteral("sub"))));
}

// Each test runs once per program, with the case's name as the test name's suffix.
INSTANTIATE_TEST_SUITE_P(BothPrograms, LauncherTest, ::testing::Values(kZobrin, kVantor),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace survey
