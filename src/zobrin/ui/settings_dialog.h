// The settings dialog frmZobrin_Initialize: the folders of JW-CAD and P_UtilW, the
// switches, the PfOX link mode, the layer group and its sixteen layer names. It shows
// what the settings editor holds and forwards every edit and click to it.
#ifndef SURVEY_ZOBRIN_UI_SETTINGS_DIALOG_H_
#define SURVEY_ZOBRIN_UI_SETTINGS_DIALOG_H_

#include <QWidget>
#include <array>

#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/outside_files.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace survey {

class SettingsEditor;

class frmZobrin_Initialize : public QWidget {
  Q_OBJECT

 public:
  // Builds the window for `editor`, whose Open() has succeeded: placed at
  // view().place and showing view(). `editor` must outlive the window.
  explicit frmZobrin_Initialize(SettingsEditor* editor, QWidget* parent = nullptr);

  // Brings every control up to the editor's view(), setting only those whose text or
  // state differs (a box being typed in keeps its caret).
  void ShowView();

 signals:
  // cmdPathFolderCf(k) was clicked: the folder chooser is to serve path box k.
  void BrowseClicked(int k);
  // cmdLayerSet was clicked: the layer dialog is to open or come to the front.
  void LayerSetClicked();
  // Save succeeded or Cancel ran: the editor has closed the dialog.
  void Finished();
  // The window's close box.
  void ClosedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Looks up the controls that the window wires by their names.
  void FindControls();
  void Connect();
  void OnSave();
  void OnCancel();

  SettingsEditor* editor_;
  std::array<QLineEdit*, kPathBoxCount> txt_path_name_{};
  std::array<QPushButton*, kPathBoxCount> cmd_path_folder_cf_{};
  QCheckBox* chk_auto_sw_ = nullptr;
  QCheckBox* chk_jitten_sw_ = nullptr;
  QCheckBox* chk_sokuten_name_sw_ = nullptr;
  QCheckBox* chk_zzahyou_sw_ = nullptr;
  std::array<QRadioButton*, kPfoxOptionCount> opt_pfox_sw_{};
  QLineEdit* txt_layer_groupe_no_ = nullptr;
  QLineEdit* txt_layer_groupe_name_ = nullptr;
  std::array<QLineEdit*, kLayerCount> txt_layer_name_{};
  QPushButton* cmd_layer_set_ = nullptr;
  QPushButton* cmd_cancel_ = nullptr;
  QPushButton* cmd_save_ = nullptr;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_SETTINGS_DIALOG_H_
