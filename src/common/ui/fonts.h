// Fonts of the windows ("ＭＳ ゴシック" or a Japanese gothic font standing in for it)
// and the set-up that every program runs before it shows its first window.
#ifndef SURVEY_COMMON_UI_FONTS_H_
#define SURVEY_COMMON_UI_FONTS_H_

#include <QFont>
#include <QString>
#include <QStringList>

namespace survey {

// The family that every window asks for.
QString GothicFamily();

// "ＭＳ ゴシック" at `point_size` points, bold and italic as asked. Where the
// family is missing, the substitution installed by SetUpApplication stands in.
QFont GothicFont(double point_size, bool bold = false, bool italic = false);

// The families tried, in order, where "ＭＳ ゴシック" itself is missing.
QStringList GothicSubstitutes();

// Maps "ＭＳ ゴシック" to the Japanese gothic fonts of GothicSubstitutes. Safe to
// call more than once.
void InstallFontSubstitution();

// Prepares the running QApplication for the windows: the font substitution, the
// toolkit's own texts in Japanese (InstallJapaneseTexts), the
// widget style and the default font. Call once a QApplication exists and before
// the first window is created; later calls change nothing.
void SetUpApplication();

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FONTS_H_
