// Zobrin's start-up decision and conversion run.
#include "zobrin/zobrin_run.h"

#include <cstring>
#include <optional>
#include <vector>

#include "common/backup_file.h"
#include "common/codepage.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/settings_location.h"
#include "common/sjis.h"
#include "common/text_file.h"

namespace survey {
namespace {

constexpr int16_t kFirstPolylineType = 31;
constexpr int16_t kLastPolylineType = 99;
constexpr size_t kLineTypeChars = 2;  // the line type: the first two characters of a code
constexpr size_t kRunKeyChars = 4;    // rows of one run share the first four characters

constexpr std::string_view kStartLine = "SOL";
constexpr std::string_view kEndLine = "EOL";

std::string Quoted(std::string_view cp932) { return "\"" + Cp932ToUtf8Lossy(cp932) + "\""; }

Status SettingsError(int line, std::string_view what) {
  return Status::Error(std::string(kZobrinSettingsFile) + ": " + std::to_string(line) +
                       " 行目: " + std::string(what));
}

// The settings text `cp932` (from `line` of Zobrin.ini, named `name`) as a UTF-8 path.
Status SettingsPath(std::string_view cp932, int line, std::string_view name, std::string* utf8) {
  if (Status s = Cp932ToUtf8(cp932, utf8); !s.ok()) {
    return SettingsError(line, std::string(name) + " はパスとして使えません: " + s.reason());
  }
  return Status::Ok();
}

constexpr const char* kNumberFieldNames[3] = {"X", "Y", "Z"};

Status RowError(std::string_view label, int32_t row, std::string_view what) {
  return Status::Error(std::string(label) + ": " + std::to_string(row) +
                       " 行目: " + std::string(what));
}

// The fields of a point line that a conversion looks at.
struct PointLineFields {
  std::array<std::string_view, 3> numbers;  // X, Y, Z
  std::string_view code;
};

// Splits `line` at the byte positions of the point-file layout; a double-byte
// character that straddles a boundary belongs to the field in which its first byte
// lies. Fields past the end of the line are empty.
void SplitPointLine(std::string_view line, PointLineFields* fields) {
  // Field starts: X 16, Y 36, Z 56, code 76, remark 96 (0-based).
  std::array<size_t, 5> starts;
  size_t width_sum = static_cast<size_t>(kFieldWidths.width[0]);
  for (size_t k = 0; k < 5; ++k) {
    starts[k] = width_sum;
    if (k + 1 < kFieldWidths.width.size())
      width_sum += static_cast<size_t>(kFieldWidths.width[k + 1]);
  }
  std::array<size_t, 5> bounds;
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(line.data());
  const size_t size = line.size();
  size_t pos = 0;
  for (size_t k = 0; k < 5; ++k) {
    const size_t target = starts[k] < size ? starts[k] : size;
    while (pos < target) {
      // Eight single-byte characters at once where no byte has its high bit set.
      if (pos + 8 <= target) {
        uint64_t word;
        std::memcpy(&word, bytes + pos, 8);
        if ((word & 0x8080808080808080ULL) == 0) {
          pos += 8;
          continue;
        }
      }
      pos += bytes[pos] < 0x81 ? 1 : SjisCharLength(line, pos);
    }
    bounds[k] = pos < size ? pos : size;
  }
  for (size_t k = 0; k < 3; ++k)
    fields->numbers[k] = line.substr(bounds[k], bounds[k + 1] - bounds[k]);
  fields->code = line.substr(bounds[3], bounds[4] - bounds[3]);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` without ASCII spaces at either end.
std::string_view TrimAsciiSpaces(std::string_view text) {
  constexpr uint64_t kSpaces = 0x2020202020202020ULL;
  const char* begin = text.data();
  const char* end = begin + text.size();
  uint64_t word;
  while (end - begin >= 8 && (std::memcpy(&word, begin, 8), word == kSpaces)) begin += 8;
  while (begin < end && *begin == ' ') ++begin;
  while (end - begin >= 8 && (std::memcpy(&word, end - 8, 8), word == kSpaces)) end -= 8;
  while (end > begin && end[-1] == ' ') --end;
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// `text` trimmed as TrimSjis does (ASCII and ideographic spaces), the common case of
// ASCII spaces alone taken without the character scan.
std::string_view TrimField(std::string_view text) {
  const std::string_view t = TrimAsciiSpaces(text);
  if (t.size() >= 2 && ((t[0] == '\x81' && t[1] == '\x40') ||
                        (t[t.size() - 2] == '\x81' && t[t.size() - 1] == '\x40'))) {
    return TrimSjis(text);
  }
  return t;
}

// The first `count` characters of `text`.
std::string_view FirstChars(std::string_view text, size_t count) {
  size_t i = 0;
  while (i < count && i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == count || i == text.size()) return text.substr(0, i);
  return SjisFirstChars(text, count);
}

// True when `field` reads as a number, as the point-file reader takes it. Plain
// decimals are recognised here; anything else is left to the number reader
// (`scratch` holds its result).
bool IsNumberField(std::string_view field, std::string* scratch) {
  const std::string_view t = TrimAsciiSpaces(field);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (i == t.size() && digits > 0 && digits <= 15) return true;
  return RoundNumberText(field, 16, scratch);
}

// The line type of a trimmed code: its first two characters as a whole number.
std::optional<int16_t> LineType(std::string_view code) {
  if (code.size() >= 2 && IsDigit(code[0]) && IsDigit(code[1])) {
    return static_cast<int16_t>((code[0] - '0') * 10 + (code[1] - '0'));
  }
  return ParseInt16(SjisFirstChars(code, kLineTypeChars));
}

bool IsPolylineType(int16_t line_type) {
  return line_type >= kFirstPolylineType && line_type <= kLastPolylineType;
}

void WriteReasonLine(std::string_view reason, std::ostream& err) {
  WriteProgramLine("Zobrin", reason, err);
}

}  // namespace

Status HandOverLinkFile(std::string_view temp_path, std::string_view link_path,
                        std::string_view text) {
  bool cross_device = false;
  Status renamed = RenameFile(temp_path, link_path, &cross_device);
  if (renamed.ok()) return renamed;
  if (!cross_device) {
    (void)DeleteFile(temp_path);
    return renamed;
  }
  Status copied = WriteFileAtomically(link_path, text);
  Status removed = DeleteFile(temp_path);
  if (!copied.ok()) return copied;
  return removed;
}

Status ZobrinSourcePath(const ZobrinSettings& settings, std::string_view command_line_path,
                        std::string* source_path) {
  source_path->clear();
  switch (settings.pfox_mode) {
    case 0:
    case 1:
      source_path->assign(command_line_path);
      return Status::Ok();
    case 2:
    case 3:
      return SettingsPath(settings.link_file_path, kLinkFilePathLine, "PfOX連携ファイルのパス",
                          source_path);
    default:
      return Status::Ok();
  }
}

Status ZobrinOutputPath(const ZobrinSettings& settings, std::string_view source_path,
                        std::string* output_path) {
  if (IsLinkMode(settings.pfox_mode)) {
    if (settings.jw_cad_path.empty()) {
      return SettingsError(kJwCadPathLine, "JW-CADのパス名が空です（PfOX連携モードではそこに " +
                                               std::string(kLinkTempFileName) +
                                               " を書きます）。SetZobrin で設定してください");
    }
    std::string folder;
    if (Status s = SettingsPath(settings.jw_cad_path, kJwCadPathLine, "JW-CADのパス名", &folder);
        !s.ok()) {
      return s;
    }
    *output_path = JoinPath(folder, kLinkTempFileName);
    return Status::Ok();
  }
  if (IsStandaloneMode(settings.pfox_mode)) {
    *output_path = SiblingPath(source_path, GetBaseName(source_path) + ".txt");
    return Status::Ok();
  }
  return SettingsError(kPfoxModeLine, "PfOX連携モード " + std::to_string(settings.pfox_mode) +
                                          " は 0、1、2、3 のどれでもありません");
}

Status BuildZobrinText(std::string_view data, std::string_view label, bool polylines,
                       const std::array<std::string, 100>& line_type_layers, std::string* out,
                       std::vector<CutCode>* cut_codes) {
  const size_t start_size = out->size();
  out->reserve(start_size + data.size() + data.size() / 8 + 64);
  LineScanner scanner(data);
  std::string_view line;
  std::string scratch;
  Status failure;
  int32_t rows = 0;
  int32_t runs = 0;
  std::string_view previous_key;  // row 0 has an empty code
  bool previous_in_run = false;
  while (scanner.Next(&line)) {
    if (rows == kMaxRows) break;  // one row too many: reported below
    ++rows;
    PointLineFields fields;
    SplitPointLine(line, &fields);
    for (size_t k = 0; k < 3; ++k) {
      if (!IsNumberField(fields.numbers[k], &scratch)) {
        failure = RowError(label, rows,
                           std::string(kNumberFieldNames[k]) + " が数値ではありません（" +
                               Quoted(TrimField(fields.numbers[k])) + "）" +
                               (rows == 1 ? "。見出し行は削除してください" : ""));
        break;
      }
    }
    if (!failure.ok()) break;
    const std::string_view code = TrimField(fields.code);
    const std::optional<int16_t> line_type = LineType(code);
    if (!line_type) {
      failure =
          RowError(label, rows,
                   "点種 " + Quoted(code) + " が結線番号（先頭 2 文字の数字）で始まっていません");
      break;
    }
    if (cut_codes != nullptr && code.size() <= 3 && IsSpreadsheetCutCode(code)) {
      cut_codes->push_back({rows, std::string(code)});
    }
    const std::string_view key = FirstChars(code, kRunKeyChars);
    const bool in_run = polylines && IsPolylineType(*line_type);
    const bool new_key = key != previous_key;
    if (previous_in_run && new_key) AppendLine(kEndLine, out);
    if (in_run && new_key) {
      ++runs;
      const std::string& layer = line_type_layers[static_cast<size_t>(*line_type)];
      out->append(kStartLine);
      if (!layer.empty()) {
        out->push_back(' ');
        out->append(layer);
      }
      out->append("\r\n");
    }
    AppendLine(line, out);
    previous_key = key;
    previous_in_run = in_run;
  }
  if (previous_in_run && failure.ok()) AppendLine(kEndLine, out);

  // More rows than a table holds is the first failure, whatever the rows hold.
  if (rows == kMaxRows || !failure.ok()) {
    const int32_t lines = CountLinesIn(data);
    if (lines > kMaxRows)
      failure = Status::Error(std::string(label) + ": " + std::to_string(lines) +
                              " 行あります。座標ファイルは " + std::to_string(kMaxRows) +
                              " 行までです。ファイルを分けてください");
  }
  const int64_t output_lines = static_cast<int64_t>(rows) + 2 * static_cast<int64_t>(runs);
  if (failure.ok() && output_lines > kMaxRows) {
    failure = Status::Error(std::string(label) + ": " + std::to_string(rows) + " 行と連続線 " +
                            std::to_string(runs) + " 本で出力が " + std::to_string(output_lines) +
                            " 行になります。書けるのは " + std::to_string(kMaxRows) +
                            " 行までです。ファイルを分けてください");
  }
  if (!failure.ok()) {
    out->resize(start_size);
    return failure;
  }
  return Status::Ok();
}

Status ConvertZobrinFile(const ZobrinSettings& settings, std::string_view source_path,
                         std::vector<std::string>* notes) {
  // The file chooser confirmed without a file.
  if (source_path.empty()) return Status::Error("座標ファイルが選ばれていません");
  std::string output_path;
  if (Status s = ZobrinOutputPath(settings, source_path, &output_path); !s.ok()) return s;
  std::string data;
  if (Status s = ReadWholeFile(source_path, &data); !s.ok()) return s;
  std::string text;
  std::vector<CutCode> cut_codes;
  if (Status s = BuildZobrinText(data, source_path, DrawsPolylines(settings.pfox_mode),
                                 settings.line_type_layers, &text, &cut_codes);
      !s.ok()) {
    return s;
  }
  if (notes != nullptr) {
    if (std::string warning = CutCodesWarning(source_path, cut_codes); !warning.empty()) {
      notes->push_back(std::move(warning));
    }
  }
  if (IsLinkMode(settings.pfox_mode)) {
    // SU_temp.txt is scratch, and replacing the link file is the point of link mode.
    if (Status s = WriteFileAtomically(output_path, text); !s.ok()) return s;
    return HandOverLinkFile(output_path, source_path, text);
  }
  std::string backup_path;
  if (Status s = WriteFileKeepingBackup(output_path, text, &backup_path); !s.ok()) return s;
  if (!backup_path.empty() && notes != nullptr) {
    notes->push_back(BackupNote(output_path, backup_path));
  }
  return Status::Ok();
}

int RunZobrinConversion(const ZobrinSettings& settings, std::string_view source_path,
                        MessageSink* sink, std::ostream& err) {
  const bool link_mode = IsLinkMode(settings.pfox_mode);
  std::vector<std::string> notes;
  Status status = ConvertZobrinFile(settings, source_path, &notes);
  if (status.ok()) {
    for (const std::string& note : notes) WriteReasonLine(note, err);
  }
  if (status.ok() && !link_mode) {
    const std::optional<double> message_switch = ParseNumber(settings.message_switch);
    if (!message_switch) {
      status = SettingsError(kMessageSwitchLine,
                             "作業中のメッセージ " + Quoted(settings.message_switch) +
                                 " が数値ではありません（出力は書き込み済みです）。"
                                 "0 か 1 を指定してください");
    } else if (*message_switch == 0) {
      sink->ShowMessage(kConversionSucceededMessage, JoinNotes(notes));
    }
  }
  if (status.ok()) return kExitSuccess;
  WriteReasonLine(status.reason(), err);
  if (!link_mode && settings.message_switch == "0") {
    sink->ShowMessage(kConversionFailedMessage, status.reason());
  }
  return kExitRunFailed;
}

namespace {

// Finds and loads Zobrin.ini, setting `*path` to the file read (a copy made there is
// told on `err` and, with messages on, in a box); on failure writes the reason line,
// shows the message and returns false.
bool LoadProgramSettings(MessageSink* sink, std::ostream& err, ZobrinSettings* settings,
                         std::string* path) {
  std::string note;
  Status status = FindSettingsFile(kZobrinSettingsFile, path, &note);
  if (!note.empty()) WriteReasonLine(note, err);
  if (status.ok()) status = LoadZobrinSettings(*path, settings);
  if (status.ok()) {
    if (!note.empty() && settings->message_switch == "0") {
      sink->ShowMessage(kSettingsFileCopiedMessage, note);
    }
    return true;
  }
  WriteReasonLine(status.reason(), err);
  sink->ShowMessage(kSettingsUnreadableMessage, status.reason());
  return false;
}

}  // namespace

int RunZobrinProgram(int argc, const char* const* argv, MessageSink* sink, std::ostream& err,
                     const ZobrinWindowsHook& launcher) {
  ZobrinSettings settings;
  std::string settings_path;
  if (!LoadProgramSettings(sink, err, &settings, &settings_path)) return kExitNotStarted;
  std::string source_path;
  if (Status status = ZobrinSourcePath(settings, CommandLinePath(argc, argv), &source_path);
      !status.ok()) {
    WriteReasonLine(status.reason(), err);
    sink->ShowMessage(kSettingsUnreadableMessage, status.reason());
    return kExitNotStarted;
  }
  if (source_path.empty()) {
    std::string expected = "変換する座標ファイルが指定されていません";
    if (IsLinkMode(settings.pfox_mode)) {
      expected += "（" + settings_path +
                  " の PfOX連携ファイルのパスが空です。SetZobrin で設定してください）";
    } else if (settings.pfox_mode != 0 && settings.pfox_mode != 1) {
      expected = settings_path + ": PfOX連携モード " + std::to_string(settings.pfox_mode) +
                 " は 0、1、2、3 のどれでもありません。変換するものがありません";
    }
    if (launcher) {
      int exit_code = kExitNotStarted;
      const Status shown = launcher(settings, settings_path, &exit_code);
      if (shown.ok()) return exit_code;
      expected += "。起動画面を表示できません: " + shown.reason();
    }
    WriteReasonLine(expected, err);
    return kExitNotStarted;
  }
  return RunZobrinConversion(settings, source_path, sink, err);
}

int RunSetZobrinProgram(MessageSink* sink, std::ostream& err,
                        const ZobrinWindowsHook& settings_dialog) {
  ZobrinSettings settings;
  std::string settings_path;
  if (!LoadProgramSettings(sink, err, &settings, &settings_path)) return kExitNotStarted;
  int exit_code = kExitNotStarted;
  const Status shown = settings_dialog ? settings_dialog(settings, settings_path, &exit_code)
                                       : Status::Error("このプログラムには画面がありません");
  if (shown.ok()) return exit_code;
  WriteReasonLine("設定画面を表示できません: " + shown.reason(), err);
  return kExitNotStarted;
}

}  // namespace survey
