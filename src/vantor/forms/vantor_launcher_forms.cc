// Vantor's launcher, file chooser and preview tables.
#include "vantor/forms/vantor_launcher_forms.h"

#include <string>

#include "common/forms/launcher_forms.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_settings.h"

namespace survey {

const Form& VantorLauncherForm() {
  // Built once; the launcher config below points at these static objects, so they stay valid for
  // the program's life.
  static const Form form = LauncherForm({"frmVantor_Credit", "Meridol", 3915, "imgVantor",
                                         "meridol", "Meridol", 285, "meridol_icon"});
  return form;
}

const Form& VantorChooserForm() {
  static const Form form = ChooserForm("frmVantor_FileSelect", "meridol_icon");
  return form;
}

const Form& VantorPreviewForm() {
  static const Form form = PreviewForm("frmVantor_Preview", "meridol_icon");
  return form;
}

LauncherConfig VantorLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &VantorLauncherForm();
  config.chooser_form = &VantorChooserForm();
  // The launcher's caption doubles as the program's displayed name.
  config.display_name = config.launcher_form->caption;
  config.file_pattern = VantorChooserPattern();
  // Only the default file name: VantorController::MakeLauncherConfig replaces it with the path the
  // settings were loaded from.
  config.settings_file = std::string(kVantorSettingsFile);
  config.preview_form = &VantorPreviewForm();
  config.drop_extensions = VantorDropExtensions();
  config.drop_refusal = VantorDropRefusal();
  return config;
}

}  // namespace survey
