// What the launcher window and the file chooser of the two converters need from
// their program: what differs between Zobrin and Vantor, and what the buttons do.
// No toolkit types: the program fills these from its own settings and run.
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/forms/form.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/window_place.h"

namespace survey {

// What differs between the two programs' launcher and file chooser. Texts are UTF-8.
struct LauncherConfig {
  const Form* launcher_form = nullptr;  // frmZobrin_Credit or frmVantor_Credit
  const Form* chooser_form = nullptr;   // frmZobrin_FileSelect or frmVantor_FileSelect
  std::string display_name;             // AppDisplayName: "Kestrano"
  std::string file_pattern;             // "*.Xyz", or "" for every file
  std::string settings_file;            // "Zobrin.ini": named when it cannot be written
};

LauncherConfig ZobrinLauncherConfig();
LauncherConfig VantorLauncherConfig();

// The program's side of the launcher and the file chooser.
struct LauncherCallbacks {
  // cmdLoadFile was clicked. True: open the file chooser and close the launcher;
  // false: the launcher stays open. Missing: always true.
  std::function<bool()> file_button;
  // cmdSeting was clicked: open the program's settings dialog, which shows the
  // launcher again when it closes. True: it opened, and the launcher closes; false
  // (the settings could not be loaded): the launcher stays. Missing: the button does
  // nothing.
  std::function<bool()> open_settings;
  // Where the file chooser opens (ChooserLeft, ChooserTop).
  std::function<WindowPlace()> chooser_place;
  // The file chooser is closing at `place`: store it as ChooserLeft and ChooserTop and
  // write the settings file. A failure keeps the chooser open.
  std::function<Status(WindowPlace place)> store_chooser_place;
  // Runs the conversion of `source_path` (UTF-8, empty when no file was chosen) and
  // returns the process exit code. The windows close and the program ends afterwards.
  std::function<int(const std::string& source_path)> run_conversion;
  // The launcher has loaded and set AppDisplayName to `display_name`. Optional.
  std::function<void(const std::string& display_name)> launcher_loaded;
};

// The message of Zobrin's file button in PfOX link mode.
inline constexpr std::string_view kLinkModeMessage =
    "現在PfOX連携モードです。PfOX連携モードではこのボタンは無効です。";

// Zobrin's file button: true (open the chooser) in PfoxMode 0 and 1. In 2 and 3 it
// shows kLinkModeMessage through `sink` when `message_switch` is exactly "0" and
// returns false; any other mode returns false and shows nothing.
bool ZobrinFileButton(int pfox_mode, std::string_view message_switch, MessageSink* sink);

// The message shown when `settings_file` could not be written ("Zobrin.ini を保存できません。").
std::string SettingsNotSavedMessage(std::string_view settings_file);

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_
