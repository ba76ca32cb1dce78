// The conversion run of Vantor in both directions, and its end.
#include "vantor/vantor_run.h"

#include <string>
#include <utility>
#include <vector>

#include "common/backup_file.h"
#include "common/cut_codes.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "vantor/csv_to_points.h"
#include "vantor/menu_naming.h"
#include "vantor/output_buffer.h"
#include "vantor/points_to_csv.h"

namespace survey {
namespace {

RunOutcome Fail(const VantorSettings& settings, std::string reason, MessageSink* sink) {
  if (settings.message_switch == "0") sink->ShowMessage(kFailureMessage, reason);
  RunOutcome outcome;
  outcome.exit_code = kExitRunFailed;
  outcome.reason = std::move(reason);
  return outcome;
}

// The codes of the point file `text` (one line a CSV row, so row i is line i of the CSV)
// that look cut by a spreadsheet.
std::vector<CutCode> CutCodesOf(std::string_view text) {
  const size_t code_start =
      static_cast<size_t>(kFieldWidths.width[0]) + 3 * static_cast<size_t>(kFieldWidths.width[1]);
  const size_t code_width = static_cast<size_t>(kFieldWidths.width[4]);
  std::vector<CutCode> codes;
  LineScanner lines(text);
  std::string_view line;
  int32_t row = 0;
  while (lines.Next(&line)) {
    ++row;
    if (line.size() <= code_start) continue;
    const std::string_view code = line.substr(code_start, code_width);
    if (IsSpreadsheetCutCode(code)) codes.push_back({row, std::string(TrimSjis(code))});
  }
  return codes;
}

}  // namespace

bool IsPointFilePath(std::string_view source_path) {
  std::string extension = GetExtension(source_path);
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension == ".XYZ";
}

RunOutcome RunConversion(const VantorSettings& settings, std::string_view source_path,
                         MessageSink* sink) {
  // The file chooser confirmed without a file.
  if (source_path.empty()) return Fail(settings, "ファイルが選ばれていません", sink);
  std::string data;
  if (Status status = ReadWholeFile(source_path, &data); !status.ok()) {
    return Fail(settings, status.reason(), sink);
  }

  // The converted file is built straight into one buffer.
  OutputBuffer text;
  std::string output_path;
  if (IsPointFilePath(source_path)) {
    if (Status status = ConvertPointsToCsvText(data, source_path, settings.source_columns, &text);
        !status.ok()) {
      return Fail(settings, status.reason(), sink);
    }
    output_path = CsvOutputPath(source_path);
  } else {
    if (Status status = ConvertCsvToPointText(data, source_path, settings.source_columns, &text);
        !status.ok()) {
      return Fail(settings, status.reason(), sink);
    }
    OutputName name;
    if (Status status = MakeOutputName(settings.naming_mode, source_path, &name); !status.ok()) {
      return Fail(settings, status.reason(), sink);
    }
    if (!name.message.empty()) {
      sink->ShowMessage(name.message, "");
      RunOutcome outcome;
      outcome.exit_code = kExitRunFailed;
      outcome.reason = std::move(name.reason);
      return outcome;
    }
    output_path = std::move(name.path);
  }
  std::string().swap(data);  // the source is no longer needed
  std::vector<std::string> notes;
  if (!IsPointFilePath(source_path)) {
    std::string warning = CutCodesWarning(source_path, CutCodesOf(text.view()));
    if (!warning.empty()) notes.push_back(std::move(warning));
  }

  std::string backup_path;
  if (Status status = WriteFileKeepingBackup(output_path, text.view(), &backup_path);
      !status.ok()) {
    return Fail(settings, status.reason(), sink);
  }

  RunOutcome outcome;
  outcome.output_path = output_path;
  outcome.notes = std::move(notes);
  if (!backup_path.empty()) outcome.notes.push_back(BackupNote(output_path, backup_path));
  const bool messages_on = settings.message_switch == "0";
  const bool delete_source = (settings.message_switch == "0" || settings.message_switch == "1") &&
                             settings.delete_switch == "1";
  if (delete_source) {
    if (Status status = DeleteFile(source_path); !status.ok()) {
      RunOutcome failed =
          Fail(settings,
               status.reason() + "（変換したファイル " + output_path + " は書き込みました）", sink);
      failed.output_path = output_path;
      failed.notes = std::move(outcome.notes);
      return failed;
    }
  }
  const std::string detail = JoinNotes(outcome.notes);
  if (messages_on && settings.delete_switch == "0") sink->ShowMessage(kSuccessMessage, detail);
  if (messages_on && delete_source) sink->ShowMessage(kSuccessDeletedMessage, detail);
  return outcome;
}

}  // namespace survey
