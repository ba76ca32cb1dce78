// Vantor's input table and the readers of its rows.
#include "vantor/input_kinds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "common/codepage.h"
#include "common/dropped_files.h"
#include "common/file_primitives.h"
#include "common/paths.h"
#include "common/polylines.h"
#include "common/sjis.h"
#include "common/utf8.h"
#include "vantor/csv_to_points.h"
#include "vantor/points_to_csv.h"
#include "vantor/sima_reader.h"
#include "vantor/sima_writer.h"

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

// The whole of `input` (named `label`) into `data`. Fails for a file larger than any text
// file the programs read.
Status ReadWhole(FileSource* input, std::string_view label, std::string* data) {
  data->clear();
  char buffer[1 << 16];
  for (;;) {
    size_t got = 0;
    if (Status status = input->Read(buffer, sizeof(buffer), &got); !status.ok()) return status;
    if (got == 0) return Status::Ok();
    data->append(buffer, got);
    if (data->size() > kMaxTextFileBytes) {
      return Status::Error(std::string(label) + ": ファイルが大きすぎます（" +
                           std::to_string(kMaxTextFileBytes >> 20) + " MB まで）");
    }
  }
}

// Whether the reverse conversion writes a SIMA file: CsvExtension is ".sim" in any case.
bool WritesSima(const VantorSettings& settings) {
  return AsciiUpper(TrimSjis(settings.csv_extension)) == ".SIM";
}

// The point file: its lines back into a CSV that puts the fields in SourceColumns, or, when
// CsvExtension is ".sim", into a SIMA file (its points and its polyline runs as parcels).
Status ConvertPointFile(FileSource* input, std::string_view label, const VantorSettings& settings,
                        BlockWriter* out, ReadingReport* /*report*/) {
  if (WritesSima(settings)) {
    std::string data;
    if (Status status = ReadWhole(input, label, &data); !status.ok()) return status;
    std::string sima;
    if (Status status = ConvertPointTextToSima(data, label, GetBaseName(label), &sima);
        !status.ok()) {
      return status;
    }
    out->Append(sima);
    return Status::Ok();
  }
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

// The parcels' line type of `settings` when Zobrin joins its rows into polylines (two
// digits, 31 to 99); else the reason, for a value written into Vantor.ini by hand (an empty
// one included), since the parcels would not be drawn as areas.
Status SimaParcelLineTypeOf(const VantorSettings& settings) {
  const std::string_view type = settings.sima_parcel_line_type;
  const bool digits = type.size() == 2 && type[0] >= '0' && type[0] <= '9' && type[1] >= '0' &&
                      type[1] <= '9';
  if (digits && IsPolylineType(static_cast<int16_t>((type[0] - '0') * 10 + (type[1] - '0')))) {
    return Status::Ok();
  }
  return Status::Error(std::string(kVantorSettingsFile) + ": SIMA の区画の線種「" +
                       Cp932ToUtf8Lossy(type) +
                       "」は 31～99 の 2 桁ではありません（区画が線になりません）。設定画面で直してください");
}

// A SIMA file, read whole, into point-file lines: its points, then its parcels as runs. A
// blank Z is written as 0 with its warning; the note counts what was read and what was not.
Status ConvertSimaFile(FileSource* input, std::string_view label, const VantorSettings& settings,
                       BlockWriter* out, ReadingReport* report) {
  if (Status status = SimaParcelLineTypeOf(settings); !status.ok()) return status;
  std::string data;
  if (Status status = ReadWhole(input, label, &data); !status.ok()) return status;
  SimaFile file;
  if (Status status = ReadSima(data, label, &file); !status.ok()) return status;
  if (Status status = WriteSimaPointLines(file, label, settings.sima_point_code,
                                          settings.sima_parcel_line_type, out);
      !status.ok()) {
    return status;
  }
  for (const SimaPoint& point : file.points) {
    if (point.z_blank) report->changes.Add(kZeroZChange, point.line);
  }
  std::string note = "SIMA ファイルの点 " + std::to_string(file.points.size()) + " 個と区画 " +
                     std::to_string(file.parcels.size()) + " 個を書きました";
  if (file.records_not_read > 0) {
    note += "。読まなかったレコードが " + std::to_string(file.records_not_read) +
            " 行あります（路線・観測などと、構成点のない区画）";
  }
  report->notes.push_back(std::move(note));
  return Status::Ok();
}

Status PreviewSimaFile(std::string_view data, std::string_view label,
                       const VantorSettings& settings, std::string* point_text) {
  if (Status status = SimaParcelLineTypeOf(settings); !status.ok()) return status;
  return ConvertSimaToPointText(data, label, settings.sima_point_code,
                                settings.sima_parcel_line_type, point_text);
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
      {.what = "SIMA ファイル（.sim）",
       .extensions = {".sim"},
       .convert = ConvertSimaFile,
       .name_output = NameFieldCsvOutput,
       .preview = PreviewSimaFile},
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
