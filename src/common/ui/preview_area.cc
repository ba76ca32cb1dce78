// The drawing area of the choosers' previews.
#include "common/ui/preview_area.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>
#include <vector>

namespace survey {
namespace {

// Points are filled with this colour as 3x3 squares.
const QColor kLineColour(0, 0, 160);
const QColor kPointColour(192, 0, 0);
const QColor kNameColour(0, 96, 0);
constexpr int kBorder = 1;

// Turns the UTF-8 bytes of layout text into a QString for drawing.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

PreviewArea::PreviewArea(QWidget* parent) : QWidget(parent) {
  // The area never takes keyboard focus. Auto-fill paints the palette background before each
  // paintEvent, so old drawing is cleared.
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
}

void PreviewArea::SetPicture(const PreviewPicture* picture) {
  picture_ = picture;
  update();
}

PreviewLayout PreviewArea::Layout() const {
  const QFontMetrics metrics(font());
  // The layout counts a name in half-width cells; a full-width character of the face
  // may be wider than two digits.
  const int half_width = std::max(metrics.horizontalAdvance(QLatin1Char('0')),
                                  (metrics.horizontalAdvance(QChar(0x3042)) + 1) / 2);  // あ
  // The border plus a 2-pixel gap on each side; e.g. a 200 x 100 area gives left 3, top 3, 194 x
  // 94.
  const QRect inner = rect().adjusted(kBorder + 2, kBorder + 2, -kBorder - 2, -kBorder - 2);
  // With no picture set, an empty picture is laid out, so the result never depends on a null
  // pointer.
  static const PreviewPicture kNoPicture;
  return LayOutPreview(picture_ != nullptr ? *picture_ : kNoPicture,
                       {inner.left(), inner.top(), inner.width(), inner.height()},
                       {half_width, metrics.height()});
}

void PreviewArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // A 1-pixel pen draws one pixel past the rectangle's right and bottom, so the rectangle is
  // shrunk to keep the frame inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -kBorder, -kBorder));
  const PreviewLayout layout = Layout();
  const QFontMetrics metrics(font());
  const int line_height = metrics.height();
  const int text_left = kBorder + 2;
  int top = kBorder + 2;
  // Text lines start at the same inset as Layout's inner rectangle, one font height apart,
  // matching the line height given to LayOutPreview.
  for (const std::string& line : layout.text_lines) {
    painter.drawText(QRect(text_left, top, width() - 2 * text_left, line_height),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(line));
    top += line_height;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kLineColour, 1));
  for (const std::vector<PixelPoint>& line : layout.polylines) {
    // A polyline with fewer than two points has no segment to draw.
    if (line.size() < 2) continue;
    QPainterPath path(QPointF(line.front().x, line.front().y));
    for (size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
    painter.drawPath(path);
  }
  // Antialiasing goes off so the 3x3 point squares and the names are drawn on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPointColour);
  // Each point is a 3x3 square centred on its pixel.
  for (const PixelPoint& p : layout.points) painter.drawRect(p.x - 1, p.y - 1, 3, 3);
  painter.setPen(kNameColour);
  // Each name goes in the box that LayOutPreview placed for it.
  for (const PlacedName& name : layout.names) {
    painter.drawText(QRect(name.box.left, name.box.top, name.box.width, name.box.height),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(name.text));
  }
}

}  // namespace survey
