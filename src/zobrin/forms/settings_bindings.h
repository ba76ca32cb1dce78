// What the settings dialog frmZobrin_Initialize and the layer dialog frmZobrin_LayerIni
// do, written once for both front ends: which control calls which operation of the
// SettingsEditor, how the editor's views fill the controls, and which clicks go to the
// ZobrinSettingsFlow (which window is next).
#ifndef SURVEY_ZOBRIN_FORMS_SETTINGS_BINDINGS_H_
#define SURVEY_ZOBRIN_FORMS_SETTINGS_BINDINGS_H_

#include <memory>

#include "common/forms/form_controls.h"

namespace survey {

class SettingsEditor;
class ZobrinSettingsFlow;

// For a settings dialog the editor has just opened (SettingsEditor::Open): shows
// view(), places the frame at view().place and puts the focus in txtPathName(0).
std::unique_ptr<FormBinding> BindSettingsDialog(FormControls& controls, SettingsEditor* editor,
                                                ZobrinSettingsFlow* flow);

// For a layer dialog the editor has just opened (LayerDialogOpened): shows
// layer_view() at its place with the focus on cmdBack. Each number box stores its text
// and shows the looked-up name beside it.
std::unique_ptr<FormBinding> BindLayerDialog(FormControls& controls, SettingsEditor* editor,
                                             ZobrinSettingsFlow* flow);

// The two dialogs' rows of a host's binder table; the folder chooser, whose lists are
// the toolkit's own, is added by each front end.
FormBinderTable SettingsDialogBinders(SettingsEditor* editor, ZobrinSettingsFlow* flow);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_SETTINGS_BINDINGS_H_
