// The programs' pictures drawn with GDI.
#include "common/win32/pictures_win32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace survey {
namespace {

// Drawing units are cut in eighths, so that GDI's whole numbers hold half units.
constexpr int kSub = 8;
// Each pixel is drawn as kSmooth x kSmooth pixels and averaged.
constexpr int kSmooth = 4;

// Line and polyline are drawn the same way, as one Polyline through all their points; a quarter is
// a 90-degree pie slice built as a polygon in DrawShape.
enum class ShapeKind { kRoundRect, kLine, kPolyline, kCircle, kQuarter, kPolygon };

// One drawing step in picture units. Fill and stroke are each optional; a missing one is drawn
// with a null stock pen or brush, so it leaves no mark.
struct Shape {
  ShapeKind kind;
  std::vector<double> v;  // rect: x y w h rx; line / polyline / polygon: x y ...;
                          // circle: cx cy r; quarter: cx cy r start (degrees clockwise from +x)
  bool filled = false;
  COLORREF fill = 0;
  bool stroked = false;
  COLORREF stroke = 0;
  // Pen width in picture units; Sub turns it into eighths and the world transform in Render scales
  // it with the picture.
  double width = 0;
  bool round = false;  // round caps and joins
};

// The shapes are drawn in order, each over those before it; `size` is the square extent that
// Render maps onto the whole output width and height.
struct Picture {
  std::string_view name;
  int size;  // units across and down
  std::vector<Shape> shapes;
};

// The colours are written as 0xRRGGBB, but RGB() keeps red in the low byte, so 0x1f5fa8 becomes
// the COLORREF 0xa85f1f.
constexpr COLORREF Hex(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Fill, Stroke and FillStroke set only the parts they name. Round caps and joins come only through
// Stroke.
Shape Fill(ShapeKind kind, std::vector<double> v, uint32_t fill) {
  return Shape{kind, std::move(v), true, Hex(fill), false, 0, 0, false};
}
Shape Stroke(ShapeKind kind, std::vector<double> v, uint32_t stroke, double width,
             bool round = false) {
  return Shape{kind, std::move(v), false, 0, true, Hex(stroke), width, round};
}
Shape FillStroke(ShapeKind kind, std::vector<double> v, uint32_t fill, uint32_t stroke,
                 double width) {
  return Shape{kind, std::move(v), true, Hex(fill), true, Hex(stroke), width, false};
}

// A survey target: a white disc with a dark red ring and two filled quarters.
void AddTarget(std::vector<Shape>* shapes, double cx, double cy, double r, double ring) {
  // The ring is the circle's own stroke. With y growing downward, start -90 covers the top-right
  // quarter and start 90 the bottom-left one, both drawn without a pen over the white fill.
  shapes->push_back(FillStroke(ShapeKind::kCircle, {cx, cy, r}, 0xffffff, 0x800000, ring));
  shapes->push_back(Fill(ShapeKind::kQuarter, {cx, cy, r, -90}, 0x800000));
  shapes->push_back(Fill(ShapeKind::kQuarter, {cx, cy, r, 90}, 0x800000));
}

Picture Kestrano() {
  std::vector<Shape> s;
  s.push_back(FillStroke(ShapeKind::kRoundRect, {2, 2, 92, 92, 10}, 0xf4f7fb, 0x7a8ca3, 2));
  for (double at : {26.0, 50.0, 74.0}) {
    s.push_back(Stroke(ShapeKind::kLine, {2, at, 94, at}, 0xc8d3e0, 1));
    s.push_back(Stroke(ShapeKind::kLine, {at, 2, at, 94}, 0xc8d3e0, 1));
  }
  s.push_back(
      Stroke(ShapeKind::kPolyline, {12, 80, 30, 62, 46, 70, 64, 40, 84, 30}, 0x1f5fa8, 4, true));
  // The vertex (64, 40) has no dot: it lies about 15 units from the target's centre, inside its
  // 21-unit disc, which is drawn afterwards.
  for (auto [x, y] : {std::pair{12.0, 80.0}, {30.0, 62.0}, {46.0, 70.0}, {84.0, 30.0}}) {
    s.push_back(FillStroke(ShapeKind::kCircle, {x, y, 4}, 0xffffff, 0x1f5fa8, 2.5));
  }
  AddTarget(&s, 50, 34, 21, 3);
  // Four short ticks on the target's axes, just outside its disc of radius 21 around (50, 34):
  // above, below, left and right.
  s.push_back(Stroke(ShapeKind::kLine, {50, 6, 50, 12}, 0x800000, 2, true));
  s.push_back(Stroke(ShapeKind::kLine, {50, 56, 50, 62}, 0x800000, 2, true));
  s.push_back(Stroke(ShapeKind::kLine, {22, 34, 28, 34}, 0x800000, 2, true));
  s.push_back(Stroke(ShapeKind::kLine, {72, 34, 78, 34}, 0x800000, 2, true));
  return {"kestrano", 96, std::move(s)};
}

Picture KestranoIcon() {
  std::vector<Shape> s;
  s.push_back(Stroke(ShapeKind::kPolyline, {2, 29, 10, 21, 16, 24, 29, 8}, 0x1f5fa8, 2.5, true));
  AddTarget(&s, 16, 13, 10, 2);
  return {"kestrano_icon", 32, std::move(s)};
}

// A table (frame, filled header band, three row lines and two column lines), an arrow made of a
// shaft and a triangular head, and a target with ticks above and below it.
Picture Meridol() {
  std::vector<Shape> s;
  s.push_back(FillStroke(ShapeKind::kRoundRect, {2, 2, 92, 92, 10}, 0xf3f8f3, 0x7a9a7f, 2));
  s.push_back(FillStroke(ShapeKind::kRoundRect, {8, 22, 34, 50, 3}, 0xffffff, 0x2e7d46, 2.5));
  s.push_back(Fill(ShapeKind::kRoundRect, {8, 22, 34, 10, 3}, 0x2e7d46));
  for (double y : {42.0, 52.0, 62.0}) {
    s.push_back(Stroke(ShapeKind::kLine, {8, y, 42, y}, 0x2e7d46, 1.5));
  }
  s.push_back(Stroke(ShapeKind::kLine, {19.5, 32, 19.5, 72}, 0x2e7d46, 1.5));
  s.push_back(Stroke(ShapeKind::kLine, {30.5, 32, 30.5, 72}, 0x2e7d46, 1.5));
  s.push_back(Stroke(ShapeKind::kLine, {46, 47, 54, 47}, 0x1f5fa8, 4, true));
  s.push_back(Fill(ShapeKind::kPolygon, {53, 40, 62, 47, 53, 54}, 0x1f5fa8));
  AddTarget(&s, 77, 47, 13, 3);
  s.push_back(Stroke(ShapeKind::kLine, {77, 27, 77, 31}, 0x800000, 2, true));
  s.push_back(Stroke(ShapeKind::kLine, {77, 63, 77, 67}, 0x800000, 2, true));
  return {"meridol", 96, std::move(s)};
}

// A corner of the table, with the target over its bottom-right edge; the table ends at (17, 21)
// and the target's centre is (22, 22).
Picture MeridolIcon() {
  std::vector<Shape> s;
  s.push_back(FillStroke(ShapeKind::kRoundRect, {2, 2, 15, 19, 1.5}, 0xffffff, 0x2e7d46, 2));
  s.push_back(Stroke(ShapeKind::kLine, {2, 8, 17, 8}, 0x2e7d46, 1.5));
  s.push_back(Stroke(ShapeKind::kLine, {2, 14, 17, 14}, 0x2e7d46, 1.5));
  s.push_back(Stroke(ShapeKind::kLine, {9, 2, 9, 21}, 0x2e7d46, 1.5));
  AddTarget(&s, 22, 22, 8.5, 2);
  return {"meridol_icon", 32, std::move(s)};
}

// Builds the picture anew on each call. For an unknown name it returns false and leaves `*picture`
// as it was.
bool FindPicture(std::string_view name, Picture* picture) {
  if (name == "kestrano") {
    *picture = Kestrano();
  } else if (name == "kestrano_icon") {
    *picture = KestranoIcon();
  } else if (name == "meridol") {
    *picture = Meridol();
  } else if (name == "meridol_icon") {
    *picture = MeridolIcon();
  } else {
    return false;
  }
  return true;
}

// Rounds to the nearest eighth: 19.5 units become 156, and a 2.5-unit width becomes 20.
int Sub(double units) { return static_cast<int>(std::lround(units * kSub)); }

std::vector<POINT> Points(const std::vector<double>& v) {
  std::vector<POINT> points;
  // Takes the values in x, y pairs; an odd trailing value is dropped.
  for (size_t i = 0; i + 1 < v.size(); i += 2) points.push_back(POINT{Sub(v[i]), Sub(v[i + 1])});
  return points;
}

// Creates a pen and a brush for the one shape, selects them, draws, then restores the old objects
// before deleting the new ones.
void DrawShape(HDC dc, const Shape& shape) {
  HPEN pen = nullptr;
  if (shape.stroked) {
    LOGBRUSH brush{BS_SOLID, shape.stroke, 0};
    // A geometric pen is needed for the cap and join styles and for a width in logical units that
    // the world transform scales.
    const DWORD style =
        PS_GEOMETRIC | PS_SOLID |
        (shape.round ? PS_ENDCAP_ROUND | PS_JOIN_ROUND : PS_ENDCAP_FLAT | PS_JOIN_MITER);
    pen = ExtCreatePen(style, static_cast<DWORD>(Sub(shape.width)), &brush, 0, nullptr);
  }
  HBRUSH brush = shape.filled ? CreateSolidBrush(shape.fill) : nullptr;
  // Without these stock objects, a fill-only shape would get the DC's default outline and a
  // stroke-only shape the DC's default brush.
  HGDIOBJ old_pen =
      SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  HGDIOBJ old_brush =
      SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  const std::vector<double>& v = shape.v;
  switch (shape.kind) {
    case ShapeKind::kRoundRect:
      // RoundRect takes the corner ellipse's width and height, hence twice the radius: rx 10
      // becomes 20 units, or 160 eighths.
      RoundRect(dc, Sub(v[0]), Sub(v[1]), Sub(v[0] + v[2]), Sub(v[1] + v[3]), Sub(2 * v[4]),
                Sub(2 * v[4]));
      break;
    case ShapeKind::kLine:
    case ShapeKind::kPolyline: {
      const std::vector<POINT> points = Points(v);
      Polyline(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case ShapeKind::kPolygon: {
      const std::vector<POINT> points = Points(v);
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case ShapeKind::kCircle:
      Ellipse(dc, Sub(v[0] - v[2]), Sub(v[1] - v[2]), Sub(v[0] + v[2]), Sub(v[1] + v[2]));
      break;
    case ShapeKind::kQuarter: {
      // The centre, then 25 points from the start angle to start + 90 degrees; Polygon closes the
      // shape back to the centre. Because y grows downward, a larger angle turns clockwise on
      // screen, so start -90 runs from straight above the centre to straight right of it.
      std::vector<POINT> points{POINT{Sub(v[0]), Sub(v[1])}};
      constexpr int kSteps = 24;
      for (int i = 0; i <= kSteps; ++i) {
        const double angle = (v[3] + 90.0 * i / kSteps) * 3.14159265358979323846 / 180.0;
        points.push_back(
            POINT{Sub(v[0] + v[2] * std::cos(angle)), Sub(v[1] + v[2] * std::sin(angle))});
      }
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  if (pen != nullptr) DeleteObject(pen);
  if (brush != nullptr) DeleteObject(brush);
}

// The picture drawn over `background` at width x height pixels, as top-down 32-bit
// BGRX pixels, smoothed.
std::vector<uint32_t> Render(const Picture& picture, int width, int height, COLORREF background) {
  // The picture is drawn kSmooth times larger: 32 x 32 pixels are drawn on a 128 x 128 bitmap.
  const int big_width = width * kSmooth;
  const int big_height = height * kSmooth;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = big_width;
  // A negative height makes the DIB top-down, so its row 0 is the top row, as in the result.
  info.bmiHeader.biHeight = -big_height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Zero-filled, so a failed DC or bitmap still yields width x height pixels, all black.
  std::vector<uint32_t> result(static_cast<size_t>(width) * height, 0);
  if (bitmap == nullptr || dc == nullptr) {
    if (dc != nullptr) DeleteDC(dc);
    return result;
  }
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, big_width, big_height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &all, fill);
  DeleteObject(fill);

  // SetWorldTransform works only in the advanced graphics mode.
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM transform{};
  // Maps eighths of units to big pixels: a 96-unit picture at 32 pixels gives 128 / 96 / 8 = 1/6,
  // so the far edge (768 eighths) lands on pixel 128.
  transform.eM11 = static_cast<FLOAT>(static_cast<double>(big_width) / picture.size / kSub);
  transform.eM22 = static_cast<FLOAT>(static_cast<double>(big_height) / picture.size / kSub);
  SetWorldTransform(dc, &transform);
  for (const Shape& shape : picture.shapes) DrawShape(dc, shape);
  // Finishes GDI's batched drawing before the bits are read directly through the pointer.
  GdiFlush();

  const auto* big = static_cast<const uint32_t*>(bits);
  // Box filter over 4 x 4 = 16 samples per channel, with integer division: eight white and eight
  // black samples give 2040 / 16 = 127. The fourth byte stays 0.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kSmooth; ++dy) {
        for (int dx = 0; dx < kSmooth; ++dx) {
          const uint32_t p = big[static_cast<size_t>(y * kSmooth + dy) * big_width +
                                 static_cast<size_t>(x * kSmooth + dx)];
          sum[0] += p & 0xff;
          sum[1] += (p >> 8) & 0xff;
          sum[2] += (p >> 16) & 0xff;
        }
      }
      constexpr uint32_t kCount = kSmooth * kSmooth;
      result[static_cast<size_t>(y) * width + x] =
          (sum[0] / kCount) | ((sum[1] / kCount) << 8) | ((sum[2] / kCount) << 16);
    }
  }
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return result;
}

}  // namespace

bool HasPicture(std::string_view name) {
  Picture picture;
  return FindPicture(name, &picture);
}

// Each axis is scaled on its own, so a rectangle that is not square stretches the picture. An
// empty rectangle draws nothing but still returns true.
bool DrawPicture(HDC dc, const RECT& rect, std::string_view name, COLORREF background) {
  Picture picture;
  if (!FindPicture(name, &picture)) return false;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return true;
  const std::vector<uint32_t> pixels = Render(picture, width, height, background);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, rect.left, rect.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                    0, 0, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  return true;
}

std::vector<uint32_t> PicturePixels(std::string_view name, int size) {
  Picture picture;
  if (!FindPicture(name, &picture) || size <= 0) return {};
  // Drawn over white and over black: where the two differ the picture lets the
  // background through, which gives each pixel's opacity and its own colour.
  const std::vector<uint32_t> on_white = Render(picture, size, size, RGB(255, 255, 255));
  const std::vector<uint32_t> on_black = Render(picture, size, size, RGB(0, 0, 0));
  std::vector<uint32_t> argb(on_white.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t pixel = 0;
    // Opacity is judged by the green channel alone. Opaque: both renders are equal, so alpha is
    // 255. Fully clear: 255 on white, 0 on black, so alpha is 0. For white 191 and black 64, alpha
    // is 255 - 127 = 128; the min keeps the subtraction from wrapping.
    const uint32_t white_green = (on_white[i] >> 8) & 0xff;
    const uint32_t black_green = (on_black[i] >> 8) & 0xff;
    const uint32_t alpha = 255 - (white_green - std::min(white_green, black_green));
    if (alpha > 0) {
      for (int shift = 0; shift < 24; shift += 8) {
        // The render over black holds colour x alpha / 255, so dividing by alpha gives the colour
        // back: 64 with alpha 128 gives 127, capped at 255. Blue, green and red sit in the same
        // low three bytes in BGRX and 0xAARRGGBB. A pixel with alpha 0 stays 0.
        const uint32_t channel = (on_black[i] >> shift) & 0xff;
        pixel |= std::min<uint32_t>(255, channel * 255 / alpha) << shift;
      }
    }
    argb[i] = pixel | (alpha << 24);
  }
  return argb;
}

// The ICO layout is a 6-byte header, one 16-byte directory entry per size, then the images. The
// images are built first because the directory needs their lengths. put16 and put32 always write
// to `out`, so `out` is swapped with an empty `image` while an image is written, then swapped
// back.
std::string IconFileBytes(std::string_view name, const std::vector<int>& sizes) {
  if (!HasPicture(name) || sizes.empty()) return {};
  std::string out;
  const auto put16 = [&out](uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
  };
  const auto put32 = [&](uint32_t v) {
    put16(v & 0xffff);
    put16(v >> 16);
  };
  // Each image: a BITMAPINFOHEADER of twice the height, the colours bottom row first,
  // then the AND mask (all clear: the opacity is in the colours), rows padded to 4 bytes.
  std::vector<std::string> images;
  for (int size : sizes) {
    const std::vector<uint32_t> pixels = PicturePixels(name, size);
    std::string image;
    std::swap(image, out);
    // BITMAPINFOHEADER: 40 bytes, the width, twice the height (colour rows plus mask rows), one
    // plane, 32 bits, BI_RGB, the image size, then the two resolutions and the two colour counts,
    // all zero.
    put32(40);
    put32(static_cast<uint32_t>(size));
    put32(static_cast<uint32_t>(2 * size));
    put16(1);
    put16(32);
    put32(BI_RGB);
    // One bit per pixel, padded to 32 bits: size 48 gives (48 + 31) / 32 = 2 words, or 8 bytes;
    // size 16 gives 4 bytes.
    const uint32_t mask_row = static_cast<uint32_t>(((size + 31) / 32) * 4);
    // At size 32: 32 x 32 x 4 = 4096 colour bytes plus 4 x 32 = 128 mask bytes, 4224 in all.
    put32(static_cast<uint32_t>(size * size * 4) + mask_row * static_cast<uint32_t>(size));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = size - 1; y >= 0; --y) {
      for (int x = 0; x < size; ++x) put32(pixels[static_cast<size_t>(y) * size + x]);
    }
    out.append(static_cast<size_t>(mask_row) * size, '\0');
    std::swap(image, out);
    images.push_back(std::move(image));
  }
  put16(0);
  put16(1);  // an icon
  put16(static_cast<uint32_t>(sizes.size()));
  // The first image starts right after the header and the directory: with three sizes, at 6 + 48 =
  // 54.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int size = sizes[i];
    // In a directory entry, a width or height byte of 0 stands for 256.
    out.push_back(static_cast<char>(size >= 256 ? 0 : size));
    out.push_back(static_cast<char>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(1);   // planes
    put16(32);  // bits per pixel
    put32(static_cast<uint32_t>(images[i].size()));
    put32(offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  return out;
}

// Returns null for an unknown name or a size of zero or less, since PicturePixels is then empty.
HICON MakePictureIcon(std::string_view name, int size) {
  const std::vector<uint32_t> argb = PicturePixels(name, size);
  if (argb.empty()) return nullptr;
  // A top-down 32-bit DIB with an alpha mask, laid out as 0xAARRGGBB like PicturePixels, so the
  // pixels are copied in unchanged and the alpha channel makes the clear parts clear.
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  std::copy(argb.begin(), argb.end(), static_cast<uint32_t*>(bits));
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO icon_info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&icon_info);
  // CreateIconIndirect copies both bitmaps, so they can be deleted here while the icon stays
  // valid.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace survey
