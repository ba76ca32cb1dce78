// What both front ends' hosts of Zobrin's settings windows share: the settings dialog, the
// layer dialog and the folder chooser of one SettingsEditor, opened and closed as
// ZobrinSettingsFlow decides in a front end's generic host `Host` (QtFormHost,
// Win32FormHost), the two dialogs bound by settings_bindings.h. Each front end derives its
// class from SettingsWindowsOn<its host>, adding the folder chooser's lists and its own
// question box; no toolkit is named here.
#ifndef SURVEY_ZOBRIN_FORMS_SETTINGS_WINDOWS_ON_H_
#define SURVEY_ZOBRIN_FORMS_SETTINGS_WINDOWS_ON_H_

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "common/forms/form_controls.h"
#include "common/messages.h"
#include "zobrin/forms/settings_bindings.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/settings_flow.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {

template <typename Host>
class SettingsWindowsOn : private SettingsWindowsHost {
 public:
  ~SettingsWindowsOn() override {
    if (box_questions_ != nullptr && editor_->questions() == box_questions_.get()) {
      editor_->set_questions(nullptr);
    }
    flow_.CloseAll();
    host_.CloseAll();
  }
  SettingsWindowsOn(const SettingsWindowsOn&) = delete;
  SettingsWindowsOn& operator=(const SettingsWindowsOn&) = delete;

  // Runs after Save or Cancel has closed the settings dialog (the program goes on
  // with its launcher). The layer dialog and the folder chooser stay as they are.
  void set_after_close(std::function<void()> after_close) {
    flow_.set_after_close(std::move(after_close));
  }
  // Runs after the user has closed the settings dialog with its close box: the
  // windows are all closed by then, and the program is to end.
  void set_closed_by_user(std::function<void()> closed) {
    flow_.set_closed_by_user(std::move(closed));
  }
  // Closes every window without telling the editor.
  void CloseAll() { flow_.CloseAll(); }

 protected:
  // `editor` and `sink` must outlive this object. When the editor has nowhere to ask its
  // questions, they are asked in `box` (the front end's question box).
  SettingsWindowsOn(SettingsEditor* editor, MessageSink* sink, std::unique_ptr<Questions> box)
      : editor_(editor), flow_(editor, this, sink) {
    host_.AddBinders(SettingsDialogBinders(editor_, &flow_));
    if (editor_->questions() == nullptr) {
      box_questions_ = std::move(box);
      editor_->set_questions(box_questions_.get());
    }
  }

  // The open folder chooser's binding; null when it is closed.
  template <typename Binding>
  Binding* folder_chooser_binding() const {
    return static_cast<Binding*>(host_.BindingOf(ZobrinFolderForm()));
  }

  SettingsEditor* editor_;
  std::unique_ptr<Questions> box_questions_;
  Host host_;
  // Last: its calls reach the windows above.
  ZobrinSettingsFlow flow_;

 private:
  // SettingsWindowsHost: the generic host's windows.
  void LoadForm(const Form& form) override { host_.LoadForm(form); }
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override {
    host_.ShowForm(form, place);
  }
  void RaiseForm(const Form& form) override { host_.RaiseForm(form); }
  void CloseForm(const Form& form) override { host_.CloseForm(form); }
  bool IsOpen(const Form& form) const override { return host_.IsOpen(form); }
  WindowPlace PlaceOf(const Form& form) const override { return host_.PlaceOf(form); }
  // The settings windows end no run of their own: SetZobrin's start and the launcher do.
  void EndRun(int /*exit_code*/) override {}
  void RefreshForm(const Form& form) override { host_.RefreshForm(form); }
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_SETTINGS_WINDOWS_ON_H_
