// The preview window beside the file chooser (frmZobrin_Preview, frmVantor_Preview) on
// Windows: its drawing area paints, with GDI, the PreviewLayout of the picture that
// LauncherController holds; the layout itself comes from common/preview, as the Qt
// front end's does. The window takes no focus.
#ifndef SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_
#define SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_

#include <windows.h>

#include <functional>
#include <vector>

#include "common/forms/form.h"
#include "common/preview/preview.h"
#include "common/win32/form_window_win32.h"

namespace survey {

// The text metrics the preview lays its names out by, of `font`: the advance of a
// half-width cell (a digit, or half a full-width character when that is wider) and the
// line height.
TextMetrics PreviewTextMetrics(HFONT font);

class PreviewWin32 {
 public:
  // Builds the window of `form` (with a kPreviewArea named "picPreview"), hidden.
  explicit PreviewWin32(const Form& form);

  FormWindow& window() { return window_; }

  // Paints `picture` from now on (null: no file), at once. The picture must outlive its
  // use here.
  void SetPicture(const PreviewPicture* picture);
  const PreviewPicture* picture() const { return picture_; }
  // The layout of the picture in the area, as it is painted.
  PreviewLayout Layout() const;
  // The text lines of the last painting of the area (empty before the first).
  const std::vector<std::string>& painted_lines() const { return painted_lines_; }

 private:
  void Paint(HDC dc, const RECT& area);

  FormWindow window_;
  const PreviewPicture* picture_ = nullptr;
  std::vector<std::string> painted_lines_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_PREVIEW_WIN32_H_
