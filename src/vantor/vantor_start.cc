// Start-up of Vantor.
#include "vantor/vantor_start.h"

#include <optional>
#include <string>

#include "common/dropped_files.h"
#include "common/paths.h"
#include "common/program_start.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_run.h"

namespace survey {
namespace {

// How the program's lines on standard error begin.
constexpr std::string_view kProgram = "Vantor";

// A reason of several lines (every failing line of a file) goes out a line at a time.
void PrintReason(std::string_view reason, TextOutput& err) {
  // Splits at each '\n' and writes each piece as its own "Vantor: ..." line: "a\nb" writes "a",
  // drops the prefix through the newline, then writes "b" and stops because no newline is left.
  for (;;) {
    const size_t end = reason.find('\n');
    WriteProgramLine(kProgram, reason.substr(0, end), err);
    if (end == std::string_view::npos) return;
    reason.remove_prefix(end + 1);
  }
}

}  // namespace

int RunVantorConversion(const VantorSettings& settings, std::string_view source_path,
                        MessageSink* sink, TextOutput& err) {
  const RunOutcome outcome = RunConversion(settings, source_path, sink);
  // Notes from the run are written even when it succeeds, and always before the failure reason, so
  // the reason is the last thing on standard error.
  for (const std::string& note : outcome.notes) PrintReason(note, err);
  if (outcome.exit_code != kExitSuccess) PrintReason(outcome.reason, err);
  return outcome.exit_code;
}

int StartVantor(int argc, const char* const* argv, MessageSink* sink, TextOutput& err,
                const VantorLauncher& launcher) {
  VantorSettings settings;
  std::string settings_path;
  // The loader writes into this function's `settings` by reference, so what LoadStartSettings
  // loads is what every later run uses; whether messages are on is read from the settings just
  // loaded.
  const SettingsLoader load = [&settings](const std::string& path, bool* messages_on) {
    Status status = LoadVantorSettings(path, &settings);
    *messages_on = MessagesOf(settings).settings_copied_box;
    return status;
  };
  // On failure LoadStartSettings has already reported the reason, so only the exit code is left to
  // return.
  if (!LoadStartSettings(kProgram, kVantorSettingsFile, kSettingsNotLoadedMessage, load, sink, err,
                         &settings_path)) {
    return kExitNotStarted;
  }
  // Several files dropped onto the program's icon are converted in turn, as on the launcher.
  FilesInTurn how;
  how.extensions = VantorDropExtensions();
  how.refusal = VantorDropRefusal();
  // Each file converted in turn gets the settings loaded above and the sink that
  // ConvertCommandLineFiles hands to that run.
  how.run_to = [&settings, &err](const std::string& path, MessageSink* run_sink) {
    return RunVantorConversion(settings, path, run_sink, err);
  };
  how.write_line = [&err](std::string_view text) { PrintReason(text, err); };
  // A value means the command line was taken as several files and already handled; an empty
  // optional falls through to the single-path handling below.
  if (const std::optional<int> exit_code = ConvertCommandLineFiles(argc, argv, how, sink)) {
    return *exit_code;
  }
  const std::string source_path = CommandLinePath(argc, argv);
  if (source_path.empty()) {
    WindowsStarter show_launcher;
    if (launcher) {
      // The lambda captures locals by reference; StartWithoutInput runs it before this function
      // returns, so `settings` and `settings_path` are still alive. With no `launcher`,
      // `show_launcher` stays empty.
      show_launcher = [&](int* exit_code) { return launcher(&settings, settings_path, exit_code); };
    }
    return StartWithoutInput(
        kProgram,
        "変換するファイルが指定されていません。" + VantorUsage() + " の形で起動してください",
        show_launcher, err);
  }
  return RunVantorConversion(settings, source_path, sink, err);
}

}  // namespace survey
