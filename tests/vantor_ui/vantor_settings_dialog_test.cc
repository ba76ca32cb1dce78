// Vantor's settings dialog and its place among Vantor's windows, driven by control name.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

namespace survey {
namespace {

using testing::Child;
using testing::Click;
using testing::RecordingSink;
using testing::TempDir;
using testing::TwipsRect;

VantorSettings SampleSettings() {
  VantorSettings settings;
  settings.message_switch = "0";
  settings.delete_switch = "1";
  settings.naming_mode = "1";
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {1500, 900, 3000, 2400};
  return settings;
}

class VantorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override {
    windows_.reset();
    testing::DeleteClosedWindows();
  }

  // Vantor's windows over `settings_`, writing `settings_path`, with the dialog open.
  void Open(std::string settings_path = "") {
    windows_.reset();
    if (settings_path.empty()) settings_path = temp_.File("Vantor.ini");
    settings_path_ = settings_path;
    windows_ = std::make_unique<VantorWindows>(&settings_, settings_path, &sink_,
                                               [this](const std::string& path) {
                                                 converted_.push_back(path);
                                                 columns_at_conversion_ = settings_.source_columns;
                                                 return 0;
                                               });
    windows_->ShowLauncher();
    Click(Child<QPushButton>(windows_->flow().launcher(), QStringLiteral("cmdSeting")));
  }

  QWidget* dialog() const { return windows_->settings_dialog(); }
  template <typename T = QWidget>
  T* Control(const QString& name) const {
    return Child<T>(dialog(), name);
  }
  QLineEdit* ColumnBox(int i) const {
    return Control<QLineEdit>(IndexedName(QStringLiteral("txtOrgDataColumn"), i));
  }
  QRadioButton* Option(int i) const {
    return Control<QRadioButton>(IndexedName(QStringLiteral("optMenuSw"), i));
  }
  // Replaces the text of `box` as the user does: select all, type.
  static void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Delete);
    } else {
      testing::TypeText(box, text);
    }
  }
  std::string FileBytes() const { return testing::ReadBytes(settings_path_); }

  TempDir temp_;
  VantorSettings settings_ = SampleSettings();
  std::string settings_path_;
  RecordingSink sink_;
  std::vector<std::string> converted_;
  std::array<std::string, 6> columns_at_conversion_;
  std::unique_ptr<VantorWindows> windows_;
};

TEST_F(VantorDialogTest, LauncherSettingsButtonOpensTheDialogInPlace) {
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(windows_->flow().launcher(), nullptr);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->objectName(), QStringLiteral("frmVantor_Initialize"));
  EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Meridol 環境設定"));
  EXPECT_EQ(dialog()->size(), TwipsRect(0, 0, 7485, 5145).size());
  EXPECT_EQ(dialog()->minimumSize(), dialog()->maximumSize());
  EXPECT_FALSE(dialog()->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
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
    SCOPED_TRACE(expected.name);
    QWidget* control = Control(QString::fromLatin1(expected.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), expected.rect);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
    const QString caption = QString::fromUtf8(expected.caption);
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      EXPECT_EQ(frame->title(), caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), caption);
    }
  }
  EXPECT_TRUE(Control<PictureBox>(QStringLiteral("imgVantor"))->HasPicture());
  for (int i = 0; i < 6; ++i) {
    auto* label = Control<QLabel>(IndexedName(QStringLiteral("lblPfoxkoumoku"), 2 + 2 * i));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(ColumnBox(i)->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(ColumnBox(i)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
  auto* extension = Control<QLineEdit>(QStringLiteral("txtCsvExtension"));
  EXPECT_EQ(extension->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(extension->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(VantorDialogTest, LoadShowsEveryValue) {
  EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkAutoSw"))->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkDeleteSw"))->isChecked());
  EXPECT_FALSE(Option(0)->isChecked());
  EXPECT_TRUE(Option(1)->isChecked());
  EXPECT_FALSE(Option(2)->isChecked());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ColumnBox(i)->text(), QString::number(i + 1));
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txtCsvExtension"))->text(), ".csv");
  // Loading changes nothing.
  EXPECT_EQ(settings_, SampleSettings());
}

TEST_F(VantorDialogTest, SwitchesShowOneAsTickedAndKeepOddValuesUntilClicked) {
  struct Case {
    const char* value;
    bool ticked;
  };
  for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", false}, Case{"", false}}) {
    SCOPED_TRACE(c.value);
    settings_.message_switch = c.value;
    settings_.delete_switch = c.value;
    Open();
    auto* messages = Control<QCheckBox>(QStringLiteral("chkAutoSw"));
    auto* deletes = Control<QCheckBox>(QStringLiteral("chkDeleteSw"));
    EXPECT_EQ(messages->isChecked(), c.ticked);
    EXPECT_EQ(deletes->isChecked(), c.ticked);
    EXPECT_EQ(settings_.message_switch, c.value);
    Click(messages);
    EXPECT_EQ(settings_.message_switch, c.ticked ? "0" : "1");
    Click(messages);
    EXPECT_EQ(settings_.message_switch, c.ticked ? "1" : "0");
    Click(deletes);
    EXPECT_EQ(settings_.delete_switch, c.ticked ? "0" : "1");
  }
}

TEST_F(VantorDialogTest, NamingOptionsFollowNamingMode) {
  struct Case {
    const char* mode;
    int selected;  // -1: none
  };
  const Case cases[] = {{"0", 0},  {"1", 1},   {"2", 2},    {" 2 ", 2},
                        {"7", -1}, {"-1", -1}, {"abc", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    settings_.naming_mode = c.mode;
    Open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Option(i)->isChecked(), i == c.selected) << i;
    EXPECT_EQ(settings_.naming_mode, c.mode);
    for (int pick : {2, 0, 1}) {
      Click(Option(pick));
      EXPECT_EQ(settings_.naming_mode, std::to_string(pick));
      EXPECT_TRUE(Option(pick)->isChecked());
    }
  }
}

TEST_F(VantorDialogTest, NamingModeSevenIsSavedBackUnlessAnOptionIsPicked) {
  settings_.naming_mode = "7";
  Open();
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.naming_mode, "7");
}

TEST_F(VantorDialogTest, EveryBoxGoesIntoTheSettingsAsCodePage932) {
  for (int i = 0; i < 6; ++i) {
    for (const QString& typed : {QStringLiteral("12"), QString(), QStringLiteral("32767")}) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " '" << typed.toStdString() << "'");
      TypeInto(ColumnBox(i), typed);
      EXPECT_EQ(settings_.source_columns[i], typed.toStdString());
    }
  }
  auto* extension = Control<QLineEdit>(QStringLiteral("txtCsvExtension"));
  TypeInto(extension, QStringLiteral(".ｔｘｔ"));
  EXPECT_EQ(settings_.csv_extension, ".\x82\x94\x82\x98\x82\x94");
  TypeInto(extension, QStringLiteral(".TXT"));
  EXPECT_EQ(settings_.csv_extension, ".TXT");
}

// The reading part: each control shows its setting and every click or keystroke goes into the
// settings at once; a text that is no number of lines, or a code longer than its field, is
// refused as typed.
TEST_F(VantorDialogTest, TheReadingSettingsShowAndTakeTheirValues) {
  auto* skip = Control<QLineEdit>(QStringLiteral("txtSkipLines"));
  auto* code = Control<QLineEdit>(QStringLiteral("txtDefaultCode"));
  auto* empty_z = Control<QCheckBox>(QStringLiteral("chkEmptyZ"));
  const auto separator = [this](int i) {
    return Control<QRadioButton>(IndexedName(QStringLiteral("optSeparator"), i));
  };
  EXPECT_EQ(skip->text(), "0");
  EXPECT_TRUE(separator(0)->isChecked());
  EXPECT_FALSE(empty_z->isChecked());
  EXPECT_EQ(code->text(), "");

  TypeInto(skip, QStringLiteral("2"));
  EXPECT_EQ(settings_.skip_lines, "2");
  TypeInto(skip, QStringLiteral("x"));
  EXPECT_EQ(skip->text(), "2");
  EXPECT_EQ(settings_.skip_lines, "2");
  Click(separator(1));
  EXPECT_EQ(settings_.separator, "1");
  Click(separator(2));
  EXPECT_EQ(settings_.separator, "2");
  EXPECT_FALSE(separator(1)->isChecked());
  Click(empty_z);
  EXPECT_EQ(settings_.empty_z, "1");
  TypeInto(code, QStringLiteral("０１００杭"));
  EXPECT_EQ(settings_.default_code, "\x82\x4F\x82\x50\x82\x4F\x82\x4F\x8D\x59");
  // Typed a character at a time: the 21st byte does not fit the code field.
  TypeInto(code, QStringLiteral("012345678901234567890"));
  EXPECT_EQ(settings_.default_code, "01234567890123456789");
  EXPECT_EQ(code->text(), "01234567890123456789");
}

// The settings of SIMA files: the boxes show the shipped code and line type and take a code
// that fits its field and a line type of at most two digits, refusing anything else as typed.
TEST_F(VantorDialogTest, TheSimaSettingsShowAndTakeTheirValues) {
  auto* code = Control<QLineEdit>(QStringLiteral("txtSimaPointCode"));
  auto* line_type = Control<QLineEdit>(QStringLiteral("txtSimaLineType"));
  EXPECT_EQ(code->text(), "0100");
  EXPECT_EQ(line_type->text(), "31");
  TypeInto(code, QStringLiteral("0500杭"));
  EXPECT_EQ(settings_.sima_point_code, "0500\x8D\x59");
  TypeInto(code, QStringLiteral("012345678901234567890"));
  EXPECT_EQ(settings_.sima_point_code, "01234567890123456789");
  TypeInto(line_type, QStringLiteral("415"));
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
  EXPECT_EQ(line_type->text(), "41");
  TypeInto(line_type, QStringLiteral("x"));
  EXPECT_EQ(settings_.sima_parcel_line_type, "41");
  EXPECT_EQ(line_type->text(), "41");
}

// A column box takes a column number or nothing, the extension box a period and what a
// file name can hold: anything else is refused as it is typed, as a character code page
// 932 cannot hold is, so a wrong value never reaches Vantor.ini.
TEST_F(VantorDialogTest, TextsThatAreNoColumnOrExtensionAreRefusedAsTyped) {
  struct Case {
    QString typed;     // typed a key at a time over the selected "7"
    std::string kept;  // what the box and the setting hold then
  };
  const Case cases[] = {{QStringLiteral("A"), "7"},  {QStringLiteral("abc"), "7"},
                        {QStringLiteral("0"), "7"},  {QStringLiteral("１０"), "7"},
                        {QStringLiteral(" 3"), "3"}, {QStringLiteral("1.5"), "15"},
                        {QStringLiteral("-2"), "2"}, {QStringLiteral("40000"), "4000"}};
  for (int i = 0; i < 6; ++i) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "box " << i << " '" << c.typed.toStdString() << "'");
      TypeInto(ColumnBox(i), QStringLiteral("7"));
      TypeInto(ColumnBox(i), c.typed);
      EXPECT_EQ(ColumnBox(i)->text().toStdString(), c.kept);
      EXPECT_EQ(settings_.source_columns[i], c.kept);
    }
  }
  // Typed after what the box holds: "7" then "x" leaves "7"; "0" after "7" makes 70.
  QLineEdit* box = ColumnBox(1);
  TypeInto(box, QStringLiteral("7"));
  box->end(false);
  testing::TypeText(box, QStringLiteral("x0"));
  EXPECT_EQ(box->text(), QStringLiteral("70"));
  EXPECT_EQ(settings_.source_columns[1], "70");

  auto* extension = Control<QLineEdit>(QStringLiteral("txtCsvExtension"));
  TypeInto(extension, QStringLiteral(".csv"));
  for (const QString& typed :
       {QStringLiteral("csv"), QStringLiteral(".c/v"), QStringLiteral(".c:v"),
        QStringLiteral(".c*v"), QStringLiteral(".c?v"), QStringLiteral(".c\"v"),
        QStringLiteral(".c<v"), QStringLiteral(".c|v"), QStringLiteral(".c\\v")}) {
    SCOPED_TRACE(typed.toStdString());
    TypeInto(extension, typed);
    // The sign is refused, the characters around it are taken.
    EXPECT_EQ(extension->text(),
              typed.startsWith('.') ? QStringLiteral(".cv") : QStringLiteral(".csv"));
  }
}

// A column number that Vantor.ini holds although it is none is shown as it is, kept
// when not edited, and can be deleted a character at a time.
TEST_F(VantorDialogTest, AColumnFromTheFileThatIsNoNumberCanBeDeleted) {
  settings_.source_columns[1] = "A1";
  Open();
  QLineEdit* box = ColumnBox(1);
  EXPECT_EQ(box->text(), QStringLiteral("A1"));
  box->setFocus();
  box->end(false);
  testing::TypeText(box, QStringLiteral("2"));
  EXPECT_EQ(box->text(), QStringLiteral("A1"));
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(settings_.source_columns[1], "A");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(settings_.source_columns[1], "");
  testing::TypeText(box, QStringLiteral("2"));
  EXPECT_EQ(settings_.source_columns[1], "2");
}

TEST_F(VantorDialogTest, CharactersCodePage932CannotHoldAreNotTaken) {
  TypeInto(ColumnBox(0), QStringLiteral("7"));
  testing::TypeText(ColumnBox(0), QStringLiteral("é€"));
  EXPECT_EQ(ColumnBox(0)->text(), "7");
  EXPECT_EQ(settings_.source_columns[0], "7");
}

TEST_F(VantorDialogTest, UneditedBoxesKeepTheirBytes) {
  // A half-width katakana, a lone lead byte and a byte that is no character.
  settings_.source_columns[2] = "\xB1\x81";
  settings_.csv_extension = ".\xFF";
  Open();
  EXPECT_EQ(ColumnBox(2)->text(), QStringLiteral("ｱ\uFFFD"));
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));
  VantorSettings expected = settings_;
  ASSERT_EQ(FileBytes(), FormatVantorSettings(expected));
  EXPECT_EQ(settings_.source_columns[2], "\xB1\x81");
  EXPECT_EQ(settings_.csv_extension, ".\xFF");

  // A box shown with an unreadable character takes only deletions until it is gone.
  Open();
  QLineEdit* box = ColumnBox(2);
  box->setFocus();
  box->end(false);
  testing::TypeText(box, QStringLiteral("9"));
  EXPECT_EQ(box->text(), QStringLiteral("ｱ\uFFFD"));
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QStringLiteral("ｱ"));
  EXPECT_EQ(settings_.source_columns[2], "\xB1");
}

TEST_F(VantorDialogTest, SaveStoresThePlaceWritesTheFileAndReturnsToTheLauncher) {
  TypeInto(ColumnBox(3), QStringLiteral("9"));
  Click(Option(2));
  testing::MoveToTwips(dialog(), 2400, 1800);
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));

  EXPECT_EQ(settings_.window_positions.settings_left, 2400);
  EXPECT_EQ(settings_.window_positions.settings_top, 1800);
  EXPECT_EQ(FileBytes(), FormatVantorSettings(settings_));
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved, settings_);
  EXPECT_EQ(saved.source_columns[3], "9");
  EXPECT_EQ(saved.naming_mode, "2");
  EXPECT_EQ(dialog(), nullptr);
  ASSERT_NE(windows_->flow().launcher(), nullptr);
  EXPECT_TRUE(windows_->flow().launcher()->isVisible());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(VantorDialogTest, SaveWithoutChangesRewritesTheSameValues) {
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));
  VantorSettings expected = SampleSettings();
  EXPECT_EQ(FileBytes(), FormatVantorSettings(expected));
}

TEST_F(VantorDialogTest, SaveClampsAPlaceBeyondSixteenBits) {
  dialog()->move(TwipsToPixels(-40000), TwipsToPixels(40000));
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));
  EXPECT_EQ(settings_.window_positions.settings_left, -32768);
  EXPECT_EQ(settings_.window_positions.settings_top, 32767);
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.window_positions.settings_left, -32768);
}

TEST_F(VantorDialogTest, SaveThatCannotWriteSaysWhyAndStays) {
  const std::string unwritable = temp_.File("missing/Vantor.ini");
  Open(unwritable);
  Click(Control<QPushButton>(QStringLiteral("cmdSave")));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, unwritable + " を保存できません。");
  EXPECT_FALSE(sink_.messages[0].detail.empty());
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(windows_->flow().launcher(), nullptr);
}

TEST_F(VantorDialogTest, CancelForgetsTheEditsAndWritesNothing) {
  TypeInto(ColumnBox(1), QStringLiteral("8"));
  Click(Control<QCheckBox>(QStringLiteral("chkAutoSw")));
  testing::MoveToTwips(dialog(), 4000, 4000);
  Click(Control<QPushButton>(QStringLiteral("cmdCancel")));

  EXPECT_EQ(dialog(), nullptr);
  ASSERT_NE(windows_->flow().launcher(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(settings_path_));
  EXPECT_EQ(settings_.source_columns[1], "2");
  EXPECT_EQ(settings_.message_switch, "0");
  EXPECT_EQ(settings_.window_positions.settings_left, 1500);
  EXPECT_EQ(settings_.window_positions.settings_top, 900);

  // Reopened, the dialog shows the settings as they were and stands where it was stored.
  Click(Child<QPushButton>(windows_->flow().launcher(), QStringLiteral("cmdSeting")));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(ColumnBox(1)->text(), "2");
  EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkAutoSw"))->isChecked());
  EXPECT_EQ(dialog()->pos(), TwipsRect(1500, 900, 0, 0).topLeft());
  TypeInto(ColumnBox(1), QStringLiteral("9"));
  Click(Control<QPushButton>(QStringLiteral("cmdCancel")));

  // A conversion started from the launcher uses the column as it was, and so does the
  // chooser's write of its place.
  Click(Child<QPushButton>(windows_->flow().launcher(), QStringLiteral("cmdLoadFile")));
  QWidget* chooser = windows_->flow().chooser();
  ASSERT_NE(chooser, nullptr);
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdOK")));
  ASSERT_EQ(converted_.size(), 1u);
  EXPECT_EQ(columns_at_conversion_[1], "2");
  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(settings_path_, &saved).ok());
  EXPECT_EQ(saved.source_columns[1], "2");
  EXPECT_EQ(windows_->flow().exit_code(), 0);
}

TEST_F(VantorDialogTest, ClosingTheDialogEndsTheProgram) {
  dialog()->close();
  EXPECT_EQ(windows_->flow().exit_code(), 0);
  EXPECT_FALSE(std::filesystem::exists(settings_path_));
}

// Vantor's file chooser remembers its place in Vantor.ini.
TEST(VantorWindowsTest, ChooserCancelWritesItsPlaceAndReopensThere) {
  TempDir temp;
  testing::ScopedWorkingDir working(temp.path());
  testing::WriteBytes(temp.path() / "field.csv", "1,2,3\r\n");
  VantorSettings settings = SampleSettings();
  RecordingSink sink;
  std::vector<std::string> converted;
  VantorWindows windows(&settings, temp.File("Vantor.ini"), &sink, [&](const std::string& path) {
    converted.push_back(path);
    return 1;
  });
  windows.ShowLauncher();
  Click(Child<QPushButton>(windows.flow().launcher(), QStringLiteral("cmdLoadFile")));
  QWidget* chooser = windows.flow().chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->pos(), TwipsRect(3000, 2400, 0, 0).topLeft());
  // Every file is listed, from the working directory.
  EXPECT_EQ(Child<FileList>(chooser, QStringLiteral("filFileList"))->Names(),
            (QStringList{"field.csv"}));
  testing::MoveToTwips(chooser, 600, 750);
  Click(Child<QPushButton>(chooser, QStringLiteral("cmdCancel")));

  VantorSettings saved;
  ASSERT_TRUE(LoadVantorSettings(temp.File("Vantor.ini"), &saved).ok());
  EXPECT_EQ(saved.window_positions.chooser_left, 600);
  EXPECT_EQ(saved.window_positions.chooser_top, 750);
  ASSERT_NE(windows.flow().launcher(), nullptr);
  Click(Child<QPushButton>(windows.flow().launcher(), QStringLiteral("cmdLoadFile")));
  chooser = windows.flow().chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->pos(), TwipsRect(600, 750, 0, 0).topLeft());

  testing::DoubleClickItem(Child<FileList>(chooser, QStringLiteral("filFileList")),
                           QStringLiteral("field.csv"));
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(converted[0],
            JoinFolderAndName(NativeFolder(QString::fromStdString(temp.path().string())),
                              QStringLiteral("field.csv"))
                .toStdString());
  EXPECT_EQ(windows.flow().exit_code(), 1);
  testing::DeleteClosedWindows();
}

}  // namespace
}  // namespace survey
