// What the launcher window and the file chooser of a converter need from their
// program: what differs between the programs, and what the buttons do. No toolkit
// types: each program fills these from its own tables, settings and run
// (ZobrinLauncherConfig, VantorLauncherConfig).
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dropped_files.h"
#include "common/forms/form.h"
#include "common/messages.h"
#include "common/preview/preview.h"
#include "common/status.h"
#include "common/window_place.h"

namespace survey {

// What differs between the two programs' launcher and file chooser. Texts are UTF-8.
struct LauncherConfig {
  const Form* launcher_form = nullptr;  // frmZobrin_Credit or frmVantor_Credit
  const Form* chooser_form = nullptr;   // frmZobrin_FileSelect or frmVantor_FileSelect
  std::string display_name;             // AppDisplayName: "Kestrano"
  std::string file_pattern;             // "*.Xyz", or "" for every file
  std::string settings_file;            // "Zobrin.ini": named when it cannot be written
  // frmZobrin_Preview or frmVantor_Preview: shown beside the file chooser while it is
  // open, drawing the chosen file. Null: no preview.
  const Form* preview_form = nullptr;
  // The extensions (compared in any case) of the files that a drop onto the launcher
  // converts: ".Xyz" for Zobrin; ".Xyz", ".csv" and ".DAT" (the field data that
  // menu-file naming takes) for Vantor. Other files are named as not converted, with
  // `drop_refusal` as the reason.
  std::vector<std::string> drop_extensions;
  std::string drop_refusal;
};

// The program's side of the launcher and the file chooser.
struct LauncherCallbacks {
  // cmdLoadFile was clicked. True: open the file chooser and close the launcher;
  // false: the launcher stays open. Missing: always true.
  std::function<bool()> file_button;
  // cmdSeting was clicked: open the program's settings dialog, which shows the
  // launcher again when it closes. True: it opened, and the launcher closes; false
  // (the settings could not be loaded): the launcher stays. Missing: the button does
  // nothing.
  std::function<bool()> open_settings;
  // Where the file chooser opens (ChooserLeft, ChooserTop).
  std::function<WindowPlace()> chooser_place;
  // The file chooser is closing at `place`: store it as ChooserLeft and ChooserTop and
  // write the settings file. A failure keeps the chooser open.
  std::function<Status(WindowPlace place)> store_chooser_place;
  // Runs the conversion of `source_path` (UTF-8, empty when no file was chosen) and
  // returns the process exit code. The windows close and the program ends afterwards.
  std::function<int(const std::string& source_path)> run_conversion;
  // The launcher has loaded and set AppDisplayName to `display_name`. Optional.
  std::function<void(const std::string& display_name)> launcher_loaded;
  // The preview of the file at `source_path` (UTF-8) as the program reads it with its
  // current settings. Must only read. Missing: the chooser shows no preview.
  std::function<PreviewPicture(const std::string& source_path)> preview;
  // run_conversion with the run's messages going to `sink` instead of the screen: used
  // when several dropped files are converted, so that one summary shows them all.
  // Missing: run_conversion is used and each run shows its own messages.
  std::function<int(const std::string& source_path, MessageSink* sink)> run_conversion_to;
  // Writes `text` as one of the program's lines on standard error. Optional.
  std::function<void(std::string_view text)> write_line;
};

// The dropped files' summary (DroppedFileResult, DropSummaryText, ...) is in
// common/dropped_files.h.

// The launcher's date line: the day `year`-`month`-`day` as the Japanese long date
// ("2026年12月13日": year, month and day without leading zeros, no weekday), whatever the
// user's locale. Both front ends show it.
std::string JapaneseLongDate(int year, int month, int day);

// The message shown when `settings_file` could not be written ("Zobrin.ini を保存できません。").
std::string SettingsNotSavedMessage(std::string_view settings_file);

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_CONFIG_H_
