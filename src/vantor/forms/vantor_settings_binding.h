// What Vantor's settings dialog frmVantor_Initialize does, written once for both front
// ends: each control shows its value of VantorSettings and hands every click and
// keystroke to a VantorSettingsEditor at once; Save, Cancel and the close box go to the
// VantorController, which decides what is written and which window is next.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_BINDING_H_
#define SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_BINDING_H_

#include <memory>

#include "common/forms/form_controls.h"
#include "vantor/forms/vantor_settings_editor.h"

namespace survey {

class VantorController;

class VantorSettingsBinding : public FormBinding {
 public:
  // Loads the dialog from `settings` (which must outlive it): placed at SettingsLeft,
  // SettingsTop, every control showing its value. An edit that the editor refuses
  // (a column box given other than a column number, a character code page 932 lacks)
  // puts the box back as it was, with the system's refusal sound.
  VantorSettingsBinding(FormControls& controls, VantorSettings* settings,
                        VantorController* controller);

  VantorSettingsEditor& editor() { return editor_; }

 private:
  void Load();

  FormControls& controls_;
  VantorSettingsEditor editor_;
};

// The dialog's row of a host's binder table.
FormBinderTable VantorSettingsBinders(VantorSettings* settings, VantorController* controller);

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_BINDING_H_
