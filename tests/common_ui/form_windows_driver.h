// A program's open windows in one front end, driven as a user drives them, by the forms
// they are drawn from and the controls' names. Each program's window scenarios run
// against both front ends through a driver that adds to this how the program's windows
// are made and run (vantor_ui/vantor_windows_driver.h, zobrin_ui/zobrin_windows_driver.h);
// form_windows_driver_qt.h and win32/form_windows_driver_win32.h implement it once per
// toolkit.
#ifndef SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_H_
#define SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form.h"
#include "common/preview/preview.h"
#include "common/window_place.h"

namespace survey::testing {

// A step of a user while a program's windows run their own event loop: once a window
// drawn from `form` is open, `action` runs, inside that loop.
struct WindowStep {
  const Form* form;
  std::function<void()> action;
};

// How a run of a program's windows that took steps ended.
struct StepsRun {
  int exit_code = -1;
  // The form whose window the first step not taken waited for; empty when every step
  // was taken.
  std::string waiting_for;
};

class FormWindowsDriver {
 public:
  virtual ~FormWindowsDriver() = default;

  // The open window of `form` (an identity that stays while it is open); null when closed.
  virtual const void* Window(const Form& form) const = 0;
  virtual bool Visible(const Form& form) const = 0;
  // The window's caption.
  virtual std::string Caption(const Form& form) const = 0;
  // The text of a text box or the caption of a button.
  virtual std::string Text(const Form& form, std::string_view name) const = 0;
  virtual bool Checked(const Form& form, std::string_view name) const = 0;
  // A click of a button, a check box or an option button, as the user makes it.
  virtual void Click(const Form& form, std::string_view name) = 0;
  // Keys into a text box. Type: what the box holds selected, `utf8` typed over it a
  // character at a time (nothing: the selection deleted). TypeAtEnd: `utf8` typed after
  // what the box holds. Backspace: the key, once. Paste: `utf8` in place of what the box
  // holds, at once.
  virtual void Type(const Form& form, std::string_view name, std::string_view utf8) = 0;
  virtual void TypeAtEnd(const Form& form, std::string_view name, std::string_view utf8) = 0;
  virtual void Backspace(const Form& form, std::string_view name) = 0;
  virtual void Paste(const Form& form, std::string_view name, std::string_view utf8) = 0;
  // The window's close box.
  virtual void CloseBox(const Form& form) = 0;
  // The top-left corner of the window's frame, and moving it there (twips; beyond what a
  // settings file holds, as a window can stand).
  virtual WindowPlace PlaceOf(const Form& form) const = 0;
  virtual void MoveTo(const Form& form, int left, int top) = 0;
  // Local files (UTF-8 paths) dropped onto the window as a file manager drops them;
  // whether the window takes dropped files. What the drop starts runs once the toolkit
  // handles what is waiting (Settle, or the windows' own event loop).
  virtual bool DropFiles(const Form& form, const std::vector<std::string>& paths) = 0;

  // The lists of the open file chooser drawn from `chooser`: the names its file list
  // shows; a click, and a double-click, on the file `name` (false when it is not listed).
  virtual std::vector<std::string> Files(const Form& chooser) const = 0;
  virtual bool ChooseFile(const Form& chooser, std::string_view name) = 0;
  virtual bool DoubleClickFile(const Form& chooser, std::string_view name) = 0;
  // The path the file chooser gives for the file `name` of `folder`: the folder as the
  // front end names it, with the system's separators.
  virtual std::string ChooserPath(const std::filesystem::path& folder,
                                  std::string_view name) const = 0;
  // What the open preview drawn from `preview` lays out; empty when it is closed.
  virtual PreviewLayout Preview(const Form& preview) const = 0;

  // Lets the toolkit handle what is waiting (windows closed from their own handlers,
  // dropped files). Not from inside a step.
  virtual void Settle() = 0;
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_COMMON_UI_FORM_WINDOWS_DRIVER_H_
