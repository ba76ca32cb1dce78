// Helpers over the controls of a window.
#include "common/forms/form_controls.h"

#include <algorithm>

namespace survey {

void ShowText(FormControls& controls, std::string_view name, std::string_view utf8) {
  // The comparison is of the raw UTF-8 bytes, so text that looks the same but is encoded
  // differently still counts as a difference and is written.
  if (controls.Text(name) != utf8) controls.SetText(name, utf8);
}

void ShowChecked(FormControls& controls, std::string_view name, bool checked) {
  if (controls.Checked(name) != checked) controls.SetChecked(name, checked);
}

// Rows are matched by the address of the Form, not by its name, so only the very object the table
// holds is found. With two rows for one form, the first row wins.
const FormBinderRow* FindBinder(const FormBinderTable& table, const Form& form) {
  const auto row = std::find_if(table.begin(), table.end(),
                                [&form](const FormBinderRow& r) { return r.form == &form; });
  return row == table.end() ? nullptr : &*row;
}

}  // namespace survey
