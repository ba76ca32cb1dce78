// Look-ups over a form's controls.
#include "common/forms/form.h"

namespace survey {

// Scans the controls in order by exact name, so the first of duplicate names wins.
const FormControl* Form::Find(std::string_view name) const {
  for (const FormControl& control : controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

// Base "optMenuSw" and index 2 give "optMenuSw_2".
std::string ArrayName(std::string_view base, int index) {
  return std::string(base) + "_" + std::to_string(index);
}

}  // namespace survey
