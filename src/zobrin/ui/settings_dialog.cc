// The settings dialog frmZobrin_Initialize.
#include "zobrin/ui/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/credit_window.h"
#include "common/ui/form_builder.h"
#include "common/ui/twips.h"
#include "zobrin/forms/settings_editor.h"

namespace survey {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }

// Writes only text that differs, so the box being typed in keeps its caret, and because textEdited
// is not emitted by setText the redraw does not re-enter the editor.
void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = FromUtf8(text);
  if (box->text() != shown) box->setText(shown);
}

// setChecked does not emit clicked, so ShowView's ticking never calls the editor again.
void SetTicked(QCheckBox* box, bool ticked) {
  if (box->isChecked() != ticked) box->setChecked(ticked);
}

}  // namespace

// The order is build, look up, focus the first path box, show the view, move to the stored place,
// and only then connect, so nothing set up here reaches the editor.
frmZobrin_Initialize::frmZobrin_Initialize(SettingsEditor* editor, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), editor_(editor) {
  BuildForm(ZobrinSettingsForm(), this);
  FindControls();
  txt_path_name_[0]->setFocus();
  ShowView();
  MoveFrameToTwips(this, editor_->view().place);
  Connect();
}

void frmZobrin_Initialize::FindControls() {
  for (int i = 0; i < kPathBoxCount; ++i) {
    txt_path_name_[i] = FormControlOf<QLineEdit>(this, ArrayName("txtPathName", i));
    cmd_path_folder_cf_[i] = FormControlOf<QPushButton>(this, ArrayName("cmdPathFolderCf", i));
  }
  chk_auto_sw_ = FormControlOf<QCheckBox>(this, "chkAutoSw");
  chk_jitten_sw_ = FormControlOf<QCheckBox>(this, "chkJittenSw");
  chk_sokuten_name_sw_ = FormControlOf<QCheckBox>(this, "chkSokutenNameSw");
  chk_zzahyou_sw_ = FormControlOf<QCheckBox>(this, "chkZzahyouSw");
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    opt_pfox_sw_[i] = FormControlOf<QRadioButton>(this, ArrayName("optPfoxSw", i));
  }
  txt_layer_groupe_no_ = FormControlOf<QLineEdit>(this, "txtLayerGroupeNo");
  txt_layer_groupe_name_ = FormControlOf<QLineEdit>(this, "txtLayerGroupeName");
  for (int i = 0; i < kLayerCount; ++i) {
    txt_layer_name_[i] = FormControlOf<QLineEdit>(this, ArrayName("txtLayerName", i));
  }
  cmd_layer_set_ = FormControlOf<QPushButton>(this, "cmdLayerSet");
  cmd_cancel_ = FormControlOf<QPushButton>(this, "cmdCancel");
  cmd_save_ = FormControlOf<QPushButton>(this, "cmdSave");
}

void frmZobrin_Initialize::Connect() {
  for (int i = 0; i < kPathBoxCount; ++i) {
    // Each edit goes to the editor and the whole view is then redrawn from view(), so whatever the
    // editor keeps from the edit is what shows.
    connect(txt_path_name_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      editor_->PathBoxChanged(i, text.toStdString());
      ShowView();
    });
    // Only emits the box's index k; the folder chooser is opened by whoever listens.
    connect(cmd_path_folder_cf_[i], &QPushButton::clicked, this,
            [this, i] { emit BrowseClicked(i); });
  }
  // Pairs each of the four check boxes with the editor method that takes its new state.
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
    // ticked(editor_, checked) calls the member function on editor_, and clicked fires only on the
    // user's clicks.
    connect(box.first, &QCheckBox::clicked, this, [this, ticked](bool checked) {
      ticked(editor_, checked);
      ShowView();
    });
  }
  // Radio button i reports its own index to the editor, and the view is then redrawn.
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
  // LayerSetClicked is emitted straight from the button; the dialog itself does nothing else on
  // this click.
  connect(cmd_layer_set_, &QPushButton::clicked, this, &frmZobrin_Initialize::LayerSetClicked);
  connect(cmd_save_, &QPushButton::clicked, this, &frmZobrin_Initialize::OnSave);
  connect(cmd_cancel_, &QPushButton::clicked, this, &frmZobrin_Initialize::OnCancel);
}

void frmZobrin_Initialize::ShowView() {
  const SettingsDialogView& view = editor_->view();
  for (int i = 0; i < kPathBoxCount; ++i) SetText(txt_path_name_[i], view.path_names[i]);
  SetTicked(chk_auto_sw_, view.auto_sw);
  SetTicked(chk_jitten_sw_, view.jitten_sw);
  SetTicked(chk_sokuten_name_sw_, view.sokuten_name_sw);
  SetTicked(chk_zzahyou_sw_, view.zzahyou_sw);
  // Buttons already in the wanted state are skipped; when view.pfox_option matches no index, the
  // checked button is made non-exclusive just long enough to uncheck it, and each button ends
  // exclusive again.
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

// Save's result is ignored here, and is_open() decides instead: after a failed save the dialog
// stays open and Finished is not emitted.
void frmZobrin_Initialize::OnSave() {
  const WindowPlace place = FrameTopLeftTwips(this);
  // A failure is shown by the editor (when messages are on) and keeps the dialog open.
  (void)editor_->Save(place.left, place.top);
  if (!editor_->is_open()) emit Finished();
}

void frmZobrin_Initialize::OnCancel() {
  const WindowPlace place = FrameTopLeftTwips(this);
  // Cancel always closes; a Zobrin.ini that cannot be read or written is reported by
  // the editor on its error stream.
  (void)editor_->Cancel(place.left, place.top);
  // Emitted whatever Cancel returned.
  emit Finished();
}

// The editor is not told here; whoever handles ClosedByUser acts on the close box.
void frmZobrin_Initialize::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
