// The settings editor's windows on Windows, and SetZobrin's start.
#include "zobrin/win32/settings_windows_win32.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exit_codes.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/message_box_win32.h"
#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_bindings.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/win32/folder_chooser_win32.h"

namespace survey {

ZobrinSettingsWin32Windows::ZobrinSettingsWin32Windows(SettingsEditor* editor, MessageSink* sink)
    : SettingsWindowsOn(editor, sink,
                        std::make_unique<QuestionBoxWin32>(std::string(kKestranoDisplayName))) {
  // The chooser lists the drives given to set_drives, else the machine's drives, listed anew each
  // time it opens.
  host_.AddBinders({{&ZobrinFolderForm(), [this](FormControls& controls) {
                       return std::make_unique<FolderChooserBinding>(
                           controls, editor_, &flow_, drives_ ? *drives_ : ListDrives());
                     }}});
}

std::wstring ZobrinSettingsWin32Windows::folder_chooser_folder() const {
  // Null when the chooser is closed, which gives the empty folder and no load move.
  const FolderChooserBinding* chooser = folder_chooser_binding<FolderChooserBinding>();
  return chooser != nullptr ? chooser->Folder() : std::wstring();
}

std::optional<std::string> ZobrinSettingsWin32Windows::FolderChooserLoadMove() const {
  const FolderChooserBinding* chooser = folder_chooser_binding<FolderChooserBinding>();
  if (chooser == nullptr || !chooser->load_move()) return std::nullopt;
  return Narrow(*chooser->load_move());
}

Status ZobrinSettingsWin32Windows::ShowSettingsDialog() {
  // Cleared first so that a window failure from an earlier opening is not reported again. The
  // flow's own failure (Zobrin.ini unreadable) is returned before the host's.
  host_.clear_failure();
  const Status status = flow_.ShowSettingsDialog();
  if (!status.ok()) return status;
  return host_.last_failure();
}

int RunSetZobrinWin32(SettingsEditor* editor, MessageSink* sink, SettingsContinuationWin32 then) {
  ZobrinSettingsWin32Windows windows(editor, sink);
  bool done = false;
  bool go_on = false;
  // Save or Cancel closed the dialog. Without `then` every window closes and the run ends with 0;
  // with it the loop stops and `then` takes over.
  windows.set_after_close([&] {
    go_on = static_cast<bool>(then);
    if (!go_on) windows.CloseAll();
    done = true;
  });
  // The close box only stops the loop. go_on stays false, so 0 is returned.
  windows.set_closed_by_user([&done] { done = true; });
  // The loop never runs when Zobrin.ini cannot be loaded.
  if (!windows.ShowSettingsDialog().ok()) return kExitNotStarted;
  RunMessageLoop([&done] { return done; });
  // The callbacks capture this frame's locals and `then` installs its own, so they are removed
  // before it runs.
  windows.set_after_close(nullptr);
  windows.set_closed_by_user(nullptr);
  return go_on ? then(windows) : kExitSuccess;
}

}  // namespace survey
