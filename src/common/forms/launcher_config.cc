// The two programs' launcher settings and Zobrin's file button rule.
#include "common/forms/launcher_config.h"

#include "common/forms/launcher_forms.h"

namespace survey {

LauncherConfig ZobrinLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &ZobrinLauncherForm();
  config.chooser_form = &ZobrinChooserForm();
  config.display_name = config.launcher_form->caption;
  config.file_pattern = "*.Xyz";
  config.settings_file = "Zobrin.ini";
  config.preview_form = &ZobrinPreviewForm();
  config.drop_extensions = kZobrinDropExtensions;
  config.drop_refusal = kZobrinDropRefusal;
  return config;
}

LauncherConfig VantorLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &VantorLauncherForm();
  config.chooser_form = &VantorChooserForm();
  config.display_name = config.launcher_form->caption;
  config.file_pattern = "";
  config.settings_file = "Vantor.ini";
  config.preview_form = &VantorPreviewForm();
  config.drop_extensions = kVantorDropExtensions;
  config.drop_refusal = kVantorDropRefusal;
  return config;
}

bool ZobrinFileButton(int pfox_mode, std::string_view message_switch, MessageSink* sink) {
  if (pfox_mode == 0 || pfox_mode == 1) return true;
  if ((pfox_mode == 2 || pfox_mode == 3) && message_switch == "0" && sink != nullptr) {
    sink->ShowMessage(kLinkModeMessage, "");
  }
  return false;
}

std::string SettingsNotSavedMessage(std::string_view settings_file) {
  return std::string(settings_file) + " を保存できません。";
}

std::string JapaneseLongDate(int year, int month, int day) {
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

}  // namespace survey
