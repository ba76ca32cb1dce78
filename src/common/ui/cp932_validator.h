// A validator for text boxes whose text is stored as code page 932: characters that
// the code page cannot hold cannot be typed or pasted.
#ifndef SURVEY_COMMON_UI_CP932_VALIDATOR_H_
#define SURVEY_COMMON_UI_CP932_VALIDATOR_H_

#include <QString>
#include <QValidator>
#include <functional>
#include <utility>

class QLineEdit;

namespace survey {

// Number of characters of `text` that code page 932 cannot hold.
int CountNonCp932(const QString& text);

class Cp932Validator : public QValidator {
  Q_OBJECT

 public:
  // Whether a box may take a text that code page 932 holds (its own rule for what the
  // box holds); null: every such text.
  using Rule = std::function<bool(const QString& text)>;

  explicit Cp932Validator(QObject* parent, Rule rule = nullptr)
      : QValidator(parent), rule_(std::move(rule)) {}

  // Acceptable when code page 932 holds every character and the rule takes the text
  // (a text refused by the rule is Invalid unless it is the last text taken). A text shown from
  // bytes that were not valid code page 932 holds characters it cannot; such a text may stay as it
  // is or lose them (Intermediate), but every other edit is Invalid.
  State validate(QString& input, int& pos) const override;

  // Tells the validator that `text` is about to be set from code, unreadable
  // characters and all.
  void TextSetByProgram(const QString& text) const { last_valid_ = text; }

 private:
  // The last text taken; an edit may keep or reduce its unreadable characters.
  mutable QString last_valid_;
  Rule rule_;
};

// Gives `box` a Cp932Validator, with the box's own rule when given.
void UseCp932Validator(QLineEdit* box, Cp932Validator::Rule rule = nullptr);

// Sets the text of a box that uses a Cp932Validator from code.
void SetCp932BoxText(QLineEdit* box, const QString& text);

}  // namespace survey

#endif  // SURVEY_COMMON_UI_CP932_VALIDATOR_H_
