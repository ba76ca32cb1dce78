// Vantor's settings dialog frmVantor_Initialize as a form table.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_FORMS_H_
#define SURVEY_VANTOR_FORMS_VANTOR_FORMS_H_

#include "common/forms/form.h"

namespace survey {

// Control arrays: optMenuSw_0..2 (MenuSw 0..2) and txtOrgDataColumn_0..5 (点名, X,
// Y, Z, 点種, 備考).
inline constexpr int kNamingOptionCount = 3;
inline constexpr int kColumnBoxCount = 6;
// optSeparator_0..2: comma, tab, spaces (Separator "0", "1", "2").
inline constexpr int kSeparatorOptionCount = 3;

const Form& VantorSettingsForm();

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_FORMS_H_
