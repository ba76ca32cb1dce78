// Zobrin's side of the launcher and the file chooser, free of any toolkit: the file
// button's rule, where the chooser opens and how its place is stored (through the
// settings editor, the one writer of Zobrin.ini), and the conversion of the chosen
// file by the same run as a file named on the command line.
#ifndef SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_SIDE_H_
#define SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_SIDE_H_

#include <functional>
#include <string>
#include <string_view>

#include "common/forms/launcher_config.h"
#include "common/messages.h"
#include "common/text_output.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {

// The message of Zobrin's file button in PfOX link mode.
inline constexpr std::string_view kLinkModeMessage =
    "現在PfOX連携モードです。PfOX連携モードではこのボタンは無効です。";

// Zobrin's file button: true (open the chooser) in PfoxMode 0 and 1. In 2 and 3 it
// shows kLinkModeMessage through `sink` when `message_switch` is exactly "0" and
// returns false; any other mode returns false and shows nothing.
bool ZobrinFileButton(int pfox_mode, std::string_view message_switch, MessageSink* sink);

// The launcher and chooser of Zobrin: their forms, and `settings_path` named when it
// cannot be written.
LauncherConfig ZobrinLauncherConfigFor(const std::string& settings_path);

// The program's side of their buttons over the settings that `editor` holds (the
// program's one ZobrinSettings): cmdSeting runs `open_settings` (see LauncherCallbacks),
// a chosen or dropped file converts by RunZobrinConversion, the chooser's preview is
// ZobrinPreview. `editor`, `sink` and `err` must outlive the callbacks.
LauncherCallbacks ZobrinLauncherCallbacks(SettingsEditor* editor, MessageSink* sink,
                                          TextOutput& err, std::function<bool()> open_settings);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_ZOBRIN_LAUNCHER_SIDE_H_
