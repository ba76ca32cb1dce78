// The layer dialog frmZobrin_LayerIni.
#include "zobrin/ui/layer_dialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui/credit_window.h"
#include "common/ui/form_builder.h"
#include "common/ui/twips.h"
#include "zobrin/forms/settings_editor.h"

namespace survey {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

// Sets the text only when it differs, so a box being typed in keeps its caret; setText does not
// emit textEdited, so redrawing never feeds back to the editor.
void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = FromUtf8(text);
  if (box->text() != shown) box->setText(shown);
}

}  // namespace

frmZobrin_LayerIni::frmZobrin_LayerIni(SettingsEditor* editor, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), editor_(editor) {
  // The form's controls must be built before FindControls looks them up by name.
  BuildForm(ZobrinLayerForm(), this);
  FindControls();
  cmd_back_->setFocus();
  // Only the constructor moves the frame to the stored place; the public ShowView leaves the
  // window where it is.
  ShowLoadedView();
  Connect();
}

void frmZobrin_LayerIni::FindControls() {
  txt_ten_layer_no_ = FormControlOf<QLineEdit>(this, "txtTenLayerNo");
  txt_ten_layer_name_ = FormControlOf<QLineEdit>(this, "txtTenLayerName");
  txt_tenmei_layer_no_ = FormControlOf<QLineEdit>(this, "txtTenmeiLayerNo");
  txt_tenmei_layer_name_ = FormControlOf<QLineEdit>(this, "txtTenmeiLayerName");
  txt_zdata_layer_no_ = FormControlOf<QLineEdit>(this, "txtZdataLayerNo");
  txt_zdata_layer_name_ = FormControlOf<QLineEdit>(this, "txtZdataLayerName");
  // Each of the kLineTypeRows rows has a number box and a name box named with its index through
  // ArrayName.
  for (int i = 0; i < kLineTypeRows; ++i) {
    txt_jw00_layer_no_[i] = FormControlOf<QLineEdit>(this, ArrayName("txtJW00LayerNo", i));
    txt_jw00_layer_name_[i] = FormControlOf<QLineEdit>(this, ArrayName("txtJW00LayerName", i));
  }
  cmd_back_ = FormControlOf<QPushButton>(this, "cmdBack");
}

void frmZobrin_LayerIni::ShowLoadedView() {
  ShowView();
  MoveFrameToTwips(this, editor_->layer_view().place);
}

void frmZobrin_LayerIni::ShowView() {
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
}

void frmZobrin_LayerIni::Connect() {
  using Forward = std::function<std::optional<std::string>(std::string_view)>;
  // Each number box stores its text and shows the looked-up name beside it.
  auto wire = [this](QLineEdit* number, QLineEdit* name, Forward forward) {
    // textEdited fires only on the user's edits, and the name box changes only when the editor
    // returns a name; nullopt leaves it as it was.
    connect(number, &QLineEdit::textEdited, this,
            [name, forward = std::move(forward)](const QString& text) {
              if (const std::optional<std::string> shown = forward(text.toStdString())) {
                SetText(name, *shown);
                // Keeps the start of a long layer name in view.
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
  // The frame's place in twips goes to the editor, and its answer tells the listener whether the
  // settings dialog must be loaded anew.
  connect(cmd_back_, &QPushButton::clicked, this, [this] {
    const WindowPlace place = FrameTopLeftTwips(this);
    emit BackClicked(editor_->LayerDialogBack(place.left, place.top));
  });
}

// The editor is closed before ClosedByUser is emitted, so a listener already sees the layer dialog
// closed.
void frmZobrin_LayerIni::closeEvent(QCloseEvent* event) {
  event->accept();
  editor_->LayerDialogClosed();
  emit ClosedByUser();
}

}  // namespace survey
