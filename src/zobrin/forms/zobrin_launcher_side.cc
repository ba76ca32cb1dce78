// Zobrin's side of the launcher and the file chooser.
#include "zobrin/forms/zobrin_launcher_side.h"

#include <utility>

#include "zobrin/forms/zobrin_preview.h"
#include "zobrin/zobrin_run.h"

namespace survey {

bool ZobrinFileButton(int pfox_mode, std::string_view message_switch, MessageSink* sink) {
  // Standalone modes open the chooser straight away and never look at the switch.
  if (IsStandaloneMode(pfox_mode)) return true;
  // The link-mode box follows the switch as the settings read it (exactly "0").
  ZobrinSettings switches;
  switches.message_switch = std::string(message_switch);
  // The box shows only when three things hold: the mode is a link mode, MessagesOf turns the box
  // on, and a sink is given. A null sink skips the box but still returns false.
  if (IsLinkMode(pfox_mode) && MessagesOf(switches).link_mode_box && sink != nullptr) {
    sink->ShowMessage(kLinkModeMessage, "");
  }
  // Link modes and any unknown mode fall through to here, so the chooser never opens for them.
  return false;
}

LauncherConfig ZobrinLauncherConfigFor(const std::string& settings_path) {
  LauncherConfig config = ZobrinLauncherConfig();
  // Only the settings file differs from ZobrinLauncherConfig. The refusal then names the path
  // actually in use.
  config.settings_file = settings_path;
  return config;
}

LauncherCallbacks ZobrinLauncherCallbacks(SettingsEditor* editor, MessageSink* sink,
                                          TextOutput& err, std::function<bool()> open_settings) {
  LauncherCallbacks callbacks;
  // Each lambda reads editor->settings() when it is called, not when it is built. A change made
  // through the editor applies to the next click.
  callbacks.file_button = [editor, sink] {
    const ZobrinSettings& settings = editor->settings();
    return ZobrinFileButton(settings.pfox_mode, settings.message_switch, sink);
  };
  callbacks.open_settings = std::move(open_settings);
  callbacks.chooser_place = [editor] {
    const ZobrinWindowPositions& positions = editor->settings().window_positions;
    return WindowPlace{positions.chooser_left, positions.chooser_top};
  };
  // The place is stored through the editor, which writes Zobrin.ini. Its result is passed back
  // unchanged.
  callbacks.store_chooser_place = [editor](WindowPlace place) {
    return editor->StoreChooserPlace(place);
  };
  callbacks.run_conversion = [editor, sink, &err](const std::string& source_path) {
    return RunZobrinConversion(editor->settings(), source_path, sink, err);
  };
  // This differs from run_conversion only in taking the sink per call instead of the one captured
  // here.
  callbacks.run_conversion_to = [editor, &err](const std::string& source_path,
                                               MessageSink* run_sink) {
    return RunZobrinConversion(editor->settings(), source_path, run_sink, err);
  };
  callbacks.preview = [editor](const std::string& source_path) {
    return ZobrinPreview(editor->settings(), source_path);
  };
  callbacks.write_line = [&err](std::string_view text) { WriteProgramLine("Zobrin", text, err); };
  // The editor keeps the launcher's name for its own later use.
  callbacks.launcher_loaded = [editor](const std::string& name) {
    editor->set_app_display_name(name);
  };
  return callbacks;
}

}  // namespace survey
