// Zobrin's launcher, file chooser and preview tables.
#include "zobrin/forms/zobrin_launcher_forms.h"

#include <string>

#include "common/forms/launcher_forms.h"
#include "zobrin/zobrin_run.h"
#include "zobrin/zobrin_settings.h"

namespace survey {

const Form& ZobrinLauncherForm() {
  // The function-local static builds the table once, on the first call, and hands back the same
  // object after that. The pointers stored in LauncherConfig below therefore stay valid for the
  // rest of the run.
  static const Form form = LauncherForm(
      {"frmZobrin_Credit", "Kestrano", 3840, "Image1", "kestrano", "", 270, "kestrano_icon"});
  return form;
}

const Form& ZobrinChooserForm() {
  static const Form form = ChooserForm("frmZobrin_FileSelect", "kestrano_icon");
  return form;
}

const Form& ZobrinPreviewForm() {
  static const Form form = PreviewForm("frmZobrin_Preview", "kestrano_icon");
  return form;
}

// Each call returns a fresh config whose form pointers all point at the same three static tables.
LauncherConfig ZobrinLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &ZobrinLauncherForm();
  config.chooser_form = &ZobrinChooserForm();
  // The display name is the launcher form's caption, so it changes with whatever caption
  // LauncherForm builds.
  config.display_name = config.launcher_form->caption;
  // The string_view constants are copied, so the config owns its texts.
  config.file_pattern = std::string(kZobrinChooserPattern);
  config.settings_file = std::string(kZobrinSettingsFile);
  config.preview_form = &ZobrinPreviewForm();
  config.drop_extensions = kZobrinDropExtensions;
  config.drop_refusal = std::string(kZobrinDropRefusal);
  return config;
}

}  // namespace survey
