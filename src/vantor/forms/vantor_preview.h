// The preview of a file in Vantor's file chooser: the points of a CSV as the current
// column settings read them, or of a point file, with the polylines that Zobrin joins
// in the point file. Reads only; writes nothing, not even Vantor.ini.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_PREVIEW_H_
#define SURVEY_VANTOR_FORMS_VANTOR_PREVIEW_H_

#include <string>
#include <string_view>

#include "common/preview/preview.h"
#include "vantor/vantor_settings.h"

namespace survey {

// The note of a preview whose points Zobrin could not join, with Zobrin's reason.
std::string NoPolylinesNote(std::string_view reason);

// The picture of the file at `path` (UTF-8; empty: no file chosen), read as its input
// kind's preview reads it (VantorInputKindOf): a point file shows its points; a CSV (any
// file without a point file's extension) is read as the conversion reads it, with
// `settings`' SourceColumns, and shows the points of the point file it would give. The polylines
// are those Zobrin joins in that point file (in its modes with lines); where it could not join them
// (a code without a line-type number) the points show without lines and a note tells why. Where the
// conversion would fail, or the file cannot be read, the picture holds that reason instead.
PreviewPicture VantorPreview(const VantorSettings& settings, std::string_view path);

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_PREVIEW_H_
