// The two programs' launcher settings and Zobrin's file button rule.
#include "common/ui/launcher_config.h"

#include "common/ui/pictures.h"

namespace survey {

// Fills each field of Zobrin's settings; only this program passes a file pattern ("*.Xyz") to the
// chooser, and its settings go to Zobrin.ini.
LauncherConfig ZobrinLauncherConfig() {
  LauncherConfig config;
  config.launcher_name = "frmZobrin_Credit";
  config.chooser_name = "frmZobrin_FileSelect";
  config.display_name = "Kestrano";
  config.launcher_height_twips = 3840;
  config.contact_box_height_twips = 270;
  config.picture_name = "Image1";
  config.picture_resource = kKestranoPicture;
  config.icon_resource = kKestranoIcon;
  config.file_pattern = "*.Xyz";
  config.settings_file = "Zobrin.ini";
  return config;
}

// Vantor's counterpart: unlike Zobrin it sets a tooltip for the picture and leaves the file
// pattern empty.
LauncherConfig VantorLauncherConfig() {
  LauncherConfig config;
  config.launcher_name = "frmVantor_Credit";
  config.chooser_name = "frmVantor_FileSelect";
  config.display_name = "Meridol";
  config.launcher_height_twips = 3915;
  config.contact_box_height_twips = 285;
  config.picture_name = "imgVantor";
  config.picture_tooltip = "Meridol";
  config.picture_resource = kMeridolPicture;
  config.icon_resource = kMeridolIcon;
  config.file_pattern = "";
  config.settings_file = "Vantor.ini";
  return config;
}

// Modes 0 and 1 allow the file button. Modes 2 and 3 refuse it, and show kLinkModeMessage with an
// empty detail only when message_switch is exactly "0" and a sink is given. Every other mode
// refuses silently. For example, (2, "1", sink) returns false and shows nothing.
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

}  // namespace survey
