// What only the tests (and the fuzz targets) use of the outside programs' files: each file's
// change placed and the file written at once. The settings editor places all three changes
// first and writes the files after (settings_editor.h).
#ifndef SURVEY_TESTS_SUPPORT_OUTSIDE_FILES_SUPPORT_H_
#define SURVEY_TESTS_SUPPORT_OUTSIDE_FILES_SUPPORT_H_

#include <cstdint>
#include <string_view>

#include "common/status.h"
#include "zobrin/outside_files.h"

namespace survey {

// WriteLayerNames: PlaceLayerNames, then replaces folder/Jw_win.jwf atomically with all
// lines, each ending in CR LF. Fails, with nothing written and `jwf` unchanged, when
// the line cannot be placed; fails when the file cannot be written (then `jwf` already
// holds the new line).
Status WriteLayerNames(std::string_view jw_cad_folder, std::string_view layer_group_no,
                       const LayerNameValues& values, JwfLines* jwf);

// WriteUtilConfig: PlaceUtilConfig, then replaces folder/S_Util.cfg atomically with
// all lines. Fails, with nothing written and `cfg` unchanged, when the lines cannot be
// placed; fails when the file cannot be written.
Status WriteUtilConfig(std::string_view p_util_w_folder, const UtilConfigValues& values,
                       CfgLines* cfg);

// WriteInputBatch: PlaceConverterLine, then replaces folder/XYZ_IN.BAT atomically with all
// lines (an empty buffer gives an empty file). Fails, with nothing written, where
// PlaceConverterLine fails.
Status WriteInputBatch(std::string_view p_util_w_folder, int16_t pfox_mode, BatchLines* batch,
                       std::string_view converter_line = kConverterLine);

}  // namespace survey

#endif  // SURVEY_TESTS_SUPPORT_OUTSIDE_FILES_SUPPORT_H_
