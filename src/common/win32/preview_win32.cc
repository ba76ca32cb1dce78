// The preview window beside the file chooser, painted with GDI.
#include "common/win32/preview_win32.h"

#include <algorithm>

#include "common/win32/wide_text.h"

namespace survey {
namespace {

// Drawing colours of the layout's polylines, points and names; the text lines use the system
// window-text colour.
constexpr COLORREF kLineColour = RGB(0, 0, 160);
constexpr COLORREF kPointColour = RGB(192, 0, 0);
constexpr COLORREF kNameColour = RGB(0, 96, 0);
// The area's control name, used to register the paint callback, repaint, and query the area's font
// and client rectangle.
constexpr char kAreaName[] = "picPreview";
// The space between the area's border and what it draws.
constexpr int kInset = 2;

// Shrinks each side by kInset: the area (0, 0, 200, 100) becomes (2, 2, 198, 98).
RECT InnerOf(const RECT& area) {
  return {area.left + kInset, area.top + kInset, area.right - kInset, area.bottom - kInset};
}

// One line, vertically centred and clipped to `box`; DT_NOPREFIX shows '&' as it is.
void DrawLine(HDC dc, const std::string& utf8, RECT box) {
  const std::wstring text = Widen(utf8);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// Measures on the screen DC, so no window is needed. A digit 7 wide and あ 15 wide give max(7, 8) =
// 8.
TextMetrics PreviewTextMetrics(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE digit{};
  SIZE kana{};
  GetTextExtentPoint32W(dc, L"0", 1, &digit);
  GetTextExtentPoint32W(dc, L"\x3042", 1, &kana);  // あ
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The layout counts a name in half-width cells; a full-width character of the face
  // may be wider than two digits.
  return {std::max<int>(digit.cx, (kana.cx + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

PreviewWin32::PreviewWin32(FormWindow& window) : window_(window) {
  // From now on, whenever the window draws the area it calls PaintArea.
  window_.OnDraw(kAreaName, [this](HDC dc, const RECT& area) { PaintArea(dc, area); });
}

void PreviewWin32::Paint(const PreviewPicture* picture) {
  picture_ = picture;
  window_.Repaint(kAreaName);
}

PreviewLayout PreviewWin32::Layout() const {
  // With no picture, an empty one is laid out, so the area shows no file.
  static const PreviewPicture kNoPicture;
  RECT area{};
  // Measures the control's client rectangle, so the layout can be computed without a paint DC.
  GetClientRect(window_.Control(kAreaName), &area);
  const RECT inner = InnerOf(area);
  return LayOutPreview(picture_ != nullptr ? *picture_ : kNoPicture,
                       {inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top},
                       PreviewTextMetrics(window_.FontOf(kAreaName)));
}

void PreviewWin32::PaintArea(HDC target, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  const PreviewLayout layout = Layout();
  // Kept so that painted_lines() reports what the last painting showed.
  painted_lines_ = layout.text_lines;

  // Drawn off screen first, so that a new file does not flicker.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  // Shifts the origin so drawing in the area's own coordinates lands at (0, 0) of the bitmap; it
  // is reset before the copy.
  SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old_font = SelectObject(dc, window_.FontOf(kAreaName));
  SetBkMode(dc, TRANSPARENT);

  const RECT inner = InnerOf(area);
  const int line_height = PreviewTextMetrics(window_.FontOf(kAreaName)).line_height;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  int top = inner.top;
  for (const std::string& line : layout.text_lines) {
    DrawLine(dc, line, {inner.left, top, inner.right, top + line_height});
    top += line_height;
  }

  HPEN pen = CreatePen(PS_SOLID, 1, kLineColour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  for (const std::vector<PixelPoint>& line : layout.polylines) {
    if (line.size() < 2) continue;
    std::vector<POINT> points;
    points.reserve(line.size());
    for (const PixelPoint& p : line) points.push_back({p.x, p.y});
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);

  HBRUSH point_brush = CreateSolidBrush(kPointColour);
  for (const PixelPoint& p : layout.points) {
    // A 3 x 3 dot centred on the point, since FillRect leaves out the right and bottom edges.
    const RECT dot{p.x - 1, p.y - 1, p.x + 2, p.y + 2};
    FillRect(dc, &dot, point_brush);
  }
  DeleteObject(point_brush);

  SetTextColor(dc, kNameColour);
  for (const PlacedName& name : layout.names) {
    DrawLine(dc, name.text,
             {name.box.left, name.box.top, name.box.left + name.box.width,
              name.box.top + name.box.height});
  }

  SelectObject(dc, old_font);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  // Copies the finished bitmap onto the screen in one step.
  BitBlt(target, area.left, area.top, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace survey
