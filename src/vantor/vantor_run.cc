// The conversion run of Vantor, whatever the kind of its input, and its end.
#include "vantor/vantor_run.h"

#include <string>
#include <utility>
#include <vector>

#include "common/backup_file.h"
#include "common/file_blocks.h"
#include "common/reading_report.h"
#include "common/text_file.h"
#include "common/trash.h"
#include "vantor/input_kinds.h"
#include "vantor/menu_naming.h"

namespace survey {
namespace {

RunOutcome Fail(const VantorSettings& settings, std::string reason, MessageSink* sink) {
  if (MessagesOf(settings).failure_box) sink->ShowMessage(kFailureMessage, reason);
  RunOutcome outcome;
  outcome.exit_code = kExitRunFailed;
  outcome.reason = std::move(reason);
  return outcome;
}

}  // namespace

RunOutcome RunConversion(const VantorSettings& settings, std::string_view source_path,
                         MessageSink* sink) {
  // The file chooser confirmed without a file.
  if (source_path.empty()) return Fail(settings, "ファイルが選ばれていません", sink);
  FileSource input;
  if (Status status = input.Open(source_path); !status.ok()) {
    return Fail(settings, status.reason(), sink);
  }

  // The converted file goes a block at a time into the temporary file that replaces the
  // output once the whole source has converted; a failure to open the output is told only
  // when the source converts (Commit). An output that cannot be named gets no file: the
  // source is still checked to its end, so that its own failure comes first.
  const VantorInputKind& kind = VantorInputKindOf(source_path);
  OutputName name;
  const Status naming = kind.name_output(settings, source_path, &name);
  const std::string output_path = name.path;
  const bool named = naming.ok() && name.message.empty();
  AtomicFileWriter output;
  NullSink no_output;
  if (named) (void)output.Open(output_path, /*keep_backup=*/true);
  ReadingReport report;
  Status converted;
  {
    BlockWriter writer(named ? static_cast<ByteSink*>(&output) : &no_output);
    converted = kind.convert(&input, source_path, settings, &writer, &report);
  }
  input.Close();
  if (!converted.ok()) return Fail(settings, converted.reason(), sink);
  if (!naming.ok()) return Fail(settings, naming.reason(), sink);
  if (!name.message.empty()) {
    sink->ShowMessage(name.message, "");
    RunOutcome outcome;
    outcome.exit_code = kExitRunFailed;
    outcome.reason = std::move(name.reason);
    return outcome;
  }
  std::vector<std::string> notes = std::move(report.notes);
  for (std::string& warning : report.changes.Warnings(source_path)) {
    notes.push_back(std::move(warning));
  }

  std::string backup_path;
  if (Status status = output.Commit(&backup_path); !status.ok()) {
    return Fail(settings, status.reason(), sink);
  }

  RunOutcome outcome;
  outcome.output_path = output_path;
  outcome.notes = std::move(notes);
  if (!backup_path.empty()) outcome.notes.push_back(BackupNote(output_path, backup_path));
  const VantorMessages messages = MessagesOf(settings);
  std::string trash;
  if (messages.deletes_source) {
    // The source goes to the trash, from where the user can take it back; never for good.
    if (Status status = MoveToTrash(source_path, &trash); !status.ok()) {
      RunOutcome failed =
          Fail(settings,
               status.reason() + "。元ファイルはそのまま残しています（変換したファイル " +
                   output_path + " は書き込みました）",
               sink);
      failed.output_path = output_path;
      failed.notes = std::move(outcome.notes);
      return failed;
    }
  }
  if (messages.success_box) {
    sink->ShowMessage(kSuccessMessage, JoinNotes(outcome.notes));
  }
  if (messages.trashed_box) {
    std::vector<std::string> lines = {"元ファイル " + std::string(source_path) + " は" + trash +
                                      "に移しました。"};
    lines.insert(lines.end(), outcome.notes.begin(), outcome.notes.end());
    sink->ShowMessage(kSuccessTrashedMessage, JoinNotes(lines));
  }
  return outcome;
}

}  // namespace survey
