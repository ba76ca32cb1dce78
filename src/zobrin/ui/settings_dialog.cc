// The settings dialog frmZobrin_Initialize.
#include "zobrin/ui/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/controls.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "zobrin/settings_editor.h"
#include "zobrin/ui/window_layout.h"

namespace survey {
namespace {

// Client area, twips.
constexpr int kClientWidth = 6375;
constexpr int kClientHeight = 6675;

// Fonts: 9 pt for most text; 9.75 pt for the option buttons, the bottom buttons and
// the captions of two frames.
constexpr double kSmall = 9;
constexpr double kLarge = 9.75;

// Rows inside a frame start below its caption and keep clear of its bottom edge.
constexpr int kFirstRowTop = 240;
constexpr int kRowHeight = 255;
constexpr int kBoxHeight = 270;

// Tops of `count` rows of kRowHeight spread evenly over a frame `frame_height` high.
int RowTop(int index, int count, int frame_height) {
  if (count <= 1) return kFirstRowTop;
  const int last_top = frame_height - 90 - kRowHeight;
  return kFirstRowTop + (last_top - kFirstRowTop) * index / (count - 1);
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

CaptionFrame* MakeFrame(QWidget* parent, const char* name, const QString& caption,
                        double point_size, int left, int top, int width, int height) {
  auto* frame = new CaptionFrame(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFont(GothicFont(point_size, /*bold=*/true));
  PlaceInTwips(frame, left, top, width, height);
  return frame;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, Qt::Alignment alignment) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(GothicFont(kSmall));
  box->setAlignment(alignment | Qt::AlignVCenter);
  box->setTextMargins(0, 0, 0, 0);
  SetBaseColour(box, LightYellow());
  return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, bool bold) {
  return MakeBoxedLabel(parent, name, caption, GothicFont(kSmall, bold), LightBlue());
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        double point_size) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFont(GothicFont(point_size, /*bold=*/true));
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(GothicFont(kSmall));
  return box;
}

void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = FromUtf8(text);
  if (box->text() != shown) box->setText(shown);
}

void SetTicked(QCheckBox* box, bool ticked) {
  if (box->isChecked() != ticked) box->setChecked(ticked);
}

}  // namespace

frmZobrin_Initialize::frmZobrin_Initialize(SettingsEditor* editor, QWidget* parent)
    : QWidget(parent, SettingsWindowFlags()), editor_(editor) {
  SetUpApplication();
  setObjectName(QStringLiteral("frmZobrin_Initialize"));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QStringLiteral("Kestrano 環境設定（その１）"));
  setWindowIcon(SvgIcon(QString::fromLatin1(kKestranoIcon)));
  setFont(GothicFont(kSmall));
  FixClientSizeInTwips(this, kClientWidth, kClientHeight);
  Build();
  ShowView();
  MoveFrameInTwips(this, editor_->view().place.left, editor_->view().place.top);
  Connect();
}

void frmZobrin_Initialize::Build() {
  auto* picture = new PictureBox(QString::fromLatin1(kKestranoPicture), this);
  picture->setObjectName(QStringLiteral("Image1"));
  PlaceInTwips(picture, 120, 0, 855, 855);

  // The two folders: label, path box and browse button in each row.
  CaptionFrame* path_frame =
      MakeFrame(this, "fraPathName", QStringLiteral("＜ＪＷ－ＣＡＤ／Ｐ＿ＵｔｉｌＷのフォルダ＞"),
                kSmall, 1080, 0, 5175, 855);
  const std::array<QString, 2> path_captions = {QStringLiteral("JW-CAD"),
                                                QStringLiteral("P_UtilW")};
  for (int i = 0; i < 2; ++i) {
    const int top = 240 + 300 * i;
    QLabel* label = MakeLabel(path_frame, IndexedName(QStringLiteral("lblPathName"), i),
                              path_captions[i], /*bold=*/true);
    PlaceInTwips(label, 120, top, 855, kBoxHeight);
    txt_path_name_[i] =
        MakeTextBox(path_frame, IndexedName(QStringLiteral("txtPathName"), i), Qt::AlignLeft);
    PlaceInTwips(txt_path_name_[i], 1020, top, 3135, kBoxHeight);
    cmd_path_folder_cf_[i] =
        MakeButton(path_frame, IndexedName(QStringLiteral("cmdPathFolderCf"), i),
                   QStringLiteral("参 照"), kSmall);
    PlaceInTwips(cmd_path_folder_cf_[i], 4215, top, 840, kBoxHeight);
  }

  CaptionFrame* auto_frame = MakeFrame(this, "fraAutoSw", QStringLiteral("＜作業中のメッセージ＞"),
                                       kLarge, 120, 960, 3015, 615);
  chk_auto_sw_ = MakeCheckBox(auto_frame, "chkAutoSw", QStringLiteral("表示しない"));
  PlaceInTwips(chk_auto_sw_, 240, RowTop(0, 1, 615), 2655, kRowHeight);

  CaptionFrame* zahyou_frame =
      MakeFrame(this, "fraZahyouIn", QStringLiteral("＜座標展開＞"), kLarge, 120, 1680, 3015, 1095);
  chk_jitten_sw_ =
      MakeCheckBox(zahyou_frame, "chkJittenSw", QStringLiteral("座標点を実点で展開する"));
  chk_sokuten_name_sw_ =
      MakeCheckBox(zahyou_frame, "chkSokutenNameSw", QStringLiteral("測点名を展開する"));
  chk_zzahyou_sw_ =
      MakeCheckBox(zahyou_frame, "chkZzahyouSw", QStringLiteral("Ｚ座標値を展開する"));
  const std::array<QCheckBox*, 3> zahyou_boxes = {chk_jitten_sw_, chk_sokuten_name_sw_,
                                                  chk_zzahyou_sw_};
  for (int i = 0; i < 3; ++i) {
    PlaceInTwips(zahyou_boxes[i], 240, RowTop(i, 3, 1095), 2655, kRowHeight);
  }

  CaptionFrame* pfox_frame = MakeFrame(this, "fraPfoxSw", QStringLiteral("＜ＰｆＯＸとの連携＞"),
                                       kSmall, 3240, 960, 3015, 1815);
  const std::array<QString, kPfoxOptionCount> option_captions = {
      QStringLiteral("単独使用・結線なし"), QStringLiteral("単独使用・結線あり"),
      QStringLiteral("ＰｆＯＸ連携・結線なし"), QStringLiteral("ＰｆＯＸ連携・結線あり")};
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    auto* option = new QRadioButton(option_captions[i], pfox_frame);
    option->setObjectName(IndexedName(QStringLiteral("optPfoxSw"), i));
    option->setFont(GothicFont(kLarge));
    PlaceInTwips(option, 240, RowTop(i, kPfoxOptionCount, 1815), 2655, kRowHeight);
    opt_pfox_sw_[i] = option;
  }

  CaptionFrame* group_frame = MakeFrame(
      this, "fraLayerGroupe", QStringLiteral("＜レイヤーグループ＞"), kSmall, 120, 2880, 6135, 615);
  QLabel* group_no_label = MakeLabel(group_frame, QStringLiteral("lblLayerGroupeNo"),
                                     QStringLiteral("グループ番号"), /*bold=*/true);
  PlaceInTwips(group_no_label, 120, kFirstRowTop, 1215, kBoxHeight);
  txt_layer_groupe_no_ =
      MakeTextBox(group_frame, QStringLiteral("txtLayerGroupeNo"), Qt::AlignHCenter);
  PlaceInTwips(txt_layer_groupe_no_, 1395, kFirstRowTop, 1500, kBoxHeight);
  QLabel* group_name_label = MakeLabel(group_frame, QStringLiteral("lblLayerGrpupeName"),
                                       QStringLiteral("グループ名"), /*bold=*/true);
  PlaceInTwips(group_name_label, 3120, kFirstRowTop, 1215, kBoxHeight);
  txt_layer_groupe_name_ =
      MakeTextBox(group_frame, QStringLiteral("txtLayerGroupeName"), Qt::AlignLeft);
  PlaceInTwips(txt_layer_groupe_name_, 4395, kFirstRowTop, 1620, kBoxHeight);

  // The sixteen layer names in two columns of eight under their heads.
  CaptionFrame* names_frame = MakeFrame(this, "fraLayewName", QStringLiteral("＜レイヤー名称＞"),
                                        kSmall, 120, 3600, 6135, 2535);
  constexpr int kNoWidth = 375;
  constexpr int kNameWidth = 2460;
  constexpr int kLayerRowPitch = 240;
  const std::array<int, 2> column_left = {120, 3135};
  for (int column = 0; column < 2; ++column) {
    const int left = column_left[column];
    QLabel* no_head = MakeLabel(names_frame, IndexedName(QStringLiteral("lblLayerNo"), 16 + column),
                                QStringLiteral("No"), /*bold=*/true);
    PlaceInTwips(no_head, left, kFirstRowTop, kNoWidth, kLayerRowPitch);
    QLabel* name_head = MakeLabel(names_frame, IndexedName(QStringLiteral("lblLayerName"), column),
                                  QStringLiteral("レイヤー名"), /*bold=*/true);
    PlaceInTwips(name_head, left + kNoWidth + 45, kFirstRowTop, kNameWidth, kLayerRowPitch);
  }
  for (int i = 0; i < kLayerCount; ++i) {
    const int left = column_left[i / 8];
    const int top = kFirstRowTop + kLayerRowPitch * (1 + i % 8);
    const QString digit = QString::number(i, 16).toUpper();
    QLabel* label =
        MakeLabel(names_frame, IndexedName(QStringLiteral("lblLayerNo"), i), digit, /*bold=*/false);
    PlaceInTwips(label, left, top, kNoWidth, kLayerRowPitch);
    txt_layer_name_[i] =
        MakeTextBox(names_frame, IndexedName(QStringLiteral("txtLayerName"), i), Qt::AlignLeft);
    PlaceInTwips(txt_layer_name_[i], left + kNoWidth + 45, top, kNameWidth, kLayerRowPitch);
  }

  cmd_layer_set_ = MakeButton(this, QStringLiteral("cmdLayerSet"),
                              QStringLiteral("線種と各レイヤーとの対応"), kLarge);
  PlaceInTwips(cmd_layer_set_, 120, 6240, 3255, 375);
  cmd_cancel_ = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("設定の中止"), kLarge);
  PlaceInTwips(cmd_cancel_, 3480, 6240, 1335, 375);
  cmd_save_ = MakeButton(this, QStringLiteral("cmdSave"), QStringLiteral("設定の保存"), kLarge);
  PlaceInTwips(cmd_save_, 4920, 6240, 1335, 375);

  // Tab order: the controls from top to bottom, each frame's controls in turn.
  std::vector<QWidget*> order;
  for (int i = 0; i < 2; ++i) {
    order.push_back(txt_path_name_[i]);
    order.push_back(cmd_path_folder_cf_[i]);
  }
  order.push_back(chk_auto_sw_);
  for (QCheckBox* box : zahyou_boxes) order.push_back(box);
  for (QRadioButton* option : opt_pfox_sw_) order.push_back(option);
  order.push_back(txt_layer_groupe_no_);
  order.push_back(txt_layer_groupe_name_);
  for (QLineEdit* box : txt_layer_name_) order.push_back(box);
  order.push_back(cmd_layer_set_);
  order.push_back(cmd_cancel_);
  order.push_back(cmd_save_);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  txt_path_name_[0]->setFocus();
}

void frmZobrin_Initialize::Connect() {
  for (int i = 0; i < 2; ++i) {
    connect(txt_path_name_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      editor_->PathBoxChanged(i, text.toStdString());
      ShowView();
    });
    connect(cmd_path_folder_cf_[i], &QPushButton::clicked, this,
            [this, i] { emit BrowseClicked(i); });
  }
  const std::array<std::pair<QCheckBox*, void (SettingsEditor::*)(bool)>, 4> boxes = {{
      {chk_auto_sw_, &SettingsEditor::MessageBoxTicked},
      {chk_jitten_sw_, &SettingsEditor::RealPointBoxTicked},
      {chk_sokuten_name_sw_, &SettingsEditor::PointNameBoxTicked},
      {chk_zzahyou_sw_, &SettingsEditor::ZValueBoxTicked},
  }};
  for (const auto& box : boxes) {
    // Held in a std::function: a lambda capturing the member pointer itself trips GCC's
    // vptr sanitizer and is not accepted by every compiler.
    const std::function<void(SettingsEditor*, bool)> ticked = box.second;
    connect(box.first, &QCheckBox::clicked, this, [this, ticked](bool checked) {
      ticked(editor_, checked);
      ShowView();
    });
  }
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    connect(opt_pfox_sw_[i], &QRadioButton::clicked, this, [this, i] {
      editor_->PfoxOptionChosen(i);
      ShowView();
    });
  }
  connect(txt_layer_groupe_no_, &QLineEdit::textEdited, this, [this](const QString& text) {
    editor_->LayerGroupNoChanged(text.toStdString());
    ShowView();
  });
  connect(txt_layer_groupe_name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    editor_->LayerGroupNameChanged(text.toStdString());
    ShowView();
  });
  for (int i = 0; i < kLayerCount; ++i) {
    connect(txt_layer_name_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      editor_->LayerNameChanged(i, text.toStdString());
      ShowView();
    });
  }
  connect(cmd_layer_set_, &QPushButton::clicked, this, &frmZobrin_Initialize::LayerSetClicked);
  connect(cmd_save_, &QPushButton::clicked, this, &frmZobrin_Initialize::OnSave);
  connect(cmd_cancel_, &QPushButton::clicked, this, &frmZobrin_Initialize::OnCancel);
}

void frmZobrin_Initialize::ShowView() {
  const SettingsDialogView& view = editor_->view();
  for (int i = 0; i < 2; ++i) SetText(txt_path_name_[i], view.path_names[i]);
  SetTicked(chk_auto_sw_, view.auto_sw);
  SetTicked(chk_jitten_sw_, view.jitten_sw);
  SetTicked(chk_sokuten_name_sw_, view.sokuten_name_sw);
  SetTicked(chk_zzahyou_sw_, view.zzahyou_sw);
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    QRadioButton* option = opt_pfox_sw_[i];
    const bool chosen = i == view.pfox_option;
    if (option->isChecked() == chosen) continue;
    // With none chosen, the exclusive group must let go of the one that was.
    option->setAutoExclusive(chosen);
    option->setChecked(chosen);
    option->setAutoExclusive(true);
  }
  SetText(txt_layer_groupe_no_, view.layer_groupe_no);
  SetText(txt_layer_groupe_name_, view.layer_groupe_name);
  for (int i = 0; i < kLayerCount; ++i) SetText(txt_layer_name_[i], view.layer_names[i]);
}

void frmZobrin_Initialize::OnSave() {
  const TwipsPoint place = FrameTopLeftInTwips(this);
  // A failure is shown by the editor (when messages are on) and keeps the dialog open.
  (void)editor_->Save(place.left, place.top);
  if (!editor_->is_open()) emit Finished();
}

void frmZobrin_Initialize::OnCancel() {
  const TwipsPoint place = FrameTopLeftInTwips(this);
  // Cancel always closes; a Zobrin.ini that cannot be read or written is reported by
  // the editor on its error stream.
  (void)editor_->Cancel(place.left, place.top);
  emit Finished();
}

void frmZobrin_Initialize::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
