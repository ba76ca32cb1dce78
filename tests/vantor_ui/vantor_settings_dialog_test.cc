// How Vantor's settings dialog looks in the Qt front end; what the dialog does is tested
// for both front ends in vantor_windows_shared_test.cc.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/controls.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common_ui/ui_test_support.h"
#include "support/test_files.h"
#include "vantor/ui/vantor_windows.h"
#include "vantor/vantor_settings.h"
#include "vantor_ui/vantor_windows_driver.h"

namespace survey {
namespace {

using testing::Child;
using testing::Click;
using testing::RecordingSink;
using testing::TempDir;
using testing::TwipsRect;

class VantorDialogTest : public ::testing::Test {
 protected:
  // Vantor's windows over `settings_` with the dialog opened from the launcher.
  void SetUp() override {
    // The conversion runner returns 0 without converting anything, so no test here starts a real
    // conversion, and the settings file lies in a temporary folder that the fixture owns.
    windows_ = std::make_unique<VantorWindows>(&settings_, temp_.File("Vantor.ini"), &sink_,
                                               [](const std::string&) { return 0; });
    windows_->ShowLauncher();
    // The dialog is reached only through the launcher's button, as a user reaches it, so these
    // tests cover the same path the shared scenarios drive.
    Click(Child<QPushButton>(windows_->flow().launcher(), QStringLiteral("cmdSeting")));
    // A fatal failure in SetUp skips the test body, so no test dereferences a null dialog when the
    // click opened nothing.
    ASSERT_NE(dialog(), nullptr);
  }
  void TearDown() override {
    // The windows go first, and then any closed top-level windows they left behind are deleted, so
    // none carries over into the next test.
    windows_.reset();
    testing::DeleteClosedWindows();
  }

  QWidget* dialog() const { return windows_->settings_dialog(); }
  template <typename T = QWidget>
  T* Control(const QString& name) const {
    // Finds a child of the dialog by object name and type; with the default QWidget, a test can
    // check the geometry and parent of any control.
    return Child<T>(dialog(), name);
  }
  QLineEdit* ColumnBox(int i) const {
    // Box i of the six beside the row labels, counted from 0 as in the table below (0 gives
    // txtOrgDataColumn_0).
    return Control<QLineEdit>(IndexedName(QStringLiteral("txtOrgDataColumn"), i));
  }
  TempDir temp_;
  // Declared before `windows_`, so the settings outlive the windows that hold a pointer to them.
  VantorSettings settings_ = testing::SampleVantorSettings();
  RecordingSink sink_;
  std::unique_ptr<VantorWindows> windows_;
};

TEST_F(VantorDialogTest, TheDialogIsAFixedWindowInTheGothicFontAtItsPlace) {
  EXPECT_EQ(dialog()->objectName(), QStringLiteral("frmVantor_Initialize"));
  // Sizes and places are given in twips and turned into pixels by TwipsRect, so they are compared
  // in the same units the front end lays out in.
  EXPECT_EQ(dialog()->size(), TwipsRect(0, 0, 7485, 5145).size());
  // Equal minimum and maximum sizes are how the test sees that the window cannot be resized.
  EXPECT_EQ(dialog()->minimumSize(), dialog()->maximumSize());
  EXPECT_FALSE(dialog()->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // The place 1500, 900 is settings_left and settings_top from SampleVantorSettings.
  EXPECT_EQ(dialog()->pos(), TwipsRect(1500, 900, 0, 0).topLeft());
  EXPECT_EQ(dialog()->font().family(), GothicFamily());
  EXPECT_DOUBLE_EQ(dialog()->font().pointSizeF(), 9.75);
}

TEST_F(VantorDialogTest, ControlsStandWhereTheyBelongWithTheirCaptions) {
  struct Place {
    const char* name;
    const char* parent;
    QRect rect;
    const char* caption;  // frame title, button, label or check box text; "" for none
  };
  // Each rect is relative to the parent named in its row, as geometry() is; for example, chkAutoSw
  // at 240, 240 lies inside fraAutoSw, which itself stands at 120, 120 in the dialog.
  const std::vector<Place> places = {
      {"fraAutoSw", "frmVantor_Initialize", TwipsRect(120, 120, 2775, 615),
       "＜作業中のメッセージ＞"},
      {"chkAutoSw", "fraAutoSw", TwipsRect(240, 240, 1455, 255), "表示しない"},
      {"fraDeleteSw", "frmVantor_Initialize", TwipsRect(120, 840, 2775, 615),
       "＜変換後の対象ファイル＞"},
      {"chkDeleteSw", "fraDeleteSw", TwipsRect(240, 240, 1455, 255), "消去する"},
      {"imgVantor", "frmVantor_Initialize", TwipsRect(3120, 120, 1440, 1440), ""},
      {"fraMenuSw", "frmVantor_Initialize", TwipsRect(120, 1560, 4575, 1335),
       "＜変換後のファイル名＞"},
      {"optMenuSw_0", "fraMenuSw", TwipsRect(240, 240, 3015, 255), "変換対象ファイルと同名 .Xyz"},
      {"optMenuSw_1", "fraMenuSw", TwipsRect(240, 600, 3015, 255), "メニューファイル参照 .Xyz"},
      {"optMenuSw_2", "fraMenuSw", TwipsRect(240, 960, 4215, 255),
       "ファイルNo＋メニューファイル参照 .Xyz"},
      {"fraPfoxColumn", "frmVantor_Initialize", TwipsRect(120, 3000, 2415, 2055), "＜項目の対応＞"},
      {"lblPfoxkoumoku_0", "fraPfoxColumn", TwipsRect(120, 240, 1095, 255), "ＰｆＯＸ"},
      {"lblPfoxkoumoku_1", "fraPfoxColumn", TwipsRect(1200, 240, 1095, 255), "対象順位"},
      {"lblPfoxkoumoku_2", "fraPfoxColumn", TwipsRect(120, 480, 1095, 255), "点　名"},
      {"lblPfoxkoumoku_4", "fraPfoxColumn", TwipsRect(120, 720, 1095, 255), "Ｘ　値"},
      {"lblPfoxkoumoku_6", "fraPfoxColumn", TwipsRect(120, 960, 1095, 255), "Ｙ　値"},
      {"lblPfoxkoumoku_8", "fraPfoxColumn", TwipsRect(120, 1200, 1095, 255), "Ｚ　値"},
      {"lblPfoxkoumoku_10", "fraPfoxColumn", TwipsRect(120, 1440, 1095, 255), "点　種"},
      {"lblPfoxkoumoku_12", "fraPfoxColumn", TwipsRect(120, 1680, 1095, 255), "備　考"},
      {"txtOrgDataColumn_0", "fraPfoxColumn", TwipsRect(1200, 480, 1095, 270), ""},
      {"txtOrgDataColumn_1", "fraPfoxColumn", TwipsRect(1200, 720, 1095, 270), ""},
      {"txtOrgDataColumn_2", "fraPfoxColumn", TwipsRect(1200, 960, 1095, 270), ""},
      {"txtOrgDataColumn_3", "fraPfoxColumn", TwipsRect(1200, 1200, 1095, 270), ""},
      {"txtOrgDataColumn_4", "fraPfoxColumn", TwipsRect(1200, 1440, 1095, 270), ""},
      {"txtOrgDataColumn_5", "fraPfoxColumn", TwipsRect(1200, 1680, 1095, 270), ""},
      {"Frame1", "frmVantor_Initialize", TwipsRect(2640, 3000, 2055, 855), "＜逆変換＞"},
      {"lblTitle", "Frame1", TwipsRect(120, 240, 1335, 255), "拡張子(．付)"},
      {"txtCsvExtension", "Frame1", TwipsRect(360, 480, 1335, 285), ""},
      {"cmdCancel", "frmVantor_Initialize", TwipsRect(2640, 3960, 2055, 495), "設 定 の 中 止"},
      {"cmdSave", "frmVantor_Initialize", TwipsRect(2640, 4560, 2055, 495), "設 定 の 保 存"},
  };
  for (const Place& expected : places) {
    // Names the control in any failure message, since one loop checks all of them.
    SCOPED_TRACE(expected.name);
    QWidget* control = Control(QString::fromLatin1(expected.name));
    // Ends the test at the first missing control instead of dereferencing null below.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), expected.rect);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
    const QString caption = QString::fromUtf8(expected.caption);
    // QGroupBox is tried first because it is no QAbstractButton. Widgets of any other type, such
    // as the line edits and the picture, get no caption check, so their "" is never compared.
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      EXPECT_EQ(frame->title(), caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), caption);
    }
  }
  // The picture is checked apart from the table, which has no column for it.
  EXPECT_TRUE(Control<PictureBox>(QStringLiteral("imgVantor"))->HasPicture());
  for (int i = 0; i < 6; ++i) {
    // Labels 2, 4, …, 12 are the row labels beside the six boxes: i = 0 gives lblPfoxkoumoku_2
    // beside box 0, and i = 5 gives lblPfoxkoumoku_12 beside box 5; the two header labels are left
    // out.
    auto* label = Control<QLabel>(IndexedName(QStringLiteral("lblPfoxkoumoku"), 2 + 2 * i));
    // A label's fill is its Window role, while a line edit's fill is its Base role.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_TRUE(label->font().bold());
    // Only the horizontal bits are compared, since the alignment also carries vertical flags.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(ColumnBox(i)->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(ColumnBox(i)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
  // The extension box is held to the same fill and centring as the column boxes.
  auto* extension = Control<QLineEdit>(QStringLiteral("txtCsvExtension"));
  EXPECT_EQ(extension->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(extension->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

}  // namespace
}  // namespace survey
