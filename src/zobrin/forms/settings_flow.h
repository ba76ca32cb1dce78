// ZobrinSettingsFlow: which of Zobrin's settings windows opens, closes, comes to the
// front or comes back, free of any toolkit: the settings dialog, the layer dialog and
// the folder chooser of one SettingsEditor, as the editor's operations say. A
// SettingsWindowsHost draws them and forwards their clicks here; the windows hand
// their edits to the editor themselves.
#ifndef SURVEY_ZOBRIN_FORMS_SETTINGS_FLOW_H_
#define SURVEY_ZOBRIN_FORMS_SETTINGS_FLOW_H_

#include <functional>
#include <optional>
#include <string>

#include "common/forms/form_host.h"
#include "common/messages.h"
#include "common/status.h"
#include "zobrin/forms/settings_editor.h"

namespace survey {

// What the settings windows ask of a front end beyond FormHost.
class SettingsWindowsHost : public FormHost {
 public:
  // Makes and loads a window of `form` without showing it; ShowForm then places and
  // shows that window.
  virtual void LoadForm(const Form& form) = 0;
  // The folder that the folder chooser's load moved its list to, away from the
  // working folder; none when it stayed there. Asked right after LoadForm.
  virtual std::optional<std::string> FolderChooserLoadMove() const = 0;
  // Brings the open window of `form` up to what the editor now holds.
  virtual void RefreshForm(const Form& form) = 0;
};

class ZobrinSettingsFlow {
 public:
  // `editor`, `host` and `sink` (may be null) must outlive the flow. While it lives,
  // a change the layer dialog or the folder chooser makes refreshes the settings
  // dialog.
  ZobrinSettingsFlow(SettingsEditor* editor, SettingsWindowsHost* host, MessageSink* sink);
  ~ZobrinSettingsFlow();
  ZobrinSettingsFlow(const ZobrinSettingsFlow&) = delete;
  ZobrinSettingsFlow& operator=(const ZobrinSettingsFlow&) = delete;

  // Loads the settings dialog anew (SettingsEditor::Open) and shows it at its stored
  // place; a dialog already open only comes to the front. When Zobrin.ini cannot be
  // loaded, shows "Zobrin.ini を読み込めません。" with the reason, opens nothing and
  // returns the failure.
  Status ShowSettingsDialog();

  // Runs after Save or Cancel has closed the settings dialog.
  void set_after_close(std::function<void()> after_close) { after_close_ = std::move(after_close); }
  // Runs after the settings dialog's close box has closed every window.
  void set_closed_by_user(std::function<void()> closed) { closed_by_user_ = std::move(closed); }

  // Closes every window without telling the editor.
  void CloseAll();

  // The settings dialog's clicks.
  void BrowseClicked(int k);  // cmdPathFolderCf(k)
  void LayerSetClicked();     // cmdLayerSet
  void SettingsFinished();    // Save succeeded or Cancel ran: the editor has closed it
  void SettingsClosedByUser();
  // The layer dialog's cmdBack, after the editor has closed it; `reopen_settings`: the
  // settings dialog is to be loaded anew.
  void LayerBackClicked(bool reopen_settings);
  // The layer dialog's close box, and the folder chooser's end (OK, Cancel or its
  // close box).
  void LayerDialogClosed();
  void FolderChooserClosed();

 private:
  SettingsEditor* editor_;
  SettingsWindowsHost* host_;
  MessageSink* sink_;
  std::function<void()> after_close_;
  std::function<void()> closed_by_user_;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_SETTINGS_FLOW_H_
