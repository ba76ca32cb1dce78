// Start-up of Vantor.
#include "vantor/vantor_start.h"

#include <string>

#include "common/dropped_files.h"
#include "common/paths.h"
#include "common/settings_location.h"
#include "vantor/input_kinds.h"
#include "vantor/vantor_run.h"

namespace survey {
namespace {

void PrintReason(std::string_view reason, std::ostream& err) {
  WriteProgramLine("Vantor", reason, err);
}

}  // namespace

int RunVantorConversion(const VantorSettings& settings, std::string_view source_path,
                        MessageSink* sink, std::ostream& err) {
  const RunOutcome outcome = RunConversion(settings, source_path, sink);
  for (const std::string& note : outcome.notes) PrintReason(note, err);
  if (outcome.exit_code != kExitSuccess) PrintReason(outcome.reason, err);
  return outcome.exit_code;
}

int StartVantor(int argc, const char* const* argv, MessageSink* sink, std::ostream& err,
                const VantorLauncher& launcher) {
  VantorSettings settings;
  std::string settings_path;
  std::string note;
  Status status = FindSettingsFile(kVantorSettingsFile, &settings_path, &note);
  if (!note.empty()) PrintReason(note, err);
  if (status.ok()) status = LoadVantorSettings(settings_path, &settings);
  if (status.ok() && !note.empty() && settings.message_switch == "0") {
    sink->ShowMessage(kSettingsFileCopiedMessage, note);
  }
  if (!status.ok()) {
    PrintReason(status.reason(), err);
    sink->ShowMessage(kSettingsNotLoadedMessage, status.reason());
    return kExitNotStarted;
  }
  // Several files dropped onto the program's icon are converted in turn, as on the launcher.
  if (const std::vector<std::string> files = CommandLineFiles(argc, argv); files.size() > 1) {
    FilesInTurn how;
    how.extensions = VantorDropExtensions();
    how.refusal = VantorDropRefusal();
    how.run_to = [&settings, &err](const std::string& path, MessageSink* run_sink) {
      return RunVantorConversion(settings, path, run_sink, err);
    };
    how.write_line = [&err](std::string_view text) { PrintReason(text, err); };
    return ConvertFilesInTurn(files, how, sink);
  }
  const std::string source_path = CommandLinePath(argc, argv);
  if (source_path.empty()) {
    std::string expected =
        "変換するファイルが指定されていません。" + VantorUsage() + " の形で起動してください";
    if (launcher) {
      int exit_code = kExitNotStarted;
      const Status shown = launcher(&settings, settings_path, &exit_code);
      if (shown.ok()) return exit_code;
      expected += "。起動画面を表示できません: " + shown.reason();
    }
    PrintReason(expected, err);
    return kExitNotStarted;
  }
  return RunVantorConversion(settings, source_path, sink, err);
}

}  // namespace survey
