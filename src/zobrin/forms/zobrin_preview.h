// The preview of a point file in Zobrin's file chooser: its points and the polylines
// that the conversion joins under the current settings. Reads only; writes nothing.
#ifndef SURVEY_ZOBRIN_FORMS_ZOBRIN_PREVIEW_H_
#define SURVEY_ZOBRIN_FORMS_ZOBRIN_PREVIEW_H_

#include <string_view>

#include "common/preview/preview.h"
#include "zobrin/zobrin_settings.h"

namespace survey {

// The note of a preview in a PfoxMode that joins no polylines.
inline constexpr std::string_view kNoPolylinesNote = "結線しない設定のため、連続線は描きません";

// The picture of the point file at `path` (UTF-8; empty: no file chosen): every point,
// and the polylines that a conversion with `settings` joins (none in PfoxMode 0 and
// 2, with kNoPolylinesNote). Where the conversion would fail (X, Y or Z not a number, a
// code without a line-type number, too many rows) or the file cannot be read, the
// picture holds that reason instead.
PreviewPicture ZobrinPreview(const ZobrinSettings& settings, std::string_view path);

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_ZOBRIN_PREVIEW_H_
