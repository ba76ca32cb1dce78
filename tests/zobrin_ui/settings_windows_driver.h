// Zobrin's settings windows of one front end, driven as a user drives them, by the
// forms and the controls' names. The scenarios in settings_windows_shared_test.cc run
// against each front end through its driver (MakeSettingsWindowsDriver, defined once
// for Qt and once for Windows), so that both are held to the same behaviour.
#ifndef SURVEY_TESTS_ZOBRIN_UI_SETTINGS_WINDOWS_DRIVER_H_
#define SURVEY_TESTS_ZOBRIN_UI_SETTINGS_WINDOWS_DRIVER_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/forms/form.h"
#include "common/messages.h"
#include "common/status.h"
#include "common/window_place.h"

namespace survey {

class SettingsEditor;

namespace testing {

class SettingsWindowsDriver {
 public:
  virtual ~SettingsWindowsDriver() = default;

  // Makes the front end's settings windows over `editor` (messages to `sink`), with the
  // folder chooser listing one drive, the folder `top`, and shows the settings dialog.
  virtual Status Open(SettingsEditor* editor, MessageSink* sink, const std::string& top,
                      std::function<void()> after_close, std::function<void()> closed_by_user) = 0;
  // Deletes the windows.
  virtual void Reset() = 0;

  // The open window of `form` (an identity that stays while it is open); null when closed.
  virtual const void* Window(const Form& form) const = 0;
  virtual bool Visible(const Form& form) const = 0;
  virtual std::string Text(const Form& form, std::string_view name) const = 0;
  virtual bool Checked(const Form& form, std::string_view name) const = 0;
  // A click of a button, a check box or an option button, as the user makes it.
  virtual void Click(const Form& form, std::string_view name) = 0;
  // Puts `utf8` in place of what a box holds, as the user types it.
  virtual void Type(const Form& form, std::string_view name, std::string_view utf8) = 0;
  // The window's close box.
  virtual void CloseBox(const Form& form) = 0;
  // Moves the window's frame to `place` (twips).
  virtual void MoveTo(const Form& form, WindowPlace place) = 0;
  // Lets the toolkit handle what is waiting (windows closed from their own handlers).
  virtual void Settle() = 0;
};

std::unique_ptr<SettingsWindowsDriver> MakeSettingsWindowsDriver();

}  // namespace testing
}  // namespace survey

#endif  // SURVEY_TESTS_ZOBRIN_UI_SETTINGS_WINDOWS_DRIVER_H_
