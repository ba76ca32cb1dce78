// Small helpers shared by the windows.
#include "common/ui/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace survey {

namespace {

// Distance of a frame's caption from the frame's left edge, in pixels.
constexpr int kCaptionIndent = 6;

}  // namespace

// Passes the caption to QGroupBox so that title() returns it, which is what paintEvent reads back
// to draw the caption.
CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

// Draws the whole frame itself instead of letting QGroupBox paint, so the event is ignored; two
// rectangles a pixel apart, a Mid one and a Light one below and to the right of it, give the
// etched line.
void CaptionFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const QString caption = title();
  // With a caption, the frame's top edge drops to half the font's height so that the caption's
  // middle sits on the line; for example, a font 14 pixels high puts the edge at row 7. Without a
  // caption, the frame starts at row 0.
  const int top = caption.isEmpty() ? 0 : metrics.height() / 2;
  const QRect box = rect().adjusted(0, top, -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(box.adjusted(1, 1, 0, 0));
  if (caption.isEmpty()) return;
  // The caption's area starts kCaptionIndent (6) pixels from the left. It is 4 pixels wider than
  // the text, which leaves 2 on each side once the text is centred, and as tall as the font from
  // row 0, so it covers the frame's top line.
  const QRect text_area(kCaptionIndent, 0, metrics.horizontalAdvance(caption) + 4,
                        metrics.height());
  // Filling the area with the window colour first erases the frame lines under the caption;
  // without it, the lines would run through the text.
  painter.fillRect(text_area, palette().color(QPalette::Window));
  // A disabled frame writes its caption in the Disabled group's text colour, so it greys out like
  // the controls inside it.
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text_area, Qt::AlignCenter, caption);
}

QString IndexedName(const QString& base, int index) {
  return base + QLatin1Char('_') + QString::number(index);
}

void SetBaseColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

void SetWindowColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // QLabel does not fill its background by default, so without auto-fill the new Window colour
  // would not show.
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, colour);
  // Both roles are set because text boxes draw their text in Text while labels draw theirs in
  // WindowText.
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

QLineEdit* MakeDisplayBox(QWidget* parent, const QString& name, const QString& text,
                          const QFont& font) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setFont(font);
  box->setFrame(false);
  box->setAlignment(Qt::AlignCenter);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setTextMargins(0, 0, 0, 0);
  // The parent's button-face colour is used for the editing area, so the box blends into the
  // window instead of showing a text-box background.
  SetBaseColour(box, parent->palette().color(QPalette::Button));
  // setText leaves the cursor at the end, which scrolls a text too long for the box to its tail;
  // moving it to 0 shows the start.
  box->setCursorPosition(0);
  return box;
}

QLabel* MakeBoxedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                       const QColor& background) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  // SetWindowColour also turns on auto-fill, which is what makes `background` visible on the
  // label.
  SetWindowColour(label, background);
  return label;
}

}  // namespace survey
