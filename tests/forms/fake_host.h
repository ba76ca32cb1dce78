// A front end for the flows' tests: records the windows asked for and the messages.
#ifndef SURVEY_TESTS_FORMS_FAKE_HOST_H_
#define SURVEY_TESTS_FORMS_FAKE_HOST_H_

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/forms/form_host.h"
#include "common/messages.h"

namespace survey::testing {

// Records what the flow asks for, one line a request that changes something.
template <typename Base = FormHost>
class FakeHostOf : public Base {
 public:
  // Stands in for the form host in tests. Each request that changes a window appends one short
  // text line to the public log, and a private set of open form names decides whether raise, close
  // and refresh count. ShowForm adds the name and records the requested corner, or "centred" when
  // no place is given. Raise and refresh log only for forms in the set, and close logs only when
  // it actually removes a name. TakeLog hands back the lines and leaves the log empty, so each
  // check sees only what happened since the previous one.
  void ShowForm(const Form& form, std::optional<WindowPlace> place) override {
    open_.insert(form.name);
    log.push_back("show " + form.name +
                  (place ? " at " + std::to_string(place->left) + "," + std::to_string(place->top)
                         : std::string(" centred")));
  }
  void RaiseForm(const Form& form) override {
    if (open_.count(form.name) > 0) log.push_back("raise " + form.name);
  }
  void CloseForm(const Form& form) override {
    if (open_.erase(form.name) > 0) log.push_back("close " + form.name);
  }
  bool IsOpen(const Form& form) const override { return open_.count(form.name) > 0; }
  // Answers with the public place field whichever form is asked about, so a test steers every
  // reported position by assigning that one value.
  WindowPlace PlaceOf(const Form& /*form*/) const override { return place; }
  void EndRun(int exit_code) override { log.push_back("end " + std::to_string(exit_code)); }
  void RefreshForm(const Form& form) override {
    if (open_.count(form.name) > 0) log.push_back("refresh " + form.name);
  }

  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  WindowPlace place{-30, 4500};

 private:
  std::set<std::string> open_;
};

class RecordingSink : public MessageSink {
 public:
  void ShowMessage(std::string_view text, std::string_view detail) override {
    shown.push_back(std::string(text) + " | " + std::string(detail));
  }
  std::vector<std::string> shown;
};

using FakeHost = FakeHostOf<>;

}  // namespace survey::testing

#endif  // SURVEY_TESTS_FORMS_FAKE_HOST_H_
