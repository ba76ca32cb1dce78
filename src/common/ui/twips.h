// Twips layout: sizes and places given in twips (1/1440 inch) turned into pixels at
// the screen's logical DPI, and window positions read back as 16-bit twips.
#ifndef SURVEY_COMMON_UI_TWIPS_H_
#define SURVEY_COMMON_UI_TWIPS_H_

#include <cstdint>

#include "common/window_place.h"

class QWidget;

namespace survey {

inline constexpr int kTwipsPerInch = 1440;

// Logical dots per inch of the primary screen; 96 when there is no screen.
double LogicalDpi();

// Twips to whole pixels at `dpi` (15 twips per pixel at 96 DPI), rounded to nearest.
int TwipsToPixels(double twips, double dpi);
// The same at the primary screen's logical DPI.
int TwipsToPixels(double twips);
// Pixels to twips at `dpi`, not rounded.
double PixelsToTwips(double pixels, double dpi);

// Places `widget` inside its parent at (left, top) with the given size, all in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Gives the window `window` a fixed client area of width x height twips.
void SetFixedClientSizeTwips(QWidget* window, int width, int height);

// Moves the window so that the top-left corner of its frame lies at `place`.
void MoveFrameToTwips(QWidget* window, WindowPlace place);

// The top-left corner of the window's frame in twips, rounded to whole twips (halves
// to even) and clamped into the 16-bit range that the settings files can hold.
WindowPlace FrameTopLeftTwips(const QWidget* window);

// Moves the window so that its frame is centred on the available area of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace survey

#endif  // SURVEY_COMMON_UI_TWIPS_H_
