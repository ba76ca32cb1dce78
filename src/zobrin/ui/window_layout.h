// Twips layout of the settings windows: places and sizes in twips turned into pixels,
// and window frames placed in twips and measured in unrounded twips (the settings
// editor rounds and clamps positions itself).
#ifndef SURVEY_ZOBRIN_UI_WINDOW_LAYOUT_H_
#define SURVEY_ZOBRIN_UI_WINDOW_LAYOUT_H_

#include <QFlags>
#include <Qt>
#include <cstdint>

class QWidget;

namespace survey {

// The top-left corner of a window's frame in twips, not rounded.
struct TwipsPoint {
  double left = 0;
  double top = 0;
};

// Places `widget` inside its parent at (left, top) with the given size, in twips.
void PlaceInTwips(QWidget* widget, int left, int top, int width, int height);

// Gives the window a fixed client area of width x height twips.
void FixClientSizeInTwips(QWidget* window, int width, int height);

// Moves the window so that the top-left corner of its frame lies at (left, top) twips.
void MoveFrameInTwips(QWidget* window, int16_t left, int16_t top);

// The top-left corner of the window's frame in twips.
TwipsPoint FrameTopLeftInTwips(const QWidget* window);

// Flags of the settings windows: a caption with a close box, no minimise or maximise
// button, no taskbar entry.
Qt::WindowFlags SettingsWindowFlags();

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_WINDOW_LAYOUT_H_
