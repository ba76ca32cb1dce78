// Zobrin's start-up and conversion run: a point file to the text that P_UtilW
// imports, standalone (output beside the input) or in PfOX link mode (output in
// place of the link file).
//
// Output text (code page 932, CR LF after every line): every input line unchanged;
// with lines (PfoxMode 1 and 3) each polyline run is preceded by "SOL" (or "SOL d",
// d being the run's LineTypeLayers entry when it is not empty) and followed by
// "EOL". A polyline run is a maximal block of consecutive rows whose codes share
// their first four characters and whose line type (the first two characters of the
// code as a whole number) lies in 31..99.
#ifndef SURVEY_ZOBRIN_ZOBRIN_RUN_H_
#define SURVEY_ZOBRIN_ZOBRIN_RUN_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cut_codes.h"
#include "common/exit_codes.h"
#include "common/file_blocks.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"
#include "zobrin/zobrin_settings.h"

namespace survey {

// Messages (UTF-8).
inline constexpr std::string_view kConversionSucceededMessage = "変換成功！！";
inline constexpr std::string_view kConversionFailedMessage = "変換できません！！";
inline constexpr std::string_view kSettingsUnreadableMessage = "Zobrin.ini を読み込めません。";
// Link mode given a file on the command line (a file dropped onto the program).
inline constexpr std::string_view kLinkModeFileRefusedMessage =
    "PfOX連携モードでは、P_UtilW の入力ファイル\n"
    "だけを変換します。\n"
    "渡されたファイルは変換していません\n"
    "（P_UtilW の入力ファイルもそのままです）。\n"
    "\n"
    "このファイルを変換するには、SetZobrin の\n"
    "「＜ＰｆＯＸとの連携＞」で\n"
    "「単独使用・結線なし」か\n"
    "「単独使用・結線あり」を選んで\n"
    "保存してください。";

// The files Zobrin converts: point files. The file chooser lists those of
// kZobrinChooserPattern; of the files dropped onto the launcher or the program's icon it
// converts those with one of kZobrinDropExtensions (in any case), and names any other as not
// converted, with kZobrinDropRefusal as the reason.
inline constexpr std::string_view kZobrinChooserPattern = "*.Xyz";
inline const std::vector<std::string> kZobrinDropExtensions = {".Xyz"};
inline constexpr std::string_view kZobrinDropRefusal = "座標ファイル（.Xyz）ではありません";

// The file link mode writes in the JW-CAD folder before it takes the link file's place.
inline constexpr std::string_view kLinkTempFileName = "SU_temp.txt";

// The path (UTF-8) of the file to convert: `command_line_path` in PfoxMode 0 and 1,
// LinkFilePath in 2 and 3, empty for any other mode. Empty means "no input". Fails
// when LinkFilePath is not valid code page 932 text.
Status ZobrinSourcePath(const ZobrinSettings& settings, std::string_view command_line_path,
                        std::string* source_path);

// The path (UTF-8) the run writes: beside the source with the extension ".txt" in
// PfoxMode 0 and 1, SU_temp.txt in JwCadPath in 2 and 3. Fails for an empty or
// unconvertible JwCadPath in link mode and for a PfoxMode outside 0..3.
Status ZobrinOutputPath(const ZobrinSettings& settings, std::string_view source_path,
                        std::string* output_path);

// Converts the lines of a point file (read by `lines`; `label` names it in failure
// reasons) into the output text, written to `out` as it goes (on failure what was written
// is to be dropped). With `polylines`, runs get SOL
// and EOL lines using `line_type_layers`. Fails, with the line number, when X, Y or
// Z of a line is not a number or a code does not begin with a line-type number, and
// when the file has more than 32766 rows or the output would (rows + 2 x runs).
// `cut_codes`, when given, receives the rows whose code looks cut by a spreadsheet
// (IsSpreadsheetCutCode); they convert all the same.
Status ConvertZobrinLines(LineReader* lines, std::string_view label, bool polylines,
                          const std::array<std::string, 100>& line_type_layers, BlockWriter* out,
                          std::vector<CutCode>* cut_codes = nullptr);

// Puts the text already written to `temp_path` (SU_temp.txt) in the place of the
// link file: one rename over it, or, when the two lie on different file systems, an
// atomic replacement of the link file with a copy of `temp_path` followed by removing
// `temp_path`. A missing link file is no obstacle. On failure the link file is
// unchanged and `temp_path` is removed.
Status HandOverLinkFile(std::string_view temp_path, std::string_view link_path);

// Steps of one run without messages: reads `source_path` (an empty path fails: no
// file was chosen) a block at a time, writing the text as it is built into a temporary
// file that replaces the output path atomically once the whole input has converted, and, in
// link mode, puts it in the link file's place (the link file is replaced in one
// rename; across file systems it is replaced atomically by a copy) and removes
// SU_temp.txt. Standalone, an existing output with other bytes is first kept as
// "<name>.bak", or the next free "<name>.<n>.bak" (AtomicFileWriter with keep_backup). `notes`,
// when given, receives what the user should know of a run that succeeded: the warning about codes
// that look cut by a spreadsheet (CutCodesWarning) and the note that a .bak was kept. On failure no
// output is left behind and the link file is unchanged.
Status ConvertZobrinFile(const ZobrinSettings& settings, std::string_view source_path,
                         std::vector<std::string>* notes = nullptr);

// One whole conversion run with its messages. Standalone, success shows
// "変換成功！！", with the run's notes as its detail, when MessageSwitch reads as the
// number 0 and writes each note as a line "Zobrin: <note>" to `err` (a MessageSwitch that is
// not a number fails the run after the output has been written); failure shows
// "変換できません！！" with the reason as detail when MessageSwitch is exactly "0".
// Link mode shows nothing. A failure writes one line "Zobrin: <reason>" to `err`.
// Codes that look cut by a spreadsheet convert as they are, with one line
// "Zobrin: <warning>" on `err` and the warning as the success message's detail.
// Returns kExitSuccess or kExitRunFailed.
int RunZobrinConversion(const ZobrinSettings& settings, std::string_view source_path,
                        MessageSink* sink, TextOutput& err);

// Shows the program's windows over the settings loaded at start-up from
// `settings_path` (UTF-8; the file the windows write back) and sets `*exit_code` once
// they have ended; fails, with the reason, when no window can be shown (no display
// is reachable).
using ZobrinWindowsHook = std::function<Status(const ZobrinSettings& settings,
                                               const std::string& settings_path, int* exit_code)>;

// Zobrin: loads Zobrin.ini (from the working directory, the program's folder or the
// user's settings folder, a copy being made there where needed: FindSettingsFile;
// a copy made is told by one line on `err` and, with messages on, by a message),
// takes the input path from the
// command line (all arguments joined, trimmed, quotes removed; in PfoxMode 2 and 3
// LinkFilePath instead) and runs the conversion. In PfoxMode 2 and 3 a path on the
// command line (a file dropped onto the program) is refused: nothing is converted, the
// link file is not touched, one line on `err` and, when MessageSwitch is "0",
// kLinkModeFileRefusedMessage say that link mode converts only the link file and how
// to switch, and it returns kExitRunFailed. Outside link mode, several files on the
// command line (CommandLineFiles: dropped onto the program's icon) are converted in turn
// with one summary and the worst exit code (ConvertFilesInTurn). Without an input it shows the
// launcher through `launcher` and returns its exit code. Without settings (message
// and one line on `err`), or without an input when there is no launcher or it
// cannot be shown (one line on `err`), nothing is written and it returns
// kExitNotStarted.
int RunZobrinProgram(int argc, const char* const* argv, MessageSink* sink, TextOutput& err,
                     const ZobrinWindowsHook& launcher = nullptr);

// SetZobrin: loads Zobrin.ini as Zobrin does (with the same failure), then, whatever
// the command line holds, shows the windows from the settings dialog through
// `settings_dialog` and returns their exit code. When Zobrin.ini cannot be loaded or
// no window can be shown, writes one line on `err` and returns kExitNotStarted.
int RunSetZobrinProgram(MessageSink* sink, TextOutput& err,
                        const ZobrinWindowsHook& settings_dialog);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_ZOBRIN_RUN_H_
