// The validator of text boxes stored as code page 932.
#include "common/ui/cp932_validator.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common_ui/ui_test_support.h"

namespace survey {
namespace {

// CountNonCp932 counts each character the code page cannot hold, so both é and € count, every
// U+FFFD counts, and a null string gives 0.
TEST(Cp932ValidatorTest, CountsCharactersTheCodePageCannotHold) {
  EXPECT_EQ(CountNonCp932(QStringLiteral("abc測点ｱ１")), 0);
  EXPECT_EQ(CountNonCp932(QStringLiteral("é1€")), 2);
  EXPECT_EQ(CountNonCp932(QStringLiteral("\uFFFD\uFFFD")), 2);
  EXPECT_EQ(CountNonCp932(QString()), 0);
}

TEST(Cp932ValidatorTest, BoxRefusesWhatTheCodePageCannotHold) {
  QLineEdit box;
  UseCp932Validator(&box);
  box.show();
  box.setFocus();
  // Text is typed one key at a time. Characters the code page cannot hold are dropped, and the
  // rest are kept.
  testing::TypeText(&box, QStringLiteral("測é1€"));
  EXPECT_EQ(box.text(), QStringLiteral("測1"));
  box.selectAll();
  // The whole paste is refused, not only the bad character, so the text stays as it was.
  box.insert(QStringLiteral("x€y"));  // pasted text with one character it cannot hold
  EXPECT_EQ(box.text(), QStringLiteral("測1"));
}

TEST(Cp932ValidatorTest, TextShownFromBadBytesMayOnlyLoseThem) {
  QLineEdit box;
  UseCp932Validator(&box);
  // Text set this way keeps its U+FFFD characters, although typing one would be refused.
  SetCp932BoxText(&box, QStringLiteral("a\uFFFDb\uFFFD"));
  EXPECT_EQ(box.text(), QStringLiteral("a\uFFFDb\uFFFD"));
  box.show();
  box.setFocus();
  box.end(false);
  // While any U+FFFD remains, typing is refused, but deleting is allowed. The first backspace
  // removes only the last U+FFFD, so "c" is still refused.
  testing::TypeText(&box, QStringLiteral("c"));
  EXPECT_EQ(box.text(), QStringLiteral("a\uFFFDb\uFFFD"));
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QStringLiteral("a\uFFFDb"));
  testing::TypeText(&box, QStringLiteral("c"));
  EXPECT_EQ(box.text(), QStringLiteral("a\uFFFDb"));
  box.setCursorPosition(2);
  // Position 2 is just after the remaining U+FFFD, so this removes it, and with none left the "c"
  // is accepted at position 1, giving "acb".
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QStringLiteral("ab"));
  testing::TypeText(&box, QStringLiteral("c"));
  EXPECT_EQ(box.text(), QStringLiteral("acb"));
}

}  // namespace
}  // namespace survey
