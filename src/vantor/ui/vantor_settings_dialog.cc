// Vantor's settings dialog frmVantor_Initialize.
#include "vantor/ui/vantor_settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/cp932_validator.h"
#include "common/ui/credit_window.h"
#include "common/ui/form_builder.h"

namespace survey {

// Builds the form, finds each control by its name and gives each text box a validator. It then
// fills every control through Load() and only after that connects the signals. clicked and
// textEdited fire only on user action, so the values Load() sets are not sent back to the editor.
frmVantor_Initialize::frmVantor_Initialize(VantorSettings* settings, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), editor_(settings) {
  BuildForm(VantorSettingsForm(), this);
  chk_auto_sw_ = FormControlOf<QCheckBox>(this, "chkAutoSw");
  chk_delete_sw_ = FormControlOf<QCheckBox>(this, "chkDeleteSw");
  for (int i = 0; i < kNamingOptionCount; ++i) {
    opt_menu_sw_[i] = FormControlOf<QRadioButton>(this, ArrayName("optMenuSw", i));
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    txt_org_data_column_[i] = FormControlOf<QLineEdit>(this, ArrayName("txtOrgDataColumn", i));
    // A column box takes a column number or nothing, refused as typed.
    UseCp932Validator(txt_org_data_column_[i], [this, i](const QString& text) {
      // The box at index i accepts a typed text only when the editor's check for that box passes,
      // so text the editor refuses never reaches the box.
      return editor_.CheckColumnEdit(i, text.toStdString()).ok();
    });
  }
  txt_csv_extension_ = FormControlOf<QLineEdit>(this, "txtCsvExtension");
  UseCp932Validator(txt_csv_extension_, [this](const QString& text) {
    return editor_.CheckCsvExtensionEdit(text.toStdString()).ok();
  });
  auto* save = FormControlOf<QPushButton>(this, "cmdSave");
  auto* cancel = FormControlOf<QPushButton>(this, "cmdCancel");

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
  // The frame's top-left is read in twips when the button is clicked, so the receiver gets where
  // the dialog stands now, not where Load() put it.
  connect(save, &QPushButton::clicked, this, [this] { emit SaveClicked(FrameTopLeftTwips(this)); });
  connect(cancel, &QPushButton::clicked, this, &frmVantor_Initialize::CancelClicked);
}

// Places the frame at SettingsLeft and SettingsTop, then sets each control from the editor's view
// of the settings, not from the raw strings.
void frmVantor_Initialize::Load() {
  const VantorSettings& settings = editor_.settings();
  MoveFrameToTwips(this, WindowPlace{settings.window_positions.settings_left,
                                     settings.window_positions.settings_top});
  chk_auto_sw_->setChecked(editor_.MessageBoxTicked());
  chk_delete_sw_->setChecked(editor_.DeleteBoxTicked());
  // When the editor reports no naming option, every radio button keeps its current state and none
  // is set.
  if (const std::optional<int> option = editor_.NamingOption()) {
    opt_menu_sw_[*option]->setChecked(true);
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    SetCp932BoxText(txt_org_data_column_[i], QString::fromStdString(editor_.ColumnText(i)));
  }
  SetCp932BoxText(txt_csv_extension_, QString::fromStdString(editor_.CsvExtensionText()));
}

// Closing is always allowed; the signal afterwards lets the receiver decide what the close box
// means.
void frmVantor_Initialize::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
