// Twips layout: conversions between twips and pixels and window placement.
#include "common/ui/twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "common/numbers.h"

namespace survey {
namespace {

// Used when there is no application, no primary screen, or a screen reports a non-positive DPI.
constexpr double kFallbackDpi = 96.0;

}  // namespace

double LogicalDpi() {
  // primaryScreen needs a QGuiApplication, so without one the fallback is returned.
  if (QGuiApplication::instance() == nullptr) return kFallbackDpi;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kFallbackDpi;
  const double dpi = screen->logicalDotsPerInch();
  return dpi > 0 ? dpi : kFallbackDpi;
}

int TwipsToPixels(double twips, double dpi) {
  // At 96 DPI, 1440 twips give 96 px. 100 twips give 6.67, which lround makes 7.
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int TwipsToPixels(double twips) { return TwipsToPixels(twips, LogicalDpi()); }

double PixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  // The DPI is read once, so all four values are converted at the same scale.
  const double dpi = LogicalDpi();
  widget->setGeometry(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                      TwipsToPixels(height, dpi));
}

void SetFixedClientSizeTwips(QWidget* window, int width, int height) {
  const double dpi = LogicalDpi();
  window->setFixedSize(TwipsToPixels(width, dpi), TwipsToPixels(height, dpi));
}

void MoveFrameToTwips(QWidget* window, WindowPlace place) {
  const double dpi = LogicalDpi();
  // For a window, QWidget::move places the frame's top-left corner.
  window->move(TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi));
}

WindowPlace FrameTopLeftTwips(const QWidget* window) {
  const double dpi = LogicalDpi();
  const QPoint frame = window->pos();
  // For a window, pos() is its frame's top-left in pixels; e.g. x = 100 at 96 DPI gives 1500 twips
  // before WindowPlaceOf rounds and clamps.
  return WindowPlaceOf(PixelsToTwips(frame.x(), dpi), PixelsToTwips(frame.y(), dpi));
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  // A window not yet shown may report no frame yet, so its own size is centred instead.
  if (!window->isVisible()) frame.setSize(window->size());
  frame.moveCenter(area.center());
  window->move(frame.topLeft());
}

}  // namespace survey
