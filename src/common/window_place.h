// Where a window stands: the top-left corner of its frame in twips, as the settings
// files hold it (16-bit values).
#ifndef SURVEY_COMMON_WINDOW_PLACE_H_
#define SURVEY_COMMON_WINDOW_PLACE_H_

#include <cstdint>

#include "common/numbers.h"

namespace survey {

struct WindowPlace {
  int16_t left = 0;
  int16_t top = 0;

  bool operator==(const WindowPlace&) const = default;
};

// The place of a frame measured at (left, top) twips: each rounded to whole twips
// (halves to even) and clamped into the 16-bit range.
inline WindowPlace WindowPlaceOf(double left, double top) {
  return {ClampRoundToInt16(left), ClampRoundToInt16(top)};
}

}  // namespace survey

#endif  // SURVEY_COMMON_WINDOW_PLACE_H_
