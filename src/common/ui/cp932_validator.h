// A validator for text boxes whose text is stored as code page 932: characters that
// the code page cannot hold cannot be typed or pasted.
#ifndef SURVEY_COMMON_UI_CP932_VALIDATOR_H_
#define SURVEY_COMMON_UI_CP932_VALIDATOR_H_

#include <QValidator>

class QLineEdit;

namespace survey {

// Number of characters of `text` that code page 932 cannot hold.
int CountNonCp932(const QString& text);

class Cp932Validator : public QValidator {
  Q_OBJECT

 public:
  // `box` is the text box validated; it owns the validator.
  explicit Cp932Validator(QLineEdit* box);

  // Acceptable when code page 932 holds every character. A text that already holds
  // characters it cannot (shown from bytes that were not valid) may only lose them:
  // such an edit is Intermediate, every other edit that adds one is Invalid.
  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* box_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_CP932_VALIDATOR_H_
