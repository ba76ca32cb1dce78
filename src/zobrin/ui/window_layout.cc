// Twips layout of the settings windows, on top of the shared twips helpers.
#include "zobrin/ui/window_layout.h"

#include <QWidget>

#include "common/ui/credit_window.h"
#include "common/ui/twips.h"

namespace survey {

void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
  PlaceTwips(widget, left, top, width, height);
}

void FixClientSizeInTwips(QWidget* window, int width, int height) {
  SetFixedClientSizeTwips(window, width, height);
}

void MoveFrameInTwips(QWidget* window, int16_t left, int16_t top) {
  MoveFrameToTwips(window, {left, top});
}

TwipsPoint FrameTopLeftInTwips(const QWidget* window) {
  const double dpi = LogicalDpi();
  // For a window, pos() is the top-left corner of its frame.
  const QPoint frame = window->pos();
  return TwipsPoint{PixelsToTwips(frame.x(), dpi), PixelsToTwips(frame.y(), dpi)};
}

Qt::WindowFlags SettingsWindowFlags() { return FixedDialogFlags(); }

}  // namespace survey
