// The windows of the settings editor together, and SetZobrin's start.
#include "zobrin/ui/settings_windows.h"

#include <QDir>
#include <QEventLoop>
#include <string>
#include <utility>

#include "common/ui/message_box.h"
#include "zobrin/forms/settings_bindings.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/zobrin_run.h"

namespace survey {

// The base class is given a question box titled kKestranoDisplayName for the questions that the
// editor has nowhere else to ask.
ZobrinSettingsWindows::ZobrinSettingsWindows(SettingsEditor* editor, MessageSink* sink)
    : SettingsWindowsOn(editor, sink,
                        std::make_unique<QuestionBox>(std::string(kKestranoDisplayName))) {
  // Each time the folder chooser opens, its binding gets the drives given to set_drives, or else
  // ListDrives of the working directory, and it starts on that working directory.
  host_.AddBinders({{&ZobrinFolderForm(), [this](FormControls& controls) {
                       const QString current = QDir::currentPath();
                       return std::make_unique<FolderChooserBinding>(
                           controls, editor_, &flow_, drives_ ? *drives_ : ListDrives(current),
                           current);
                     }}});
}

// nullopt when the chooser is closed or its list stayed on the working directory during the load.
std::optional<std::string> ZobrinSettingsWindows::FolderChooserLoadMove() const {
  const FolderChooserBinding* chooser = folder_chooser_binding();
  if (chooser == nullptr || !chooser->load_move()) return std::nullopt;
  return chooser->load_move()->toStdString();
}

int RunSetZobrin(SettingsEditor* editor, MessageSink* sink, SettingsContinuation then) {
  ZobrinSettingsWindows windows(editor, sink);
  QEventLoop loop;
  bool go_on = false;
  // go_on records whether a continuation exists; without one, every window still open is closed
  // before the loop ends.
  windows.set_after_close([&] {
    go_on = static_cast<bool>(then);
    if (!go_on) windows.CloseAll();
    loop.exit(kExitSuccess);
  });
  windows.set_closed_by_user([&loop] { loop.exit(kExitSuccess); });
  // When the dialog cannot be loaded, the loop never runs.
  if (!windows.ShowSettingsDialog().ok()) return kExitNotStarted;
  const int code = loop.exec();
  // Cleared before `then` runs, so later closes no longer reach this finished loop and `then` can
  // install its own callbacks.
  windows.set_after_close(nullptr);
  windows.set_closed_by_user(nullptr);
  // Both callbacks exit with kExitSuccess, so without `then` the result is kExitSuccess.
  return go_on ? then(windows) : code;
}

}  // namespace survey
