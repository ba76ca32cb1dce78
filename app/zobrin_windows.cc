// Zobrin's window module: the message boxes, and the windows of a start without an
// input (the launcher) or of SetZobrin (the settings dialog first), loaded by the
// programs only when one is shown (see common/window_module.h for the entries).
#include "zobrin/ui/zobrin_windows.h"

#include <iostream>
#include <string>

#include "app/window_entries.h"
#include "common/ui/message_box.h"
#include "common/window_module.h"
#include "zobrin/zobrin_settings.h"

SURVEY_MODULE_ENTRY int SurveyRunWindows(const void* settings, const char* settings_path,
                                         int first_window, char* why_not, size_t why_not_size) {
  survey::WindowApplication application("Kestrano");
  if (!application.status().ok()) {
    return survey::WindowsNotShown(application.status().reason(), why_not, why_not_size);
  }
  const survey::ZobrinSettings loaded = *static_cast<const survey::ZobrinSettings*>(settings);
  survey::MessageBoxSink messages("Kestrano");
  return survey::RunZobrinWindows(first_window == survey::kFirstWindowSettings
                                      ? survey::ZobrinFirstWindow::kSettingsDialog
                                      : survey::ZobrinFirstWindow::kLauncher,
                                  loaded, std::string(settings_path), &messages, std::cerr);
}
