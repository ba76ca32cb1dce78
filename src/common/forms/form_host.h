// What the flows ask of a front end: open, close and measure the windows their form
// tables describe, and end the run. A flow decides; its host draws and forwards the
// user's clicks back to it.
#ifndef SURVEY_COMMON_FORMS_FORM_HOST_H_
#define SURVEY_COMMON_FORMS_FORM_HOST_H_

#include <optional>

#include "common/forms/form.h"
#include "common/window_place.h"

namespace survey {

class FormHost {
 public:
  virtual ~FormHost() = default;

  // Opens a new window of `form`, loaded and shown, with its frame at `place`, or
  // centred on the screen when there is none.
  virtual void ShowForm(const Form& form, std::optional<WindowPlace> place) = 0;
  // Brings the open window of `form` to the front and gives it the focus.
  virtual void RaiseForm(const Form& form) = 0;
  // Closes the open window of `form`, if any.
  virtual void CloseForm(const Form& form) = 0;
  // True while a window of `form` is open.
  virtual bool IsOpen(const Form& form) const = 0;
  // Where the frame of the open window of `form` stands.
  virtual WindowPlace PlaceOf(const Form& form) const = 0;
  // The flow has ended with `exit_code`: leave the run.
  virtual void EndRun(int exit_code) = 0;
  // What the open window of `form` shows has changed (a new preview): paint it again.
  // Hosts without such windows need not do anything.
  virtual void RefreshForm(const Form& /*form*/) {}
};

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_FORM_HOST_H_
