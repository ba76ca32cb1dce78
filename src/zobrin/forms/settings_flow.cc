// ZobrinSettingsFlow: Zobrin's settings windows together.
#include "zobrin/forms/settings_flow.h"

#include <string_view>

#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/zobrin_run.h"

namespace survey {

// Each window is refreshed only if the host reports it open, so a change made while the layer
// dialog or the settings dialog is closed refreshes nothing there.
ZobrinSettingsFlow::ZobrinSettingsFlow(SettingsEditor* editor, SettingsWindowsHost* host,
                                       MessageSink* sink)
    : editor_(editor), host_(host), sink_(sink) {
  // The folder chooser and the layer dialog change what the settings dialog shows; a
  // Save that takes values from the files changes what both dialogs show.
  editor_->set_view_changed_callback([this] {
    if (host_->IsOpen(ZobrinSettingsForm())) host_->RefreshForm(ZobrinSettingsForm());
    if (host_->IsOpen(ZobrinLayerForm())) host_->RefreshForm(ZobrinLayerForm());
  });
}

// The callback set in the constructor captures `this`. Clearing it here keeps the editor from
// calling into a destroyed flow.
ZobrinSettingsFlow::~ZobrinSettingsFlow() { editor_->set_view_changed_callback(nullptr); }

Status ZobrinSettingsFlow::ShowSettingsDialog() {
  const Form& form = ZobrinSettingsForm();
  // Both the host and the editor must agree that the dialog is open. A window still shown after
  // the editor's session ended is closed and reloaded instead of raised.
  if (host_->IsOpen(form) && editor_->is_open()) {
    host_->RaiseForm(form);
    return Status::Ok();
  }
  // Any leftover window is closed before Open, so the window shown next is bound to freshly loaded
  // values.
  host_->CloseForm(form);
  const Status status = editor_->Open();
  if (!status.ok()) {
    // The message appears only when a sink was given. The failure is returned either way, and no
    // window is shown.
    if (sink_ != nullptr) sink_->ShowMessage(kSettingsUnreadableMessage, status.reason());
    return status;
  }
  // The place is read after Open, so it is the one the editor holds for this session.
  host_->ShowForm(form, editor_->view().place);
  return Status::Ok();
}

void ZobrinSettingsFlow::CloseAll() {
  host_->CloseForm(ZobrinSettingsForm());
  host_->CloseForm(ZobrinLayerForm());
  host_->CloseForm(ZobrinFolderForm());
}

// `k` is the row of the clicked browse button: 0 for the first path row, 1 for the second.
void ZobrinSettingsFlow::BrowseClicked(int k) {
  const Form& form = ZobrinFolderForm();
  if (host_->IsOpen(form) && editor_->folder_chooser_open()) {
    // Already open: only the target changes; the chooser keeps its folder.
    editor_->FolderChooserOpened(k, std::nullopt);
    host_->RaiseForm(form);
    return;
  }
  host_->CloseForm(form);
  host_->LoadForm(form);
  // This must follow LoadForm, because it reports what that load did. The view built from `moved`
  // points into a local that outlives the call.
  const std::optional<std::string> moved = host_->FolderChooserLoadMove();
  const WindowPlace place = editor_->FolderChooserOpened(
      k, moved ? std::optional<std::string_view>(*moved) : std::nullopt);
  host_->ShowForm(form, place);
}

void ZobrinSettingsFlow::LayerSetClicked() {
  const Form& form = ZobrinLayerForm();
  if (host_->IsOpen(form) && editor_->layer_dialog_open()) {
    // Already open: it keeps what it shows and only comes to the front.
    editor_->LayerDialogOpened();
    host_->RaiseForm(form);
    return;
  }
  // On a fresh open, the editor is told first, so layer_view().place is the place for this
  // opening.
  host_->CloseForm(form);
  editor_->LayerDialogOpened();
  host_->ShowForm(form, editor_->layer_view().place);
}

void ZobrinSettingsFlow::LayerBackClicked(bool reopen_settings) {
  // A failed reload's status is dropped, because ShowSettingsDialog has already shown its message.
  // The layer dialog is closed in every case, after the settings dialog is handled.
  if (reopen_settings || !host_->IsOpen(ZobrinSettingsForm())) {
    (void)ShowSettingsDialog();
  } else {
    host_->RaiseForm(ZobrinSettingsForm());
  }
  host_->CloseForm(ZobrinLayerForm());
}

void ZobrinSettingsFlow::LayerDialogClosed() { host_->CloseForm(ZobrinLayerForm()); }

void ZobrinSettingsFlow::FolderChooserClosed() { host_->CloseForm(ZobrinFolderForm()); }

// Only the settings window closes here; the layer dialog and the folder chooser are left as they
// are.
void ZobrinSettingsFlow::SettingsFinished() {
  host_->CloseForm(ZobrinSettingsForm());
  if (after_close_) after_close_();
}

// All three windows close before the callback runs. An unset callback is skipped.
void ZobrinSettingsFlow::SettingsClosedByUser() {
  CloseAll();
  if (closed_by_user_) closed_by_user_();
}

}  // namespace survey
