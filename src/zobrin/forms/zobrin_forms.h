// Zobrin's settings windows as form tables: the settings dialog
// frmZobrin_Initialize, the layer dialog frmZobrin_LayerIni and the folder chooser
// frmZobrin_FolderSelect.
#ifndef SURVEY_ZOBRIN_FORMS_ZOBRIN_FORMS_H_
#define SURVEY_ZOBRIN_FORMS_ZOBRIN_FORMS_H_

#include "common/forms/form.h"

namespace survey {

// Control arrays of the settings dialog: txtPathName_0..1 (JW-CAD, P_UtilW) with
// cmdPathFolderCf_0..1, optPfoxSw_0..3 (PfoxMode 0..3), txtLayerName_0..15.
inline constexpr int kPathBoxCount = 2;
inline constexpr int kPfoxOptionCount = 4;
// Rows of the layer dialog: txtJW00LayerNo_0..99 and txtJW00LayerName_0..99.
inline constexpr int kLineTypeRows = 100;

const Form& ZobrinSettingsForm();
const Form& ZobrinLayerForm();
const Form& ZobrinFolderForm();

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_ZOBRIN_FORMS_H_
