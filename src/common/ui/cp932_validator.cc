// A validator for text boxes whose text is stored as code page 932.
#include "common/ui/cp932_validator.h"

#include <QLineEdit>
#include <string>
#include <utility>

#include "common/codepage.h"

namespace survey {
namespace {

// The converted bytes are only needed by Utf8ToCp932's signature; only success counts.
bool FitsCp932(const QString& text) {
  std::string bytes;
  return Utf8ToCp932(text.toStdString(), &bytes).ok();
}

}  // namespace

int CountNonCp932(const QString& text) {
  // The whole text is tried first, so a text that fits takes one conversion; only otherwise is
  // each code point converted on its own and counted.
  if (FitsCp932(text)) return 0;
  int count = 0;
  for (const char32_t code_point : text.toUcs4()) {
    if (!FitsCp932(QString::fromUcs4(&code_point, 1))) ++count;
  }
  return count;
}

QValidator::State Cp932Validator::validate(QString& input, int& /*pos*/) const {
  const int unreadable = CountNonCp932(input);
  if (unreadable == 0) {
    // The rule is skipped when the text equals the last text taken, so a text set by the program
    // stays Acceptable even where the rule would refuse it.
    if (rule_ && input != last_valid_ && !rule_(input)) return Invalid;
    last_valid_ = input;
    return Acceptable;
  }
  if (input == last_valid_) return Intermediate;
  // Only a strict fall counts: for example, deleting one of two unreadable characters (2 to 1) is
  // taken, while typing next to them keeps 2 and is refused.
  if (unreadable < CountNonCp932(last_valid_)) {
    last_valid_ = input;
    return Intermediate;
  }
  return Invalid;
}

void UseCp932Validator(QLineEdit* box, Cp932Validator::Rule rule) {
  box->setValidator(new Cp932Validator(box, std::move(rule)));
}

void SetCp932BoxText(QLineEdit* box, const QString& text) {
  if (const auto* validator = qobject_cast<const Cp932Validator*>(box->validator())) {
    // last_valid_ is set before setText, so later edits are measured against this text and its
    // unreadable characters.
    validator->TextSetByProgram(text);
  }
  box->setText(text);
}

}  // namespace survey
