// The launcher window and the file chooser of both converters as form tables:
// frmZobrin_Credit and frmZobrin_FileSelect (Kestrano), frmVantor_Credit and
// frmVantor_FileSelect (Meridol), and the preview windows that stand beside the
// choosers, frmZobrin_Preview and frmVantor_Preview. The launcher's txtDate shows the
// day the window opens; every other text stands in the tables.
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_

#include "common/forms/form.h"

namespace survey {

const Form& ZobrinLauncherForm();
const Form& VantorLauncherForm();
const Form& ZobrinChooserForm();
const Form& VantorChooserForm();
const Form& ZobrinPreviewForm();
const Form& VantorPreviewForm();

// The space between the chooser's client area and the preview's, in twips: room for
// the two windows' frames, so that the preview stands just right of the chooser.
inline constexpr int kPreviewGapTwips = 240;

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_
