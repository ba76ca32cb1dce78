// Status: the result of an operation that can fail, with a reason a user can read.
#ifndef SURVEY_COMMON_STATUS_H_
#define SURVEY_COMMON_STATUS_H_

#include <string>
#include <string_view>
#include <utility>

namespace survey {

// Either success or a failure with its reason (UTF-8). The reason names the file,
// the line number where there is one, and what was wrong, for example
// "a.Xyz: line 3: X is not a number".
class Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Error(std::string reason) { return Status(std::move(reason)); }

  bool ok() const { return !failed_; }
  const std::string& reason() const { return reason_; }

  // The same failure with "context: " in front of its reason; success stays success.
  Status WithContext(std::string_view context) const {
    if (ok()) return *this;
    return Error(std::string(context) + ": " + reason_);
  }

 private:
  explicit Status(std::string reason) : failed_(true), reason_(std::move(reason)) {}

  bool failed_ = false;
  std::string reason_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_STATUS_H_
