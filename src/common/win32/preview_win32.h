// The painting of the preview beside the file chooser (frmZobrin_Preview,
// frmVantor_Preview) on Windows, the window being bound once for both front ends
// (PreviewBinding): its drawing area paints, with GDI, the PreviewLayout of the picture
// that LauncherController holds; the layout itself comes from common/preview, as the Qt
// front end's does.
#ifndef SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_
#define SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_

#include <windows.h>

#include <functional>
#include <vector>

#include "common/forms/form.h"
#include "common/forms/launcher_bindings.h"
#include "common/preview/preview.h"
#include "common/win32/form_window_win32.h"

namespace survey {

// The text metrics the preview lays its names out by, of `font`: the advance of a
// half-width cell (a digit, or half a full-width character when that is wider) and the
// line height.
TextMetrics PreviewTextMetrics(HFONT font);

// The painter of the drawing area "picPreview" of a preview window.
class PreviewWin32 : public PreviewPainter {
 public:
  // Paints the area of `window` (built from a form with a kPreviewArea named
  // "picPreview"), which must outlive the painter.
  explicit PreviewWin32(FormWindow& window);

  FormWindow& window() { return window_; }

  // Paints `picture` from now on (null: no file), at once. The picture must outlive its
  // use here.
  void Paint(const PreviewPicture* picture) override;
  const PreviewPicture* picture() const { return picture_; }
  // The layout of the picture in the area, as it is painted.
  PreviewLayout Layout() const;
  // The text lines of the last painting of the area (empty before the first).
  const std::vector<std::string>& painted_lines() const { return painted_lines_; }

 private:
  void PaintArea(HDC dc, const RECT& area);

  FormWindow& window_;
  const PreviewPicture* picture_ = nullptr;
  std::vector<std::string> painted_lines_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_
