// Tests of the settings dialog, the layer dialog and the folder chooser, driven by
// the controls' names as a user would drive them.
#include "zobrin/ui/settings_windows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/text_output.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_run.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

using testing::CrLfLines;
using testing::SettingsFixture;

// Keeps each message shown, text and detail, in order, for the tests to inspect.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    shown.emplace_back(std::string(text), std::string(detail));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};


// Builds the QString from the view's explicit length, reading its bytes as UTF-8.
QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The primary screen's logical DPI, the scale used to convert every expected position and size
// below.
double Dpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInch(); }
// Converts twips to pixels at 1440 twips per inch, rounded to the nearest pixel: at 96 DPI,
// Px(1200) is 80 and Px(855) is 57.
int Px(int twips) { return static_cast<int>(std::lround(twips * Dpi() / 1440)); }
// Each of the four values is converted on its own, so a width is rounded by itself and not taken
// from rounded edges.
QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

template <typename T>
T* Find(QWidget* window, const QString& name) {
  // A null window or a name that is not found gives null and fails the test without stopping it;
  // the failure message names the control.
  T* widget = window == nullptr ? nullptr : window->findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

// Types `text` into the box one character at a time, as key presses carrying the
// character (an input method delivers Japanese text the same way, character by
// character or in runs).
void Type(QWidget* box, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(box, ch.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

// Replaces what the box holds by typing: select all, delete, then each character.
void Retype(QLineEdit* box, const QString& text) {
  // After Backspace on the selection the box is empty, so Retype with "" clears it and types
  // nothing.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  Type(box, text);
}

// A double-click as the window system delivers it: a click, then the double-click.
void DoubleClick(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// The widget that Tab moves the focus to from `widget`.
QWidget* NextTabStop(QWidget* widget) {
  // Walks the circular focus chain, skipping widgets that take no Tab focus; if none takes it, the
  // walk comes back to widget itself.
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  return next;
}


// Drives the real windows directly, not through the driver, to reach what only Qt has: geometry,
// fonts, palettes, message boxes and the chooser's lists.
class SettingsWindowsTest : public ::testing::Test {
 protected:
  // A display name of kKestranoDisplayName changes how the chooser fills the path box, as the
  // chooser tests show; the default empty name gives the other behaviour.
  void Open(std::string display_name = "") {
    editor_ = std::make_unique<SettingsEditor>(&sink_, std::move(display_name), fixture_.ini_path(),
                                               &errors_);
    windows_ = std::make_unique<ZobrinSettingsWindows>(editor_.get(), &sink_);
    windows_->set_after_close([this] { ++after_close_; });
    windows_->set_closed_by_user([this] { ++closed_by_user_; });
    const QString top = QString::fromStdString(fixture_.top());
    windows_->set_drives({Drive{top, top}});
    ASSERT_TRUE(windows_->ShowSettingsDialog().ok());
    dialog_ = windows_->settings_dialog();
    ASSERT_NE(dialog_, nullptr);
  }

  // The lists of the open folder chooser.
  FolderChooserBinding* Lists() const { return windows_->folder_chooser_binding(); }

  QLineEdit* Box(const QString& name) { return Find<QLineEdit>(dialog_, name); }
  QString BoxText(const QString& name) { return Box(name)->text(); }

  QWidget* OpenLayerDialog() {
    QTest::mouseClick(Find<QPushButton>(dialog_, QStringLiteral("cmdLayerSet")), Qt::LeftButton);
    return windows_->layer_dialog();
  }

  // k picks the path row the chooser works for: 0 is the first path box and 1 the second; a
  // chooser that is already open is reused with the new target.
  QWidget* OpenChooser(int k) {
    QTest::mouseClick(Find<QPushButton>(dialog_, QStringLiteral("cmdPathFolderCf_%1").arg(k)),
                      Qt::LeftButton);
    return windows_->folder_chooser();
  }

  // Double-clicks the subfolder `name` of the folder open in the chooser.
  void OpenSubfolder(const QString& name) {
    QTreeWidget* list = Lists()->folder_list();
    QTreeWidgetItem* current = list->currentItem();
    ASSERT_NE(current, nullptr);
    // Only the current item's children are searched, so name must be a direct subfolder of the
    // folder that is open now.
    for (int i = 0; i < current->childCount(); ++i) {
      QTreeWidgetItem* child = current->child(i);
      if (child->text(0) != name) continue;
      // visualItemRect is in viewport coordinates, so the double-click goes to the viewport and
      // not to the tree widget itself.
      const QPoint at = list->visualItemRect(child).center();
      DoubleClick(list->viewport(), at);
      return;
    }
    // FAIL returns from this helper only, and the calling test goes on.
    FAIL() << "no subfolder " << name.toStdString();
  }

  SettingsFixture fixture_;
  RecordingSink sink_;
  StringOutput errors_;
  std::unique_ptr<SettingsEditor> editor_;
  std::unique_ptr<ZobrinSettingsWindows> windows_;
  QWidget* dialog_ = nullptr;
  int after_close_ = 0;
  int closed_by_user_ = 0;
};

// ---- The settings dialog ----------------------------------------------------------

TEST_F(SettingsWindowsTest, OpensShowingZobrinIniAndTheThreeFiles) {
  Open();
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Kestrano 環境設定（その１）"));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_0")), Q(fixture_.jw1()));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu1()));
  EXPECT_FALSE(Find<QCheckBox>(dialog_, QStringLiteral("chkAutoSw"))->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(dialog_, QStringLiteral("chkJittenSw"))->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(dialog_, QStringLiteral("chkSokutenNameSw"))->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(dialog_, QStringLiteral("chkZzahyouSw"))->isChecked());
  // Of the four options, only option 1 is on in the fixture.
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    EXPECT_EQ(Find<QRadioButton>(dialog_, QStringLiteral("optPfoxSw_%1").arg(i))->isChecked(),
              i == 1);
  }
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeNo")), QStringLiteral("0"));
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeName")), QStringLiteral("基本図"));
  // Group 0's sixteen names, in order, as the fixture's Jw_win.jwf holds them.
  const std::vector<QString> names = {"外形", "中心線", "寸法", "文字", "補助線", "ﾊｯﾁ", "6", "7",
                                      "8",    "9",      "境界", "B",    "C",      "D",   "E", "F"};
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(BoxText(QStringLiteral("txtLayerName_%1").arg(i)), names[i]) << i;
  }
  // The stored place, 1200 by 900 twips, is 80 by 60 pixels at 96 DPI.
  EXPECT_EQ(dialog_->pos(), QPoint(Px(1200), Px(900)));
}

TEST_F(SettingsWindowsTest, ControlsStandWhereTheDialogPutsThemWithTheirLook) {
  Open();
  // 6375 by 6675 twips, which is 425 by 445 pixels at 96 DPI.
  EXPECT_EQ(dialog_->size(), QSize(Px(6375), Px(6675)));
  EXPECT_TRUE(dialog_->windowFlags() & Qt::Tool);  // no taskbar entry
  EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Each rect is left, top, width and height in twips; for example, Image1 is at 0,8 and 57 by 57
  // pixels at 96 DPI.
  const std::vector<std::pair<QString, QRect>> places = {
      {"Image1", TwipsRect(120, 0, 855, 855)},
      {"fraPathName", TwipsRect(1080, 0, 5175, 855)},
      {"fraAutoSw", TwipsRect(120, 960, 3015, 615)},
      {"fraZahyouIn", TwipsRect(120, 1680, 3015, 1095)},
      {"fraPfoxSw", TwipsRect(3240, 960, 3015, 1815)},
      {"fraLayerGroupe", TwipsRect(120, 2880, 6135, 615)},
      {"fraLayewName", TwipsRect(120, 3600, 6135, 2535)},
      {"cmdLayerSet", TwipsRect(120, 6240, 3255, 375)},
      {"cmdCancel", TwipsRect(3480, 6240, 1335, 375)},
      {"cmdSave", TwipsRect(4920, 6240, 1335, 375)},
  };
  for (const auto& [name, rect] : places) {
    EXPECT_EQ(Find<QWidget>(dialog_, name)->geometry(), rect) << name.toStdString();
  }
  // Every row of a frame stays inside it.
  for (QWidget* child : dialog_->findChildren<QWidget*>()) {
    // Only widgets whose direct parent is a frame named fra… are checked, against the frame's own
    // rect, so a row that spills out of its frame fails.
    QWidget* parent = child->parentWidget();
    if (parent == dialog_ || !parent->objectName().startsWith(QStringLiteral("fra"))) continue;
    EXPECT_TRUE(parent->rect().contains(child->geometry())) << child->objectName().toStdString();
  }

  struct Look {
    QString name;
    double point_size;
    bool bold;
  };
  // Frames, labels, boxes and buttons differ in size and weight, so each is listed by name.
  const std::vector<Look> looks = {
      {"fraPathName", 9, true},       {"fraAutoSw", 9.75, true},     {"fraZahyouIn", 9.75, true},
      {"fraPfoxSw", 9, true},         {"lblPathName_0", 9, true},    {"txtPathName_0", 9, false},
      {"cmdPathFolderCf_1", 9, true}, {"chkAutoSw", 9, false},       {"optPfoxSw_2", 9.75, false},
      {"lblLayerGroupeNo", 9, true},  {"lblLayerNo_16", 9, true},    {"lblLayerNo_3", 9, false},
      {"lblLayerName_1", 9, true},    {"txtLayerName_15", 9, false}, {"cmdSave", 9.75, true},
      {"cmdLayerSet", 9.75, true},
  };
  for (const Look& look : looks) {
    const QFont font = Find<QWidget>(dialog_, look.name)->font();
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ ゴシック")) << look.name.toStdString();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), look.point_size) << look.name.toStdString();
    EXPECT_EQ(font.bold(), look.bold) << look.name.toStdString();
  }
  EXPECT_EQ(Box(QStringLiteral("txtLayerName_0"))->palette().color(QPalette::Base),
            QColor(255, 255, 192));
  QLabel* label = Find<QLabel>(dialog_, QStringLiteral("lblLayerNo_10"));
  // Layer 10's number label reads A, since layer numbers run from 0 to F.
  EXPECT_EQ(label->text(), QStringLiteral("A"));
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 255));
  EXPECT_EQ(label->frameShape(), QFrame::Box);
  EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(Box(QStringLiteral("txtLayerGroupeNo"))->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(Find<QPushButton>(dialog_, QStringLiteral("cmdPathFolderCf_0"))->text(),
            QStringLiteral("参 照"));
  EXPECT_EQ(Find<QRadioButton>(dialog_, QStringLiteral("optPfoxSw_3"))->text(),
            QStringLiteral("ＰｆＯＸ連携・結線あり"));
}



// The group number box reads the group's names as soon as a group digit is typed, and
// asks (a modal box with "はい" and "いいえ") before names typed and not saved are replaced.
TEST_F(SettingsWindowsTest, GroupNumberBoxReadsThatGroupsNames) {
  Open();
  QLineEdit* group_no = Box(QStringLiteral("txtLayerGroupeNo"));
  // Typing 1 reads group 1 at once; in the fixture its names are the letters a to p.
  Retype(group_no, QStringLiteral("1"));
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeName")), QStringLiteral("g1"));
  const char* letters = "abcdefghijklmnop";
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(BoxText(QStringLiteral("txtLayerName_%1").arg(i)), QString(QChar(letters[i]))) << i;
  }

  // A name typed, then group 0 typed: the question comes up; "いいえ" keeps the name
  // and puts the box back to 1.
  Retype(Box(QStringLiteral("txtLayerName_2")), QStringLiteral("境界"));
  QString asked;
  // The question is modal, and Retype blocks inside its event loop, so the answer is armed first:
  // a zero-time timer fires inside that loop, reads the active modal box and clicks the button
  // with the given text.
  auto answer = [&asked](const QString& button) {
    QTimer::singleShot(0, [&asked, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      asked = box->text();
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Kestrano"));
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == button) b->click();
      }
    });
  };
  answer(QStringLiteral("いいえ"));
  Retype(group_no, QStringLiteral("0"));
  EXPECT_TRUE(asked.contains(QStringLiteral("グループ 0 のレイヤー名を Jw_win.jwf から読み込む")))
      << asked.toStdString();
  // "いいえ" puts the typed digit back in both the box and the settings, and the typed name stays.
  EXPECT_EQ(group_no->text(), QStringLiteral("1"));
  EXPECT_EQ(editor_->settings().layer_group_no, "1");
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerName_2")), QStringLiteral("境界"));

  // "はい": group 0's own names.
  asked.clear();
  answer(QStringLiteral("はい"));
  // With "はい", group 0's own names replace the typed one.
  Retype(group_no, QStringLiteral("0"));
  EXPECT_FALSE(asked.isEmpty());
  EXPECT_EQ(group_no->text(), QStringLiteral("0"));
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeName")), QStringLiteral("基本図"));
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerName_2")), QStringLiteral("寸法"));

  // Saved: group 0's line is written back as it was; group 1's is untouched.
  QTest::mouseClick(Find<QPushButton>(dialog_, QStringLiteral("cmdSave")), Qt::LeftButton);
  // The names are group 0's own, so the line written back matches the fixture's.
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(fixture_.Read("jw1/Jw_win.jwf"), testing::kJwfFirst);
}






// ---- The layer dialog -------------------------------------------------------------

TEST_F(SettingsWindowsTest, LayerDialogShowsTheLayersWithTheirNames) {
  Open();
  QWidget* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->windowTitle(),
            QStringLiteral("Kestrano 環境設定（その２）  ＜線種と各レイヤーとの対応＞"));
  // The fixture stores the layer dialog's place as 300 by 450 twips.
  EXPECT_EQ(layers->pos(), QPoint(Px(300), Px(450)));
  auto text = [layers](const QString& name) { return Find<QLineEdit>(layers, name)->text(); };
  EXPECT_EQ(text(QStringLiteral("txtTenLayerNo")), QStringLiteral("1"));
  EXPECT_EQ(text(QStringLiteral("txtTenLayerName")), QStringLiteral("中心線"));
  EXPECT_EQ(text(QStringLiteral("txtTenmeiLayerName")), QStringLiteral("寸法"));
  EXPECT_EQ(text(QStringLiteral("txtZdataLayerNo")), QStringLiteral("A"));
  EXPECT_EQ(text(QStringLiteral("txtZdataLayerName")), QStringLiteral("境界"));
  // Line type 30 has no layer set, so both its boxes are empty; 31 uses layer 1 and 40 uses layer
  // A.
  EXPECT_EQ(text(QStringLiteral("txtJW00LayerNo_30")), QString());
  EXPECT_EQ(text(QStringLiteral("txtJW00LayerName_30")), QString());
  EXPECT_EQ(text(QStringLiteral("txtJW00LayerName_31")), QStringLiteral("中心線"));
  EXPECT_EQ(text(QStringLiteral("txtJW00LayerName_40")), QStringLiteral("境界"));

  // Rows are 240 twips apart. In the first column, below the three head rows, row 31 is at 720 +
  // 31 × 240 = 8160. Line type 32 heads the second column at the top, and 99 is 33 rows down the
  // third.
  const std::vector<std::pair<QString, QRect>> places = {
      {"lblTenLayer", TwipsRect(120, 0, 495, 255)},
      {"txtZdataLayerName", TwipsRect(1080, 480, 2295, 270)},
      {"lblQuon00LayerNo_0", TwipsRect(120, 720, 495, 255)},
      {"txtJW00LayerNo_31", TwipsRect(600, 720 + 31 * 240, 495, 270)},
      {"txtJW00LayerName_32", TwipsRect(4320, 0, 2295, 270)},
      {"lblQuon00LayerNo_99", TwipsRect(6600, 33 * 240, 495, 255)},
      {"cmdBack", TwipsRect(6720, 8220, 3135, 315)},
  };
  for (const auto& [name, rect] : places) {
    EXPECT_EQ(Find<QWidget>(layers, name)->geometry(), rect) << name.toStdString();
  }
  // Line type labels have two digits, so 7 shows as 07.
  EXPECT_EQ(Find<QLabel>(layers, QStringLiteral("lblQuon00LayerNo_7"))->text(),
            QStringLiteral("07"));
  QLabel* head = Find<QLabel>(layers, QStringLiteral("lblZdataLayer"));
  EXPECT_EQ(head->text(), QStringLiteral("Ｚ値"));
  EXPECT_EQ(head->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_EQ(head->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  QPushButton* back = Find<QPushButton>(layers, QStringLiteral("cmdBack"));
  EXPECT_EQ(back->text(), QStringLiteral("戻　　　　る"));
  EXPECT_TRUE(back->font().bold());
  EXPECT_DOUBLE_EQ(back->font().pointSizeF(), 9.75);
  EXPECT_TRUE(Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerName_5"))->alignment() &
              Qt::AlignLeft);
  EXPECT_TRUE(Find<QLineEdit>(layers, QStringLiteral("txtTenLayerName"))->alignment() &
              Qt::AlignHCenter);

  // Tab order: Back, the heads' names and numbers from the bottom up, then 99 .. 00.
  const QStringList order = {
      "cmdBack",           "txtZdataLayerName",  "txtTenmeiLayerName", "txtTenLayerName",
      "txtZdataLayerNo",   "txtTenmeiLayerNo",   "txtTenLayerNo",      "txtJW00LayerName_99",
      "txtJW00LayerNo_99", "txtJW00LayerName_98"};
  // Pressing Tab from Back must reach these names in this order; from row 0 it wraps back to Back,
  // which also holds the focus when the dialog opens.
  QWidget* widget = back;
  for (const QString& name : order) {
    EXPECT_EQ(widget->objectName(), name);
    widget = NextTabStop(widget);
  }
  EXPECT_EQ(NextTabStop(Find<QWidget>(layers, QStringLiteral("txtJW00LayerNo_0"))), back);
  EXPECT_EQ(layers->focusWidget(), back);
}

TEST_F(SettingsWindowsTest, TypingALayerNumberShowsTheNameOfThatLayer) {
  Open();
  QWidget* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  QLineEdit* number = Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerNo_5"));
  QLineEdit* name = Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerName_5"));
  struct Case {
    QString typed;
    QString name_after;
  };
  // Lowercase "a" and " 3" with its space find no layer; A is layer 10, and 7 and F are layers
  // named by just those characters. Every case is stored exactly as typed.
  const std::vector<Case> cases = {
      {"a", ""}, {"A", "境界"}, {"F", "F"}, {"7", "7"}, {"3", "文字"}, {" 3", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    Retype(number, c.typed);
    EXPECT_EQ(name->text(), c.name_after) << c.typed.toStdString();
    EXPECT_EQ(editor_->settings().line_type_layers[5], c.typed.toStdString());
  }
  // "1" then a second "1": the name of layer 1, then none.
  Retype(number, QStringLiteral("1"));
  // After "1" the name is layer 1's; typing a second "1" makes "11", which names no layer but is
  // still stored.
  EXPECT_EQ(name->text(), QStringLiteral("中心線"));
  Type(number, QStringLiteral("1"));
  EXPECT_EQ(name->text(), QString());
  EXPECT_EQ(editor_->settings().line_type_layers[5], "11");

  // The head rows store into S_Util.cfg's values: the point layer, the point-name layer and the
  // Z-value layer.
  Retype(Find<QLineEdit>(layers, QStringLiteral("txtTenLayerNo")), QStringLiteral("2"));
  EXPECT_EQ(Find<QLineEdit>(layers, QStringLiteral("txtTenLayerName"))->text(),
            QStringLiteral("寸法"));
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "2");
  Retype(Find<QLineEdit>(layers, QStringLiteral("txtTenmeiLayerNo")), QStringLiteral("b"));
  EXPECT_EQ(Find<QLineEdit>(layers, QStringLiteral("txtTenmeiLayerName"))->text(), QString());
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointNameLayerNo], "b");
  Retype(Find<QLineEdit>(layers, QStringLiteral("txtZdataLayerNo")), QStringLiteral("0"));
  EXPECT_EQ(Find<QLineEdit>(layers, QStringLiteral("txtZdataLayerName"))->text(),
            QStringLiteral("外形"));
  EXPECT_EQ(editor_->util_values()[CfgKey::kZValueLayerNo], "0");
}

TEST_F(SettingsWindowsTest, LayerDialogOpenedTwiceKeepsItsEdits) {
  Open();
  QWidget* layers = OpenLayerDialog();
  ASSERT_NE(layers, nullptr);
  // B is layer 11, whose name is still B at this point.
  Retype(Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerNo_0")), QStringLiteral("B"));
  // A name changed in the settings dialog meanwhile is not shown until the row changes.
  Retype(Box(QStringLiteral("txtLayerName_11")), QStringLiteral("新名"));
  // Reopening returns the same window, and row 0's name is not looked up again, so it shows B and
  // not 新名.
  EXPECT_EQ(OpenLayerDialog(), layers);
  EXPECT_EQ(Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerNo_0"))->text(),
            QStringLiteral("B"));
  EXPECT_EQ(Find<QLineEdit>(layers, QStringLiteral("txtJW00LayerName_0"))->text(),
            QStringLiteral("B"));
}



// ---- The folder chooser -----------------------------------------------------------

TEST_F(SettingsWindowsTest, FolderChooserLooksAsDesigned) {
  Open();
  QWidget* chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->windowTitle(), QStringLiteral("フォルダ選択"));
  // The chooser's default place is 2400 by 1500 twips.
  EXPECT_EQ(chooser->pos(), QPoint(Px(2400), Px(1500)));
  const std::vector<std::pair<QString, QRect>> places = {
      {"drvDriveList", TwipsRect(120, 120, 3735, 300)},
      {"dirFolderList", TwipsRect(120, 480, 3735, 2610)},
      {"cmdCancel", TwipsRect(600, 3120, 1215, 375)},
      {"cmdOK", TwipsRect(2280, 3120, 1215, 375)},
  };
  for (const auto& [name, rect] : places) {
    EXPECT_EQ(Find<QWidget>(chooser, name)->geometry(), rect) << name.toStdString();
  }
  QPushButton* ok = Find<QPushButton>(chooser, QStringLiteral("cmdOK"));
  QPushButton* cancel = Find<QPushButton>(chooser, QStringLiteral("cmdCancel"));
  EXPECT_EQ(ok->text(), QStringLiteral("決　定"));
  EXPECT_EQ(cancel->text(), QStringLiteral("中　止"));
  EXPECT_DOUBLE_EQ(ok->font().pointSizeF(), 12);
  EXPECT_TRUE(ok->font().bold());
  EXPECT_EQ(Lists()->folder_list()->palette().color(QPalette::Base), QColor(255, 255, 192));
  // The folder list has the focus at open; Tab then goes from the folder list to the drive list,
  // OK, Cancel and back to the folder list.
  EXPECT_EQ(chooser->focusWidget(), Lists()->folder_list());
  EXPECT_EQ(NextTabStop(Lists()->folder_list()), Lists()->drive_list());
  EXPECT_EQ(NextTabStop(Lists()->drive_list()), ok);
  EXPECT_EQ(NextTabStop(ok), cancel);
  EXPECT_EQ(NextTabStop(cancel), Lists()->folder_list());
  // Neither Enter nor Esc closes the chooser.
  for (QPushButton* button : {ok, cancel}) {
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  // Escape sent to the window and Return on OK both leave it open, and the editor still counts it
  // as open.
  QTest::keyClick(chooser, Qt::Key_Escape);
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(windows_->folder_chooser(), chooser);
  EXPECT_TRUE(editor_->folder_chooser_open());
}

TEST_F(SettingsWindowsTest, InKestranoEveryFolderOpenedGoesIntoThePathBox) {
  Open(std::string(kKestranoDisplayName));
  QWidget* chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  // The load opens the root of the first drive (here the fixture's folder).
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_0")), Q(fixture_.top()));
  // Opening the chooser already opened the only drive's root, so the path box and jw_cad_path hold
  // it.
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.top());

  // Under this display name each folder opened goes into the box at once and its Jw_win.jwf is
  // read, so jw2's group name shows.
  OpenSubfolder(QStringLiteral("jw2"));
  EXPECT_EQ(Lists()->Folder(), Q(fixture_.jw2()));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_0")), Q(fixture_.jw2()));
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeName")), QStringLiteral("測量図"));

  // A single click only highlights: Cancel keeps the folder last opened.
  Lists()->folder_list()->setCurrentItem(Lists()->folder_list()->topLevelItem(0));
  // 150 by 300 twips is 10 by 20 pixels at 96 DPI, converted back to twips on Cancel.
  chooser->move(Px(150), Px(300));
  QTest::mouseClick(Find<QPushButton>(chooser, QStringLiteral("cmdCancel")), Qt::LeftButton);
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_FALSE(editor_->folder_chooser_open());
  // Cancel keeps the folder last opened and stores the chooser's place.
  EXPECT_EQ(editor_->settings().jw_cad_path, fixture_.jw2());
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 150);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 300);
}

TEST_F(SettingsWindowsTest, BrowsingAgainSwitchesTheTargetAndKeepsTheFolder) {
  Open(std::string(kKestranoDisplayName));
  QWidget* chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  OpenSubfolder(QStringLiteral("jw2"));
  // A second browse reuses the window and switches the target to row 1; the list stays on jw2, and
  // row 1's box is untouched until a folder is opened.
  EXPECT_EQ(OpenChooser(1), chooser);
  EXPECT_EQ(editor_->folder_target(), 1);
  EXPECT_EQ(Lists()->Folder(), Q(fixture_.jw2()));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu1()));
  // Up to the top and down into pu2: the P_UtilW box follows, the JW-CAD box stays.
  const QPoint top_item =
      Lists()->folder_list()->visualItemRect(Lists()->folder_list()->topLevelItem(0)).center();
  // The top-level item is the drive's root, so double-clicking it goes back up to the top.
  DoubleClick(Lists()->folder_list()->viewport(), top_item);
  OpenSubfolder(QStringLiteral("pu2"));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu2()));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_0")), Q(fixture_.jw2()));
  // Opening pu2 read its S_Util.cfg, where the point-name switch is on.
  EXPECT_TRUE(Find<QCheckBox>(dialog_, QStringLiteral("chkSokutenNameSw"))->isChecked());
  QTest::mouseClick(Find<QPushButton>(chooser, QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(editor_->settings().p_util_w_path, fixture_.pu2());
}

TEST_F(SettingsWindowsTest, BeforeTheLauncherOkStoresTheFolderWithoutTouchingTheBox) {
  // Without that display name, opening folders leaves the box alone; only OK stores the folder.
  Open();
  QWidget* chooser = OpenChooser(1);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu1()));
  OpenSubfolder(QStringLiteral("pu2"));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu1()));
  chooser->move(Px(450), Px(600));
  QTest::mouseClick(Find<QPushButton>(chooser, QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_EQ(editor_->settings().p_util_w_path, fixture_.pu2());
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.pu1()));
  // The chosen folder's own files were read, so Save cannot write pu1's into it.
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "3");
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 450);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 600);
}

TEST_F(SettingsWindowsTest, ChoosingADriveOpensTheFolderLastOpenOnIt) {
  Open(std::string(kKestranoDisplayName));
  const QString top = Q(fixture_.top());
  const QString second = Q(fixture_.pu2());
  // Two drives, the fixture's top and the pu2 folder; the chooser starts on the first.
  windows_->set_drives({Drive{top, top}, Drive{second, second}});
  QWidget* chooser = OpenChooser(1);
  ASSERT_NE(chooser, nullptr);
  OpenSubfolder(QStringLiteral("jw1"));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.jw1()));

  // Down selects the second drive and opens its root, pu2, whose cfg is then read.
  QTest::keyClick(Lists()->drive_list(), Qt::Key_Down);
  EXPECT_EQ(Lists()->drive_list()->currentIndex(), 1);
  EXPECT_EQ(Lists()->Folder(), second);
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), second);
  EXPECT_EQ(editor_->util_values()[CfgKey::kPointLayerNo], "3");

  // Up returns to the first drive at jw1, the folder last open there, not at its root.
  QTest::keyClick(Lists()->drive_list(), Qt::Key_Up);
  EXPECT_EQ(Lists()->Folder(), Q(fixture_.jw1()));
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_1")), Q(fixture_.jw1()));
}

TEST_F(SettingsWindowsTest, ChooserCloseBoxStoresNothing) {
  Open(std::string(kKestranoDisplayName));
  QWidget* chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  // The chooser is moved and then closed by its close box, so its place is not stored and stays at
  // the default 2400 by 1500.
  chooser->move(Px(150), Px(300));
  chooser->close();
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
  EXPECT_FALSE(editor_->folder_chooser_open());
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_left, 2400);
  EXPECT_EQ(editor_->settings().window_positions.folder_chooser_top, 1500);
  // Opened again, it loads anew at its stored place.
  chooser = OpenChooser(0);
  // Reopened, it appears at the stored place rather than where it was moved.
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->pos(), QPoint(Px(2400), Px(1500)));
}

TEST_F(SettingsWindowsTest, UnreadableFolderShowsNothingAndNeverFails) {
  Open(std::string(kKestranoDisplayName));
  // A path under the fixture's folder that does not exist.
  const QString missing = Q(fixture_.top()) + QStringLiteral("/gone");
  windows_->set_drives({Drive{missing, missing}});
  QWidget* chooser = OpenChooser(0);
  ASSERT_NE(chooser, nullptr);
  // The unreadable folder lists nothing, yet it still goes into the box under this display name.
  EXPECT_EQ(Lists()->folder_list()->topLevelItemCount(), 0);
  EXPECT_EQ(BoxText(QStringLiteral("txtPathName_0")), missing);
  // The values read before stay.
  EXPECT_EQ(BoxText(QStringLiteral("txtLayerGroupeName")), QStringLiteral("基本図"));
  // OK closes the chooser without showing a message.
  QTest::mouseClick(Find<QPushButton>(chooser, QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(windows_->folder_chooser(), nullptr);
}

TEST(StartFolderTest, DriveCWhereThereIsOneElseTheFirstDrive) {
  EXPECT_EQ(StartFolderOf({Drive{"A:\\", "a:"}, Drive{"C:\\", "c:"}, Drive{"D:\\", "d:"}}),
            QStringLiteral("C:\\"));
  EXPECT_EQ(StartFolderOf({Drive{"D:\\", "d:"}, Drive{"E:\\", "e:"}}), QStringLiteral("D:\\"));
  EXPECT_EQ(StartFolderOf({Drive{"/", "/"}, Drive{"/media/usb", "/media/usb"}}),
            QStringLiteral("/"));
}

// ---- SetZobrin's start ------------------------------------------------------------

TEST(RunSetZobrinTest, EndsAfterCancelHavingWrittenZobrinIni) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &errors);
  // Armed before RunSetZobrin, which blocks in its own event loop; the timer fires there, moves
  // the visible settings window and clicks Cancel.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != QStringLiteral("frmZobrin_Initialize") || !window->isVisible()) {
        continue;
      }
      // 750 by 600 twips, which the Cancel then stores.
      window->move(Px(750), Px(600));
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                        Qt::LeftButton);
    }
  });
  // Cancel ends the run with kExitSuccess and no message, writing only the new place.
  EXPECT_EQ(RunSetZobrin(&editor, &sink), kExitSuccess);
  EXPECT_TRUE(sink.shown.empty());
  ZobrinSettings expected = fixture.settings();
  expected.window_positions.settings_left = 750;
  expected.window_positions.settings_top = 600;
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(expected));
}

TEST(RunSetZobrinTest, GoesOnWithTheLauncherAfterSaveKeepingTheLayerDialog) {
  SettingsFixture fixture;
  RecordingSink sink;
  StringOutput errors;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &errors);
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != QStringLiteral("frmZobrin_Initialize") || !window->isVisible()) {
        continue;
      }
      // Opens the layer dialog, then saves, which closes the settings dialog but leaves the layer
      // dialog open for the launcher.
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdLayerSet")),
                        Qt::LeftButton);
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    }
  });
  int calls = 0;
  // The third argument runs after Save with the windows; its return value becomes the run's exit
  // code, here 7.
  const int code = RunSetZobrin(&editor, &sink, [&](ZobrinSettingsWindows& windows) {
    ++calls;
    EXPECT_EQ(windows.settings_dialog(), nullptr);
    EXPECT_NE(windows.layer_dialog(), nullptr);
    // The launcher's settings button opens the dialog anew.
    EXPECT_TRUE(windows.ShowSettingsDialog().ok());
    EXPECT_NE(windows.settings_dialog(), nullptr);
    return 7;
  });
  EXPECT_EQ(code, 7);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sink.shown.empty());
  // Save wrote Zobrin.ini with the fixture's own values, since nothing was changed.
  EXPECT_EQ(fixture.Read("Zobrin.ini"), FormatZobrinSettings(fixture.settings()));
}

TEST(RunSetZobrinTest, WithoutZobrinIniShowsWhyAndEnds) {
  testing::TempDir dir;
  RecordingSink sink;
  StringOutput errors;
  // Zobrin.ini names a file that the fresh temporary folder does not have.
  SettingsEditor editor(&sink, "", dir.File("Zobrin.ini"), &errors);
  // Without Zobrin.ini no window opens: the run returns kExitNotStarted and shows one message with
  // a detail.
  EXPECT_EQ(RunSetZobrin(&editor, &sink), kExitNotStarted);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].first, "Zobrin.ini を読み込めません。");
  EXPECT_FALSE(sink.shown[0].second.empty());
}

}  // namespace
}  // namespace survey
