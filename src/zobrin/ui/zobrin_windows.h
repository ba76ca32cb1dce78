// Zobrin's and SetZobrin's windows after a start without an input: the launcher
// frmZobrin_Credit and the file chooser frmZobrin_FileSelect, the settings dialog
// (with its layer dialog and folder chooser) behind the launcher's settings button,
// and the conversion of the chosen file by the same run as a file named on the
// command line.
//
// Use once a QApplication exists (`sink` shows message boxes titled "Kestrano"):
//   return RunZobrinWindows(ZobrinFirstWindow::kLauncher, loaded_settings, "Zobrin.ini",
//                           &sink, StandardError());
#ifndef SURVEY_ZOBRIN_UI_ZOBRIN_WINDOWS_H_
#define SURVEY_ZOBRIN_UI_ZOBRIN_WINDOWS_H_

#include <QObject>
#include <string>

#include "common/messages.h"
#include "common/text_output.h"
#include "common/ui/launcher_flow.h"
#include "zobrin/zobrin_settings.h"
#include "zobrin/zobrin_window_entry.h"

namespace survey {

class SettingsEditor;
class ZobrinSettingsWindows;

// The launcher and the file chooser of Zobrin over the settings that `editor` holds:
// they are the program's one ZobrinSettings, which the settings dialog reloads,
// edits and saves, and which the file chooser and the conversion use as they stand.
// (A QObject only to own what it schedules; it has no signals of its own.)
class ZobrinWindows : public QObject {
 public:
  // `editor` (holding the settings, loaded), `settings_windows` (the editor's windows),
  // `sink` and `err` must outlive this object. `settings_path` is the Zobrin.ini that
  // the file chooser writes, the one `editor` reads. While this object lives, Save and
  // Cancel of the settings dialog go on with the launcher, and the dialog's close box
  // ends the program unless the launcher or the chooser is open.
  ZobrinWindows(SettingsEditor* editor, ZobrinSettingsWindows* settings_windows,
                std::string settings_path, MessageSink* sink, TextOutput& err);
  ~ZobrinWindows() override;
  ZobrinWindows(const ZobrinWindows&) = delete;
  ZobrinWindows& operator=(const ZobrinWindows&) = delete;

  // Opens the launcher window anew.
  void ShowLauncher() { flow_.ShowLauncher(); }
  // Runs the windows until the program ends; returns the exit code (that of the
  // conversion run, or 0 when the user ends the program).
  int Run() { return flow_.Run(); }

  LauncherFlow& flow() { return flow_; }
  const ZobrinSettings& settings() const;

 private:
  SettingsEditor* editor_;
  ZobrinSettingsWindows* settings_windows_;
  LauncherFlow flow_;
};

// Runs Zobrin's windows until the program ends and returns its exit code. From the
// launcher, over `settings` (loaded at start-up); or, for SetZobrin, from the settings
// dialog, which loads `settings_path` itself (`settings` is not used), going on with
// the launcher after Save or Cancel. `settings_path` is the Zobrin.ini the program
// read at start-up (FindSettingsFile), which every window writes back. Returns the conversion run's
// exit code, 0 when the user ends the program, or kExitNotStarted when the settings dialog cannot
// load Zobrin.ini at SetZobrin's start (the message is shown through `sink`, the reason written to
// `err`). A QApplication must exist.
int RunZobrinWindows(ZobrinFirstWindow first_window, const ZobrinSettings& settings,
                     const std::string& settings_path, MessageSink* sink, TextOutput& err);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_ZOBRIN_WINDOWS_H_
