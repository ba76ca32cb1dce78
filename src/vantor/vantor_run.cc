// The conversion run of Vantor in both directions, and its end.
#include "vantor/vantor_run.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/backup_file.h"
#include "common/cut_codes.h"
#include "common/file_blocks.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/trash.h"
#include "common/utf8.h"
#include "vantor/csv_to_points.h"
#include "vantor/menu_naming.h"
#include "vantor/points_to_csv.h"

namespace survey {
namespace {

// The source file of a CSV, read twice from its start (CsvOpener): the first time up to
// where its encoding is known, the second time whole. A file goes back to its start; what
// cannot (a pipe) is read once, the bytes of the first time being kept to be read again.
class SourceTwice {
 public:
  explicit SourceTwice(FileSource* file) : file_(file) {}

  Status Open(std::unique_ptr<ByteSource>* source) {
    if (opened_++ == 0) {
      // Nothing has been read yet: a file that can go back to its start is not kept.
      rewinds_ = file_->Rewind().ok();
      *source = std::make_unique<Pass>(this, /*record=*/!rewinds_);
      return Status::Ok();
    }
    if (rewinds_) {
      if (Status status = file_->Rewind(); !status.ok()) return status;
    }
    *source = std::make_unique<Pass>(this, /*record=*/false);
    return Status::Ok();
  }

 private:
  class Pass : public ByteSource {
   public:
    Pass(SourceTwice* twice, bool record) : twice_(twice), record_(record) {}
    Status Read(char* buffer, size_t capacity, size_t* got) override {
      std::string& kept = twice_->kept_;
      if (!record_ && replayed_ < kept.size()) {
        *got = std::min(capacity, kept.size() - replayed_);
        std::memcpy(buffer, kept.data() + replayed_, *got);
        replayed_ += *got;
        return Status::Ok();
      }
      Status status = twice_->file_->Read(buffer, capacity, got);
      if (record_ && status.ok()) kept.append(buffer, *got);
      return status;
    }

   private:
    SourceTwice* twice_;
    bool record_;
    size_t replayed_ = 0;
  };

  FileSource* file_;
  int opened_ = 0;
  bool rewinds_ = false;
  std::string kept_;  // the bytes of the first pass, until the file has gone back
};

RunOutcome Fail(const VantorSettings& settings, std::string reason, MessageSink* sink) {
  if (MessagesOf(settings).failure_box) sink->ShowMessage(kFailureMessage, reason);
  RunOutcome outcome;
  outcome.exit_code = kExitRunFailed;
  outcome.reason = std::move(reason);
  return outcome;
}

}  // namespace

bool IsPointFilePath(std::string_view source_path) {
  return AsciiUpper(GetExtension(source_path)) == ".XYZ";
}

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
  const bool point_file = IsPointFilePath(source_path);
  std::string output_path;
  Status naming;
  OutputName name;
  if (point_file) {
    output_path = CsvOutputPath(source_path);
  } else {
    naming = MakeOutputName(settings.naming_mode, source_path, &name);
    output_path = name.path;
  }
  const bool named = naming.ok() && name.message.empty();
  AtomicFileWriter output;
  NullSink no_output;
  if (named) (void)output.Open(output_path, /*keep_backup=*/true);
  std::vector<CutCode> cut_codes;
  Status converted;
  {
    BlockWriter writer(named ? static_cast<ByteSink*>(&output) : &no_output);
    if (point_file) {
      LineReader lines(&input, source_path);
      converted = ConvertPointLinesToCsv(&lines, source_path, settings.source_columns, &writer);
    } else {
      SourceTwice twice(&input);
      const CsvOpener open = [&](std::unique_ptr<ByteSource>* source) {
        return twice.Open(source);
      };
      converted =
          ConvertCsvToPointLines(open, source_path, settings.source_columns, &writer, &cut_codes);
    }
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
  std::vector<std::string> notes;
  if (std::string warning = CutCodesWarning(source_path, cut_codes); !warning.empty()) {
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
