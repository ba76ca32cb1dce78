// A validator for text boxes whose text is stored as code page 932.
#include "common/ui/cp932_validator.h"

#include <QLineEdit>
#include <string>

#include "common/codepage.h"

namespace survey {
namespace {

bool FitsCp932(const QString& text) {
  std::string bytes;
  return Utf8ToCp932(text.toStdString(), &bytes).ok();
}

}  // namespace

int CountNonCp932(const QString& text) {
  int count = 0;
  for (const char32_t code_point : text.toUcs4()) {
    if (!FitsCp932(QString::fromUcs4(&code_point, 1))) ++count;
  }
  return count;
}

Cp932Validator::Cp932Validator(QLineEdit* box) : QValidator(box), box_(box) {}

QValidator::State Cp932Validator::validate(QString& input, int& /*pos*/) const {
  if (FitsCp932(input)) return Acceptable;
  if (CountNonCp932(input) < CountNonCp932(box_->text())) return Intermediate;
  return Invalid;
}

}  // namespace survey
