// Zobrin's launcher (frmZobrin_Credit, Kestrano), its file chooser
// (frmZobrin_FileSelect) and the preview beside it (frmZobrin_Preview) as form tables,
// and what the launcher flow needs to know of them.
#ifndef SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_FORMS_H_
#define SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_FORMS_H_

#include "common/forms/form.h"
#include "common/forms/launcher_config.h"

namespace survey {

const Form& ZobrinLauncherForm();
const Form& ZobrinChooserForm();
const Form& ZobrinPreviewForm();

// Zobrin's launcher and chooser: the tables above, the point files the chooser lists
// and a drop takes (kZobrinChooserPattern, kZobrinDropExtensions), and Zobrin.ini as
// the file named when it cannot be written.
LauncherConfig ZobrinLauncherConfig();

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_FORMS_H_
