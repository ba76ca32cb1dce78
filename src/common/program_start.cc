// The start-up steps the converters share.
#include "common/program_start.h"

#include <vector>

#include "common/exit_codes.h"
#include "common/paths.h"
#include "common/settings_location.h"

namespace survey {

bool LoadStartSettings(std::string_view program, std::string_view file_name,
                       std::string_view not_loaded_message, const SettingsLoader& load,
                       MessageSink* sink, TextOutput& err, std::string* path) {
  // The note is set only when a copy was made. It goes to err even when loading fails later, but
  // it is shown as a message only after a load that turns messages on.
  std::string note;
  Status status = FindSettingsFile(file_name, path, &note);
  if (!note.empty()) WriteProgramLine(program, note, err);
  bool messages_on = false;
  // The loader runs only when a file was found, and it sets messages_on, so the copy message can
  // only be decided after it.
  if (status.ok()) status = load(*path, &messages_on);
  if (status.ok()) {
    if (!note.empty() && messages_on) sink->ShowMessage(kSettingsFileCopiedMessage, note);
    return true;
  }
  WriteProgramLine(program, status.reason(), err);
  sink->ShowMessage(not_loaded_message, status.reason());
  return false;
}

std::optional<int> ConvertCommandLineFiles(int argc, const char* const* argv,
                                           const FilesInTurn& how, MessageSink* sink) {
  const std::vector<std::string> files = CommandLineFiles(argc, argv);
  // One file or none is not handled here, and the caller goes on with its own start.
  if (files.size() <= 1) return std::nullopt;
  return ConvertFilesInTurn(files, how, sink);
}

int StartWithoutInput(std::string_view program, std::string expected,
                      const WindowsStarter& show_windows, TextOutput& err) {
  if (show_windows) {
    // Stays kExitNotStarted when the starter succeeds without setting it.
    int exit_code = kExitNotStarted;
    const Status shown = show_windows(&exit_code);
    if (shown.ok()) return exit_code;
    // expected is taken by value, so the reason is appended without touching the caller's text.
    expected += "。起動画面を表示できません: " + shown.reason();
  }
  WriteProgramLine(program, expected, err);
  return kExitNotStarted;
}

}  // namespace survey
