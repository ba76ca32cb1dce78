// The controls of one open window of a form, by their documented names, free of any
// toolkit: what a window's binding reads, sets and listens to. Each front end
// implements it once over its own drawing of the form tables (Qt: the form builder's
// widgets; Windows: FormWindow), and one generic host per front end opens windows and
// hands each to its binding.
//
// A binding (see FormBinding) wires the controls to a toolkit-free editor or flow:
//   controls.OnClick("cmdSave", [&] { editor->Save(...); });
//   controls.OnTextChange("txtLayerGroupeNo", [&](const std::string& t) { ... });
//   ShowText(controls, "txtLayerGroupeName", view.layer_groupe_name);
#ifndef SURVEY_COMMON_FORMS_FORM_CONTROLS_H_
#define SURVEY_COMMON_FORMS_FORM_CONTROLS_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form.h"
#include "common/window_place.h"

namespace survey {

class FormControls {
 public:
  virtual ~FormControls() = default;

  virtual const Form& form() const = 0;

  // The text of a text box, label or button, as UTF-8.
  virtual std::string Text(std::string_view name) const = 0;
  // Sets the text without raising the control's text-change handler.
  virtual void SetText(std::string_view name, std::string_view utf8) = 0;
  // Check boxes and option buttons. Ticking an option button unticks the others of its
  // frame; unticking every option of a frame is allowed.
  virtual bool Checked(std::string_view name) const = 0;
  virtual void SetChecked(std::string_view name, bool checked) = 0;
  virtual bool Enabled(std::string_view name) const = 0;
  virtual void SetEnabled(std::string_view name, bool enabled) = 0;
  // Gives the keyboard focus to the control (on showing, when the window is hidden).
  virtual void Focus(std::string_view name) = 0;
  // Sets the tip shown over the control (in place of the table's).
  virtual void SetTip(std::string_view name, std::string_view utf8) = 0;
  // Refuses the user's last edit of a text box: the box shows `previous` again with the
  // caret where it stood before the refused keystroke, and the system's refusal sounds.
  virtual void RefuseEdit(std::string_view name, std::string_view previous) = 0;

  // Handlers. A handler may have its window closed by the host (the window is then
  // hidden at once and deleted once no handler runs). Setting a handler again replaces
  // the previous one.
  // A click of a button, check box or option button (after a box's tick has changed).
  virtual void OnClick(std::string_view name, std::function<void()> handler) = 0;
  // The user changed the text of a text box (not raised by SetText).
  virtual void OnTextChange(std::string_view name,
                            std::function<void(const std::string& utf8)> handler) = 0;
  // The window's close box. The window stays as it is: the handler decides.
  virtual void OnClose(std::function<void()> handler) = 0;
  // The window takes local files dropped onto it: their paths (UTF-8), in the order given.
  // The handler runs once the drop has finished, so that it may show message boxes.
  virtual void OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler) = 0;

  // The top-left corner of the window's frame, in twips.
  virtual WindowPlace FramePlace() const = 0;
  virtual void MoveFrameTo(WindowPlace place) = 0;
};

// Sets the text only when it differs, so that a box being typed in keeps its caret.
void ShowText(FormControls& controls, std::string_view name, std::string_view utf8);
// Ticks or unticks only when the state differs.
void ShowChecked(FormControls& controls, std::string_view name, bool checked);

// What a window does, made by its binder when the window opens and kept as long as the
// window is open.
class FormBinding {
 public:
  virtual ~FormBinding() = default;
  // What the window shows has changed in its editor: show it again.
  virtual void Refresh() {}
};

// Makes the binding of a window of `form` just built (hidden): wires its controls,
// fills them from the editor's view, places the frame and sets the focus. Returns
// null when the window has nothing to keep beyond its handlers.
using FormBinder = std::function<std::unique_ptr<FormBinding>(FormControls& controls)>;

// The binders of the windows one host opens: a table, one row a form.
struct FormBinderRow {
  const Form* form = nullptr;
  FormBinder bind;
};
using FormBinderTable = std::vector<FormBinderRow>;

// The row of `form`; null when the table has none.
const FormBinderRow* FindBinder(const FormBinderTable& table, const Form& form);

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_FORM_CONTROLS_H_
