// What only the tests (and the fuzz targets) use of Zobrin's conversion: the whole text of a
// point file converted in memory, read and written in blocks of a chosen size.
#ifndef SURVEY_TESTS_SUPPORT_ZOBRIN_TEXT_SUPPORT_H_
#define SURVEY_TESTS_SUPPORT_ZOBRIN_TEXT_SUPPORT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/status.h"
#include "zobrin/zobrin_run.h"

namespace survey {

// ConvertZobrinLines over the text `data`, the output appended to `out` (unchanged on
// failure). `chunk` and `block` set how many bytes the reading takes at a time and the size
// of its blocks.
Status BuildZobrinText(std::string_view data, std::string_view label, bool polylines,
                       const std::array<std::string, 100>& line_type_layers, std::string* out,
                       std::vector<CutCode>* cut_codes = nullptr, size_t chunk = SIZE_MAX,
                       size_t block = kFileBlockBytes);

}  // namespace survey

#endif  // SURVEY_TESTS_SUPPORT_ZOBRIN_TEXT_SUPPORT_H_
