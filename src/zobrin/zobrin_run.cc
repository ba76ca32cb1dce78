// Zobrin's start-up decision and conversion run.
#include "zobrin/zobrin_run.h"

#include <optional>
#include <utility>
#include <vector>

#include "common/backup_file.h"
#include "common/codepage.h"
#include "common/dropped_files.h"
#include "common/file_blocks.h"
#include "common/paths.h"
#include "common/point_file.h"
#include "common/polylines.h"
#include "common/program_start.h"
#include "common/reasons.h"
#include "common/settings_location.h"
#include "common/text_file.h"

namespace survey {
namespace {

// Each run of rows is framed by a start line (with the run's layer name when it has one) and an
// end line.
constexpr std::string_view kStartLine = "SOL";
constexpr std::string_view kEndLine = "EOL";

// Lossy conversion, so a setting with bytes that are not valid CP932 can still be quoted in a
// message.
std::string Quoted(std::string_view cp932) { return "\"" + Cp932ToUtf8Lossy(cp932) + "\""; }

// Every settings error names Zobrin.ini and the line of the offending entry.
Status SettingsError(int line, std::string_view what) {
  return LineError(kZobrinSettingsFile, line, what);
}

// The settings text `cp932` (from `line` of Zobrin.ini, named `name`) as a UTF-8 path.
Status SettingsPath(std::string_view cp932, int line, std::string_view name, std::string* utf8) {
  // The error names the entry and carries the converter's reason.
  if (Status s = Cp932ToUtf8(cp932, utf8); !s.ok()) {
    return SettingsError(line, std::string(name) + " はパスとして使えません: " + s.reason());
  }
  return Status::Ok();
}

// How the program's lines on standard error begin.
constexpr std::string_view kProgram = "Zobrin";

void WriteReasonLine(std::string_view reason, TextOutput& err) {
  WriteProgramLine(kProgram, reason, err);
}

}  // namespace

Status HandOverLinkFile(std::string_view temp_path, std::string_view link_path) {
  bool cross_device = false;
  // The rename is tried first. It sets cross_device when temp_path and link_path are on different
  // volumes.
  Status renamed = RenameFile(temp_path, link_path, &cross_device);
  if (renamed.ok()) return renamed;
  // On a same-volume failure the temporary file is removed and the rename's error returned, so
  // nothing is left behind.
  if (!cross_device) {
    (void)DeleteFile(temp_path);
    return renamed;
  }
  // Across volumes the file is copied and the temporary one deleted either way. A copy error
  // outranks the delete's.
  Status copied = CopyFileAtomically(temp_path, link_path);
  Status removed = DeleteFile(temp_path);
  if (!copied.ok()) return copied;
  return removed;
}

Status ZobrinSourcePath(const ZobrinSettings& settings, std::string_view command_line_path,
                        std::string* source_path) {
  // Cleared first, so a mode that is neither standalone nor link yields an empty path and Ok. The
  // empty path then sends the caller to the windows.
  source_path->clear();
  if (IsStandaloneMode(settings.pfox_mode)) {
    // May be empty when no file was given on the command line.
    source_path->assign(command_line_path);
    return Status::Ok();
  }
  if (IsLinkMode(settings.pfox_mode)) {
    return SettingsPath(settings.link_file_path, kLinkFilePathLine, "PfOX連携ファイルのパス",
                        source_path);
  }
  return Status::Ok();
}

Status ZobrinOutputPath(const ZobrinSettings& settings, std::string_view source_path,
                        std::string* output_path) {
  if (IsLinkMode(settings.pfox_mode)) {
    // An empty JW-CAD path would put the temporary file in no stated folder, so it is refused with
    // the entry's line.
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
  // Any other mode is reported against its line in Zobrin.ini, e.g. "PfOX連携モード 7 …".
  return SettingsError(kPfoxModeLine, "PfOX連携モード " + std::to_string(settings.pfox_mode) +
                                          " は 0、1、2、3 のどれでもありません");
}

namespace {

// Writes each row as it stands, with SOL and EOL lines around the runs, and notes the
// codes that look cut by a spreadsheet.
class ZobrinTextWriter : public PolylineRowVisitor {
 public:
  ZobrinTextWriter(const std::array<std::string, 100>& line_type_layers, BlockWriter* out,
                   std::vector<CutCode>* cut_codes)
      : line_type_layers_(line_type_layers), out_(out), cut_codes_(cut_codes) {}

  void RunStarts(int16_t line_type) override {
    // With layer "境界" the line is "SOL 境界\r\n"; with an empty layer it is "SOL\r\n".
    const std::string& layer = line_type_layers_[static_cast<size_t>(line_type)];
    out_->Append(kStartLine);
    if (!layer.empty()) {
      out_->PushBack(' ');
      out_->Append(layer);
    }
    out_->Append("\r\n");
  }
  void Row(int32_t row, std::string_view line, std::string_view code) override {
    // Only codes of up to three characters are tested. The row number is kept for CutCodesWarning.
    if (cut_codes_ != nullptr && code.size() <= 3 && IsSpreadsheetCutCode(code)) {
      cut_codes_->push_back({row, std::string(code)});
    }
    out_->AppendLine(line);
  }
  void RunEnds() override { out_->AppendLine(kEndLine); }

 private:
  const std::array<std::string, 100>& line_type_layers_;
  BlockWriter* out_;
  std::vector<CutCode>* cut_codes_;
};

}  // namespace

Status ConvertZobrinLines(LineReader* lines, std::string_view label, bool polylines,
                          const std::array<std::string, 100>& line_type_layers, BlockWriter* out,
                          std::vector<CutCode>* cut_codes) {
  ZobrinTextWriter writer(line_type_layers, out, cut_codes);
  // The walker reads every row and calls RunStarts, Row and RunEnds on the writer. `polylines`
  // decides whether rows are grouped into runs.
  return WalkPolylineRows(lines, label, polylines, &writer);
}

Status ConvertZobrinFile(const ZobrinSettings& settings, std::string_view source_path,
                         std::vector<std::string>* notes) {
  // The file chooser confirmed without a file.
  if (source_path.empty()) return Status::Error("座標ファイルが選ばれていません");
  // Order: output path, open input, open output, convert, close input, commit, warnings, then link
  // hand-over or backup note. An empty source path fails before any file is touched.
  std::string output_path;
  if (Status s = ZobrinOutputPath(settings, source_path, &output_path); !s.ok()) return s;
  FileSource input;
  if (Status s = input.Open(source_path); !s.ok()) return s;
  const bool link_mode = IsLinkMode(settings.pfox_mode);
  // SU_temp.txt is scratch, and replacing the link file is the point of link mode: only a
  // standalone output keeps its earlier bytes. A failure to open the output is told after
  // the input has been checked (Commit).
  AtomicFileWriter output;
  (void)output.Open(output_path, /*keep_backup=*/!link_mode);
  std::vector<CutCode> cut_codes;
  Status converted;
  {
    // The reader and writer are scoped to end before the input is closed and the output committed.
    LineReader lines(&input, source_path);
    BlockWriter writer(&output);
    converted = ConvertZobrinLines(&lines, source_path, DrawsPolylines(settings.pfox_mode),
                                   settings.line_type_layers, &writer, &cut_codes);
  }
  input.Close();                          // the output may take the input's own name
  // Not committed, so a standalone output's earlier file stays as it was.
  if (!converted.ok()) return converted;  // the output is abandoned
  std::string backup_path;
  // Commit sets backup_path when the earlier output was kept aside.
  if (Status s = output.Commit(&backup_path); !s.ok()) return s;
  if (notes != nullptr) {
    // The cut-code warning is added in both modes, before the link hand-over.
    if (std::string warning = CutCodesWarning(source_path, cut_codes); !warning.empty()) {
      notes->push_back(std::move(warning));
    }
  }
  // In link mode the written temporary file replaces the link file that was its input, and no
  // backup note is made.
  if (link_mode) return HandOverLinkFile(output_path, source_path);
  if (!backup_path.empty() && notes != nullptr) {
    notes->push_back(BackupNote(output_path, backup_path));
  }
  return Status::Ok();
}

int RunZobrinConversion(const ZobrinSettings& settings, std::string_view source_path,
                        MessageSink* sink, TextOutput& err) {
  // In link mode no box is shown, neither for success nor for failure. Only lines on standard
  // error report the run.
  const bool link_mode = IsLinkMode(settings.pfox_mode);
  const ZobrinMessages messages = MessagesOf(settings);
  std::vector<std::string> notes;
  Status status = ConvertZobrinFile(settings, source_path, &notes);
  if (status.ok()) {
    // Notes go to standard error only on success. A failure's reason is written instead.
    for (const std::string& note : notes) WriteReasonLine(note, err);
  }
  if (status.ok() && !link_mode) {
    // A message switch that is not a number turns a written standalone output into a failure, so
    // the run returns kExitRunFailed with the reason pointing at its line.
    if (messages.not_a_number) {
      status = SettingsError(kMessageSwitchLine,
                             "作業中のメッセージ " + Quoted(settings.message_switch) +
                                 " が数値ではありません（出力は書き込み済みです）。"
                                 "0 か 1 を指定してください");
    } else if (messages.success_box) {
      sink->ShowMessage(kConversionSucceededMessage, JoinNotes(notes));
    }
  }
  // Success returns kExitSuccess. Every failure returns kExitRunFailed, including a failed link
  // hand-over.
  if (status.ok()) return kExitSuccess;
  WriteReasonLine(status.reason(), err);
  if (!link_mode && messages.failure_box) {
    sink->ShowMessage(kConversionFailedMessage, status.reason());
  }
  return kExitRunFailed;
}

namespace {

// Finds and loads Zobrin.ini into `settings`, setting `*path` to the file read
// (LoadStartSettings).
bool LoadProgramSettings(MessageSink* sink, TextOutput& err, ZobrinSettings* settings,
                         std::string* path) {
  // The message switch is read from the settings whatever status the load returned, and decides
  // whether the settings-copied box is shown.
  const SettingsLoader load = [settings](const std::string& file, bool* messages_on) {
    Status status = LoadZobrinSettings(file, settings);
    *messages_on = MessagesOf(*settings).settings_copied_box;
    return status;
  };
  return LoadStartSettings(kProgram, kZobrinSettingsFile, kSettingsUnreadableMessage, load, sink,
                           err, path);
}

}  // namespace

int RunZobrinProgram(int argc, const char* const* argv, MessageSink* sink, TextOutput& err,
                     const ZobrinWindowsHook& launcher) {
  ZobrinSettings settings;
  std::string settings_path;
  // Start-up order: load the settings, refuse a given file in link mode, convert dropped files,
  // find the single source, then open the windows when there is none, else convert.
  if (!LoadProgramSettings(sink, err, &settings, &settings_path)) return kExitNotStarted;
  const std::string command_line_path = CommandLinePath(argc, argv);
  // Any command-line file in link mode is refused with kExitRunFailed, before dropped files are
  // looked at.
  if (IsLinkMode(settings.pfox_mode) && !command_line_path.empty()) {
    // Link mode converts P_UtilW's input file only, and only when started without a file,
    // as P_UtilW's batch starts it: a dropped file is neither converted nor mistaken for
    // a request to convert the input file.
    std::string link_file = Cp932ToUtf8Lossy(settings.link_file_path);
    const std::string reason =
        command_line_path + ": PfOX連携モードでは P_UtilW の入力ファイル（" +
        (link_file.empty() ? std::string("未設定") : link_file) +
        "）だけを、ファイルを渡さずに起動したときに変換します。渡されたファイルは変換していません"
        "（P_UtilW の入力ファイルもそのままです）。このファイルを変換するには、SetZobrin の"
        "「＜ＰｆＯＸとの連携＞」で「単独使用・結線なし」か「単独使用・結線あり」を選んで保存して"
        "ください（設定ファイル " +
        settings_path + "）";
    WriteReasonLine(reason, err);
    // The box shows the same three facts as the line on standard error, and only when the settings
    // switch it on.
    if (MessagesOf(settings).link_mode_box) {
      sink->ShowMessage(kLinkModeFileRefusedMessage,
                        "渡されたファイル: " + command_line_path + "\nP_UtilW の入力ファイル: " +
                            (link_file.empty() ? std::string("未設定") : link_file) +
                            "\n設定ファイル: " + settings_path);
    }
    return kExitRunFailed;
  }
  // Several files dropped onto the program's icon are converted in turn, as on the launcher.
  FilesInTurn how;
  how.extensions = kZobrinDropExtensions;
  how.refusal = kZobrinDropRefusal;
  how.run_to = [&settings, &err](const std::string& path, MessageSink* run_sink) {
    return RunZobrinConversion(settings, path, run_sink, err);
  };
  how.write_line = [&err](std::string_view text) { WriteReasonLine(text, err); };
  // When this returns a code, the dropped files have been handled and that code ends the program.
  // Otherwise start-up goes on with the single path.
  if (const std::optional<int> exit_code = ConvertCommandLineFiles(argc, argv, how, sink)) {
    return *exit_code;
  }
  std::string source_path;
  // Only a link-file path that cannot be converted fails here. It is shown with the
  // settings-unreadable message and ends with kExitNotStarted.
  if (Status status = ZobrinSourcePath(settings, command_line_path, &source_path); !status.ok()) {
    WriteReasonLine(status.reason(), err);
    sink->ShowMessage(kSettingsUnreadableMessage, status.reason());
    return kExitNotStarted;
  }
  if (source_path.empty()) {
    // The reason given when no window is shown: a plain "no file" in standalone mode, the empty
    // link-file setting in link mode, and the unknown mode otherwise, which replaces the text
    // entirely.
    std::string expected = "変換する座標ファイルが指定されていません";
    if (IsLinkMode(settings.pfox_mode)) {
      expected += "（" + settings_path +
                  " の PfOX連携ファイルのパスが空です。SetZobrin で設定してください）";
    } else if (!IsStandaloneMode(settings.pfox_mode)) {
      expected = settings_path + ": PfOX連携モード " + std::to_string(settings.pfox_mode) +
                 " は 0、1、2、3 のどれでもありません。変換するものがありません";
    }
    WindowsStarter show_launcher;
    // Without a hook show_launcher stays empty, and StartWithoutInput is left to report
    // `expected`.
    if (launcher) {
      show_launcher = [&](int* exit_code) { return launcher(settings, settings_path, exit_code); };
    }
    return StartWithoutInput(kProgram, std::move(expected), show_launcher, err);
  }
  return RunZobrinConversion(settings, source_path, sink, err);
}

int RunSetZobrinProgram(MessageSink* sink, TextOutput& err,
                        const ZobrinWindowsHook& settings_dialog) {
  ZobrinSettings settings;
  std::string settings_path;
  // Settings are loaded here so that an unreadable Zobrin.ini stops SetZobrin before any window
  // opens.
  if (!LoadProgramSettings(sink, err, &settings, &settings_path)) return kExitNotStarted;
  // Preset to kExitNotStarted, so a hook that succeeds without setting a code still ends the
  // program with that code.
  int exit_code = kExitNotStarted;
  const Status shown = settings_dialog ? settings_dialog(settings, settings_path, &exit_code)
                                       : Status::Error("このプログラムには画面がありません");
  // When the dialog cannot be shown, only standard error tells why, and the exit code is
  // kExitNotStarted.
  if (shown.ok()) return exit_code;
  WriteReasonLine("設定画面を表示できません: " + shown.reason(), err);
  return kExitNotStarted;
}

}  // namespace survey
