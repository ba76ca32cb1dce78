// Vantor's input table and the readers of its rows.
#include "vantor/input_kinds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "common/dropped_files.h"
#include "vantor/csv_to_points.h"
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

// The point file: its lines back into a CSV that puts the fields in SourceColumns.
Status ConvertPointFile(FileSource* input, std::string_view label, const VantorSettings& settings,
                        BlockWriter* out, ReadingReport* /*report*/) {
  LineReader lines(input, label);
  return ConvertPointLinesToCsv(&lines, label, settings.source_columns, out);
}

// The CSV beside the point file, of the same base name and the extension CsvExtension.
Status NamePointFileOutput(const VantorSettings& settings, std::string_view source_path,
                           OutputName* name) {
  return CsvOutputPath(source_path, settings.csv_extension, &name->path);
}

Status PreviewPointFile(std::string_view data, std::string_view /*label*/,
                        const VantorSettings& /*settings*/, std::string* point_text) {
  point_text->assign(data);
  return Status::Ok();
}

// The field CSV, read twice from its start (CsvOpener), into point-file lines.
Status ConvertFieldCsv(FileSource* input, std::string_view label, const VantorSettings& settings,
                       BlockWriter* out, ReadingReport* report) {
  CsvReading reading;
  if (Status status = CsvReadingOf(settings, &reading); !status.ok()) return status;
  SourceTwice twice(input);
  const CsvOpener open = [&](std::unique_ptr<ByteSource>* source) { return twice.Open(source); };
  return ConvertCsvToPointLines(open, label, reading, out, report);
}

// The point file named by NamingMode (MakeOutputName).
Status NameFieldCsvOutput(const VantorSettings& settings, std::string_view source_path,
                          OutputName* name) {
  return MakeOutputName(settings.naming_mode, source_path, name);
}

Status PreviewFieldCsv(std::string_view data, std::string_view label,
                       const VantorSettings& settings, std::string* point_text) {
  CsvReading reading;
  if (Status status = CsvReadingOf(settings, &reading); !status.ok()) return status;
  return ConvertCsvToPointText(data, label, reading, point_text);
}

}  // namespace

const std::vector<VantorInputKind>& VantorInputKinds() {
  static const std::vector<VantorInputKind> kinds = {
      {.what = "座標ファイル（.Xyz）",
       .extensions = {".Xyz"},
       .convert = ConvertPointFile,
       .name_output = NamePointFileOutput,
       .preview = PreviewPointFile},
      {.what = "CSV ファイル（.csv、メニュー参照の .DAT）",
       .extensions = {".csv", ".DAT"},
       .takes_other_files = true,
       .convert = ConvertFieldCsv,
       .name_output = NameFieldCsvOutput,
       .preview = PreviewFieldCsv},
  };
  return kinds;
}

const VantorInputKind& VantorInputKindOf(std::string_view path) {
  const std::vector<VantorInputKind>& kinds = VantorInputKinds();
  const VantorInputKind* other = &kinds.front();
  for (const VantorInputKind& kind : kinds) {
    if (HasDropExtension(path, kind.extensions)) return kind;
    if (kind.takes_other_files) other = &kind;
  }
  return *other;
}

std::vector<std::string> VantorDropExtensions() {
  std::vector<std::string> extensions;
  for (const VantorInputKind& kind : VantorInputKinds()) {
    extensions.insert(extensions.end(), kind.extensions.begin(), kind.extensions.end());
  }
  return extensions;
}

std::string VantorDropRefusal() {
  const std::vector<VantorInputKind>& kinds = VantorInputKinds();
  if (kinds.size() == 1) return std::string(kinds.front().what) + "ではありません";
  std::string reason;
  for (const VantorInputKind& kind : kinds) {
    if (!reason.empty()) reason += " ";
    reason.append(kind.what).append("でも");
  }
  return reason + "ありません";
}

std::string VantorChooserPattern() {
  const std::vector<VantorInputKind>& kinds = VantorInputKinds();
  if (std::any_of(kinds.begin(), kinds.end(),
                  [](const VantorInputKind& kind) { return kind.takes_other_files; })) {
    return "";
  }
  const std::vector<std::string> extensions = VantorDropExtensions();
  return extensions.size() == 1 ? "*" + extensions.front() : "";
}

std::string VantorUsage() {
  std::vector<const VantorInputKind*> shown;
  for (const VantorInputKind& kind : VantorInputKinds()) {
    if (kind.takes_other_files)
      shown.insert(shown.begin(), &kind);
    else
      shown.push_back(&kind);
  }
  std::string usage = "Vantor <";
  for (const VantorInputKind* kind : shown) {
    if (kind != shown.front()) usage += " | ";
    usage += "ファイル" + kind->extensions.front();
  }
  return usage + ">";
}

}  // namespace survey
