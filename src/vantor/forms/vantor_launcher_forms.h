// Vantor's launcher (frmVantor_Credit, Meridol), its file chooser
// (frmVantor_FileSelect) and the preview beside it (frmVantor_Preview) as form tables,
// and what the launcher flow needs to know of them.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_LAUNCHER_FORMS_H_
#define SURVEY_VANTOR_FORMS_VANTOR_LAUNCHER_FORMS_H_

#include "common/forms/form.h"
#include "common/forms/launcher_config.h"

namespace survey {

const Form& VantorLauncherForm();
const Form& VantorChooserForm();
const Form& VantorPreviewForm();

// Vantor's launcher and chooser: the tables above, the files the chooser lists and a
// drop takes (Vantor's input kinds), and Vantor.ini as the file named when it cannot be
// written.
LauncherConfig VantorLauncherConfig();

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_LAUNCHER_FORMS_H_
