// The layer dialog frmZobrin_LayerIni: the layer digit of the real points, the point
// names, the Z values and each line type 00..99, each beside the name of its layer.
// It shows what the settings editor returns and forwards every edit to it.
#ifndef SURVEY_ZOBRIN_UI_LAYER_DIALOG_H_
#define SURVEY_ZOBRIN_UI_LAYER_DIALOG_H_

#include <QWidget>
#include <array>

#include "zobrin/forms/zobrin_forms.h"

class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace survey {

class SettingsEditor;

class frmZobrin_LayerIni : public QWidget {
  Q_OBJECT

 public:
  // Builds the window for `editor`, whose layer dialog has just been opened
  // (LayerDialogOpened): placed at layer_view().place and showing layer_view().
  // `editor` must outlive the window.
  explicit frmZobrin_LayerIni(SettingsEditor* editor, QWidget* parent = nullptr);

  // Shows the texts of layer_view() again (the window stays where it is).
  void ShowView();

 signals:
  // cmdBack was clicked and the editor has closed the layer dialog; `reopen_settings`
  // is true when the settings dialog is closed and must be loaded anew, false when it
  // only comes to the front.
  void BackClicked(bool reopen_settings);
  // The window's close box; the editor has closed the layer dialog.
  void ClosedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Looks up the controls that the window wires by their names.
  void FindControls();
  void ShowLoadedView();
  void Connect();

  SettingsEditor* editor_;
  QLineEdit* txt_ten_layer_no_ = nullptr;
  QLineEdit* txt_ten_layer_name_ = nullptr;
  QLineEdit* txt_tenmei_layer_no_ = nullptr;
  QLineEdit* txt_tenmei_layer_name_ = nullptr;
  QLineEdit* txt_zdata_layer_no_ = nullptr;
  QLineEdit* txt_zdata_layer_name_ = nullptr;
  std::array<QLineEdit*, kLineTypeRows> txt_jw00_layer_no_{};
  std::array<QLineEdit*, kLineTypeRows> txt_jw00_layer_name_{};
  QPushButton* cmd_back_ = nullptr;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_LAYER_DIALOG_H_
