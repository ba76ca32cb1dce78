// The programs' pictures drawn with GDI: the launchers' and Vantor's settings
// dialog's pictures ("kestrano", "meridol", 96 x 96 units) and the window icons
// ("kestrano_icon", "meridol_icon", 32 x 32 units), the same drawings as the SVG files
// of the Qt windows, smoothed by drawing four times larger and averaging.
#ifndef SURVEY_COMMON_WIN32_PICTURES_WIN32_H_
#define SURVEY_COMMON_WIN32_PICTURES_WIN32_H_

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// True when a picture named `name` exists.
bool HasPicture(std::string_view name);

// Draws the picture named `name` stretched into `rect` of `dc`, over `background`.
// Draws nothing and returns false for an unknown name.
bool DrawPicture(HDC dc, const RECT& rect, std::string_view name, COLORREF background);

// The picture named `name` at `size` x `size` pixels, top row first, each pixel
// 0xAARRGGBB with its opacity in AA (colours not premultiplied); empty for an unknown
// name.
std::vector<uint32_t> PicturePixels(std::string_view name, int size);

// The bytes of an icon file (.ico) of the picture named `name` at each of `sizes`
// (32-bit images with their opacity); empty for an unknown name. The programs' files
// carry these icons, so that Explorer shows them.
std::string IconFileBytes(std::string_view name, const std::vector<int>& sizes);

// A new icon of `size` x `size` pixels showing the picture named `name`, with its
// transparent parts transparent; null for an unknown name. The caller destroys it with
// DestroyIcon.
HICON MakePictureIcon(std::string_view name, int size);

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_PICTURES_WIN32_H_
