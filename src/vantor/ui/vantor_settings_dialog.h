// Vantor's settings dialog frmVantor_Initialize: shows VantorSettings and forwards
// every click and keystroke to a VantorSettingsEditor.
#ifndef SURVEY_VANTOR_UI_VANTOR_SETTINGS_DIALOG_H_
#define SURVEY_VANTOR_UI_VANTOR_SETTINGS_DIALOG_H_

#include <QWidget>
#include <array>

#include "common/ui/twips.h"
#include "vantor/forms/vantor_settings_editor.h"
#include "vantor/vantor_settings.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QRadioButton;

namespace survey {

// The window keeps the name that Vantor's documents give it.
class frmVantor_Initialize : public QWidget {  // NOLINT(readability-identifier-naming)
  Q_OBJECT

 public:
  // Builds the dialog and loads it from `settings` (which must outlive it): placed at
  // SettingsLeft, SettingsTop, every control showing its value.
  explicit frmVantor_Initialize(VantorSettings* settings, QWidget* parent = nullptr);

  VantorSettingsEditor& editor() { return editor_; }

 signals:
  // cmdSave: the dialog's frame stands at `place`.
  void SaveClicked(WindowPlace place);
  void CancelClicked();  // cmdCancel
  void ClosedByUser();   // the close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();

  VantorSettingsEditor editor_;
  QCheckBox* chk_auto_sw_;
  QCheckBox* chk_delete_sw_;
  std::array<QRadioButton*, kNamingOptionCount> opt_menu_sw_;
  std::array<QLineEdit*, kColumnBoxCount> txt_org_data_column_;
  QLineEdit* txt_csv_extension_;
};

}  // namespace survey

#endif  // SURVEY_VANTOR_UI_VANTOR_SETTINGS_DIALOG_H_
