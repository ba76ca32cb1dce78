// Vantor's settings dialog frmVantor_Initialize.
#include "vantor/ui/vantor_settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/controls.h"
#include "common/ui/cp932_validator.h"
#include "common/ui/credit_window.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"

namespace survey {
namespace {

constexpr int kDialogWidthTwips = 4830;
constexpr int kDialogHeightTwips = 5145;
constexpr double kDialogPointSize = 9.75;

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width, int height) {
  auto* frame = new CaptionFrame(caption, parent);
  frame->setObjectName(name);
  PlaceTwips(frame, left, top, width, height);
  return frame;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  box->setTextMargins(0, 0, 0, 0);
  UseCp932Validator(box);
  SetBaseColour(box, LightYellow());
  return box;
}

}  // namespace

frmVantor_Initialize::frmVantor_Initialize(VantorSettings* settings, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), editor_(settings) {
  SetUpApplication();
  setObjectName(QStringLiteral("frmVantor_Initialize"));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QStringLiteral("Meridol 環境設定"));
  setWindowIcon(SvgIcon(QString::fromLatin1(kMeridolIcon)));
  setFont(GothicFont(kDialogPointSize));
  SetFixedClientSizeTwips(this, kDialogWidthTwips, kDialogHeightTwips);

  QGroupBox* auto_frame = MakeFrame(this, QStringLiteral("fraAutoSw"),
                                    QStringLiteral("＜作業中のメッセージ＞"), 120, 120, 2775, 615);
  chk_auto_sw_ = new QCheckBox(QStringLiteral("表示しない"), auto_frame);
  chk_auto_sw_->setObjectName(QStringLiteral("chkAutoSw"));
  PlaceTwips(chk_auto_sw_, 240, 240, 1455, 255);

  QGroupBox* delete_frame =
      MakeFrame(this, QStringLiteral("fraDeleteSw"), QStringLiteral("＜変換後の対象ファイル＞"),
                120, 840, 2775, 615);
  chk_delete_sw_ = new QCheckBox(QStringLiteral("消去する"), delete_frame);
  chk_delete_sw_->setObjectName(QStringLiteral("chkDeleteSw"));
  PlaceTwips(chk_delete_sw_, 240, 240, 1455, 255);

  auto* picture = new PictureBox(QString::fromLatin1(kMeridolPicture), this);
  picture->setObjectName(QStringLiteral("imgVantor"));
  PlaceTwips(picture, 3120, 120, 1440, 1440);

  QGroupBox* menu_frame =
      MakeFrame(this, QStringLiteral("fraMenuSw"), QStringLiteral("＜変換後のファイル名＞"), 120,
                1560, 4575, 1335);
  const std::array<QString, kNamingOptionCount> option_captions = {
      QStringLiteral("変換対象ファイルと同名 .Xyz"), QStringLiteral("メニューファイル参照 .Xyz"),
      QStringLiteral("ファイルNo＋メニューファイル参照 .Xyz")};
  const std::array<int, kNamingOptionCount> option_tops = {240, 600, 960};
  const std::array<int, kNamingOptionCount> option_widths = {3015, 3015, 4215};
  for (int i = 0; i < kNamingOptionCount; ++i) {
    auto* option = new QRadioButton(option_captions[i], menu_frame);
    option->setObjectName(IndexedName(QStringLiteral("optMenuSw"), i));
    PlaceTwips(option, 240, option_tops[i], option_widths[i], 255);
    opt_menu_sw_[i] = option;
  }

  QGroupBox* column_frame = MakeFrame(this, QStringLiteral("fraPfoxColumn"),
                                      QStringLiteral("＜項目の対応＞"), 120, 3000, 2415, 2055);
  const QFont bold = GothicFont(kDialogPointSize, /*bold=*/true);
  const QString label_base = QStringLiteral("lblPfoxkoumoku");
  auto* heading_fields = new QLabel(QStringLiteral("ＰｆＯＸ"), column_frame);
  heading_fields->setObjectName(IndexedName(label_base, 0));
  heading_fields->setFont(bold);
  heading_fields->setAlignment(Qt::AlignCenter);
  PlaceTwips(heading_fields, 120, 240, 1095, 255);
  auto* heading_columns = new QLabel(QStringLiteral("対象順位"), column_frame);
  heading_columns->setObjectName(IndexedName(label_base, 1));
  heading_columns->setFont(bold);
  heading_columns->setAlignment(Qt::AlignCenter);
  PlaceTwips(heading_columns, 1200, 240, 1095, 255);
  const std::array<QString, kColumnBoxCount> field_names = {
      QStringLiteral("点　名"), QStringLiteral("Ｘ　値"), QStringLiteral("Ｙ　値"),
      QStringLiteral("Ｚ　値"), QStringLiteral("点　種"), QStringLiteral("備　考")};
  for (int i = 0; i < kColumnBoxCount; ++i) {
    const int top = 480 + 240 * i;
    QLabel* label = MakeBoxedLabel(column_frame, IndexedName(label_base, 2 + 2 * i), field_names[i],
                                   bold, LightBlue());
    PlaceTwips(label, 120, top, 1095, 255);
    QLineEdit* box = MakeTextBox(column_frame, IndexedName(QStringLiteral("txtOrgDataColumn"), i));
    PlaceTwips(box, 1200, top, 1095, 270);
    txt_org_data_column_[i] = box;
  }

  QGroupBox* reverse_frame = MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("＜逆変換＞"),
                                       2640, 3000, 2055, 855);
  auto* extension_title = new QLabel(QStringLiteral("拡張子(．付)"), reverse_frame);
  extension_title->setObjectName(QStringLiteral("lblTitle"));
  PlaceTwips(extension_title, 120, 240, 1335, 255);
  txt_csv_extension_ = MakeTextBox(reverse_frame, QStringLiteral("txtCsvExtension"));
  PlaceTwips(txt_csv_extension_, 360, 480, 1335, 285);

  auto* cancel = new QPushButton(QStringLiteral("設 定 の 中 止"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAutoDefault(false);
  PlaceTwips(cancel, 2640, 3960, 2055, 495);
  auto* save = new QPushButton(QStringLiteral("設 定 の 保 存"), this);
  save->setObjectName(QStringLiteral("cmdSave"));
  save->setAutoDefault(false);
  PlaceTwips(save, 2640, 4560, 2055, 495);

  Load();

  // From here on every click and keystroke goes into the settings at once.
  connect(chk_auto_sw_, &QCheckBox::clicked, this,
          [this](bool ticked) { editor_.MessageBoxClicked(ticked); });
  connect(chk_delete_sw_, &QCheckBox::clicked, this,
          [this](bool ticked) { editor_.DeleteBoxClicked(ticked); });
  for (int i = 0; i < kNamingOptionCount; ++i) {
    connect(opt_menu_sw_[i], &QRadioButton::clicked, this,
            [this, i] { editor_.NamingOptionClicked(i); });
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    connect(txt_org_data_column_[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { (void)editor_.ColumnEdited(i, text.toStdString()); });
  }
  connect(txt_csv_extension_, &QLineEdit::textEdited, this,
          [this](const QString& text) { (void)editor_.CsvExtensionEdited(text.toStdString()); });
  connect(save, &QPushButton::clicked, this, [this] { emit SaveClicked(FrameTopLeftTwips(this)); });
  connect(cancel, &QPushButton::clicked, this, &frmVantor_Initialize::CancelClicked);
}

void frmVantor_Initialize::Load() {
  const VantorSettings& settings = editor_.settings();
  MoveFrameToTwips(this, FramePlace{settings.window_positions.settings_left,
                                    settings.window_positions.settings_top});
  chk_auto_sw_->setChecked(editor_.MessageBoxTicked());
  chk_delete_sw_->setChecked(editor_.DeleteBoxTicked());
  if (const std::optional<int> option = editor_.NamingOption()) {
    opt_menu_sw_[*option]->setChecked(true);
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    SetCp932BoxText(txt_org_data_column_[i], QString::fromStdString(editor_.ColumnText(i)));
  }
  SetCp932BoxText(txt_csv_extension_, QString::fromStdString(editor_.CsvExtensionText()));
}

void frmVantor_Initialize::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
