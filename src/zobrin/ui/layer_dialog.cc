// The layer dialog frmZobrin_LayerIni.
#include "zobrin/ui/layer_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui/controls.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "zobrin/settings_editor.h"
#include "zobrin/ui/window_layout.h"

namespace survey {
namespace {

// Client area, twips: wide and high enough for the three columns and cmdBack.
constexpr int kClientWidth = 9990;
constexpr int kClientHeight = 8580;

// Rows follow each other every 240 twips; sizes of the three controls of a row.
constexpr int kRowPitch = 240;
constexpr int kLabelWidth = 495;
constexpr int kLabelHeight = 255;
constexpr int kNumberWidth = 495;
constexpr int kNumberHeight = 270;
constexpr int kNameWidth = 2295;
constexpr int kNameHeight = 270;

// A column of rows: the x of its label, number box and name box, and the top of the
// first row.
struct Column {
  int label_left;
  int number_left;
  int name_left;
  int top;
};
constexpr Column kHeadColumn = {120, 600, 1080, 0};      // 実点, 点名, Ｚ値
constexpr Column kFirstColumn = {120, 600, 1080, 720};   // line types 00..31
constexpr Column kSecondColumn = {3360, 3840, 4320, 0};  // 32..65
constexpr Column kThirdColumn = {6600, 7080, 7560, 0};   // 66..99

// The column of line type `i` and its row within that column.
std::pair<Column, int> LineTypeCell(int i) {
  if (i < 32) return {kFirstColumn, i};
  if (i < 66) return {kSecondColumn, i - 32};
  return {kThirdColumn, i - 66};
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(GothicFont(9));
  box->setAlignment(Qt::AlignCenter);
  box->setTextMargins(0, 0, 0, 0);
  SetBaseColour(box, LightYellow());
  return box;
}

QLineEdit* MakeNameBox(QWidget* parent, const QString& name, Qt::Alignment alignment) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(GothicFont(9));
  box->setAlignment(alignment | Qt::AlignVCenter);
  box->setTextMargins(0, 0, 0, 0);
  SetBaseColour(box, parent->palette().color(QPalette::Button));
  return box;
}

void PlaceRow(const Column& column, int row, QWidget* label, QWidget* number, QWidget* name) {
  const int top = column.top + kRowPitch * row;
  PlaceInTwips(label, column.label_left, top, kLabelWidth, kLabelHeight);
  PlaceInTwips(number, column.number_left, top, kNumberWidth, kNumberHeight);
  PlaceInTwips(name, column.name_left, top, kNameWidth, kNameHeight);
}

void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = FromUtf8(text);
  if (box->text() != shown) box->setText(shown);
}

}  // namespace

frmZobrin_LayerIni::frmZobrin_LayerIni(SettingsEditor* editor, QWidget* parent)
    : QWidget(parent, SettingsWindowFlags()), editor_(editor) {
  SetUpApplication();
  setObjectName(QStringLiteral("frmZobrin_LayerIni"));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QStringLiteral("Kestrano 環境設定（その２）  ＜線種と各レイヤーとの対応＞"));
  setWindowIcon(SvgIcon(QString::fromLatin1(kKestranoIcon)));
  setFont(GothicFont(9));
  FixClientSizeInTwips(this, kClientWidth, kClientHeight);
  Build();
  ShowLoadedView();
  Connect();
}

void frmZobrin_LayerIni::Build() {
  const QFont font = GothicFont(9);
  // The three rows of P_UtilW's layers: white on blue heads.
  struct HeadRow {
    const char* label_name;
    const char* caption;
    const char* number_name;
    const char* name_name;
    QLineEdit** number;
    QLineEdit** name;
  };
  const std::array<HeadRow, 3> heads = {{
      {"lblTenLayer", "実点", "txtTenLayerNo", "txtTenLayerName", &txt_ten_layer_no_,
       &txt_ten_layer_name_},
      {"lblTenmeiLayer", "点名", "txtTenmeiLayerNo", "txtTenmeiLayerName", &txt_tenmei_layer_no_,
       &txt_tenmei_layer_name_},
      {"lblZdataLayer", "Ｚ値", "txtZdataLayerNo", "txtZdataLayerName", &txt_zdata_layer_no_,
       &txt_zdata_layer_name_},
  }};
  for (int row = 0; row < 3; ++row) {
    const HeadRow& head = heads[row];
    QLabel* label = MakeBoxedLabel(this, QString::fromLatin1(head.label_name),
                                   QString::fromUtf8(head.caption), font, QColor(0, 0, 255));
    SetTextColour(label, Qt::white);
    *head.number = MakeNumberBox(this, QString::fromLatin1(head.number_name));
    *head.name = MakeNameBox(this, QString::fromLatin1(head.name_name), Qt::AlignHCenter);
    PlaceRow(kHeadColumn, row, label, *head.number, *head.name);
  }

  for (int i = 0; i < kLineTypeRows; ++i) {
    QLabel* label =
        MakeBoxedLabel(this, IndexedName(QStringLiteral("lblQuon00LayerNo"), i),
                       QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), font, LightBlue());
    txt_jw00_layer_no_[i] = MakeNumberBox(this, IndexedName(QStringLiteral("txtJW00LayerNo"), i));
    txt_jw00_layer_name_[i] =
        MakeNameBox(this, IndexedName(QStringLiteral("txtJW00LayerName"), i), Qt::AlignLeft);
    const auto [column, row] = LineTypeCell(i);
    PlaceRow(column, row, label, txt_jw00_layer_no_[i], txt_jw00_layer_name_[i]);
  }

  cmd_back_ = new QPushButton(QStringLiteral("戻　　　　る"), this);
  cmd_back_->setObjectName(QStringLiteral("cmdBack"));
  cmd_back_->setFont(GothicFont(9.75, /*bold=*/true));
  cmd_back_->setAutoDefault(false);
  PlaceInTwips(cmd_back_, 6720, 8220, 3135, 315);

  // Focus starts on cmdBack; then the names and numbers of the three heads from the
  // bottom up, then the line types from 99 down to 00, each name before its number.
  std::vector<QWidget*> order = {cmd_back_,           txt_zdata_layer_name_, txt_tenmei_layer_name_,
                                 txt_ten_layer_name_, txt_zdata_layer_no_,   txt_tenmei_layer_no_,
                                 txt_ten_layer_no_};
  for (int i = kLineTypeRows - 1; i >= 0; --i) {
    order.push_back(txt_jw00_layer_name_[i]);
    order.push_back(txt_jw00_layer_no_[i]);
  }
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  cmd_back_->setFocus();
}

void frmZobrin_LayerIni::ShowLoadedView() {
  const LayerDialogView& view = editor_->layer_view();
  SetText(txt_ten_layer_no_, view.ten_layer_no);
  SetText(txt_ten_layer_name_, view.ten_layer_name);
  SetText(txt_tenmei_layer_no_, view.tenmei_layer_no);
  SetText(txt_tenmei_layer_name_, view.tenmei_layer_name);
  SetText(txt_zdata_layer_no_, view.zdata_layer_no);
  SetText(txt_zdata_layer_name_, view.zdata_layer_name);
  for (int i = 0; i < kLineTypeRows; ++i) {
    SetText(txt_jw00_layer_no_[i], view.jw00_layer_no[i]);
    SetText(txt_jw00_layer_name_[i], view.jw00_layer_name[i]);
    // Long names show from their beginning.
    txt_jw00_layer_name_[i]->setCursorPosition(0);
  }
  MoveFrameInTwips(this, view.place.left, view.place.top);
}

void frmZobrin_LayerIni::Connect() {
  using Forward = std::function<std::optional<std::string>(std::string_view)>;
  // Each number box stores its text and shows the looked-up name beside it.
  auto wire = [this](QLineEdit* number, QLineEdit* name, Forward forward) {
    connect(number, &QLineEdit::textEdited, this,
            [name, forward = std::move(forward)](const QString& text) {
              if (const std::optional<std::string> shown = forward(text.toStdString())) {
                SetText(name, *shown);
                name->setCursorPosition(0);
              }
            });
  };
  wire(txt_ten_layer_no_, txt_ten_layer_name_,
       [this](std::string_view text) { return editor_->PointLayerNoChanged(text); });
  wire(txt_tenmei_layer_no_, txt_tenmei_layer_name_,
       [this](std::string_view text) { return editor_->PointNameLayerNoChanged(text); });
  wire(txt_zdata_layer_no_, txt_zdata_layer_name_,
       [this](std::string_view text) { return editor_->ZValueLayerNoChanged(text); });
  for (int i = 0; i < kLineTypeRows; ++i) {
    wire(txt_jw00_layer_no_[i], txt_jw00_layer_name_[i],
         [this, i](std::string_view text) { return editor_->LineTypeLayerChanged(i, text); });
  }
  connect(cmd_back_, &QPushButton::clicked, this, [this] {
    const TwipsPoint place = FrameTopLeftInTwips(this);
    emit BackClicked(editor_->LayerDialogBack(place.left, place.top));
  });
}

void frmZobrin_LayerIni::closeEvent(QCloseEvent* event) {
  event->accept();
  editor_->LayerDialogClosed();
  emit ClosedByUser();
}

}  // namespace survey
