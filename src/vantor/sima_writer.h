// Point file to SIMA: the points of a point file written as a SIMA file's coordinates, and its
// polyline runs as the SIMA file's parcels.
#ifndef SURVEY_VANTOR_SIMA_WRITER_H_
#define SURVEY_VANTOR_SIMA_WRITER_H_

#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// Converts the point file `data` (the file `label`, named in reasons) into the text of a SIMA
// file, code page 932 with every line ending in CR LF, written into `sima` (emptied first;
// empty on failure):
//   G00,01,<base name>,
//   Z00,座標データ,
//   A00,
//   A01,<number>,<name>,<X>,<Y>,<Z>,   one for each distinct point (the same name, X, Y and
//                                      Z are one point), in the order they first stand
//   A99,
// and, when the file has polyline runs (the polyline rule: consecutive rows whose codes share
// their first four characters and whose line type lies in 31..99; a row whose code has no
// line type belongs to no run):
//   Z00,区画データ,
//   D00,<k>,<k>,                       for the k-th run (1, 2, 3 ...)
//   B01,<number>,<name>,               one for each row of the run, the last left out when it
//                                      repeats the first point (a closed parcel)
//   D99,
// Point names, X, Y and Z are the point file's fields as ReadPointLines reads them. A point's
// number is its remark when the remark of every distinct point is a whole number (digits
// only) and no two distinct points share one; otherwise the points are numbered 1, 2, 3 ...
// in order. `base_name` is UTF-8.
//
// Fails, naming every problem at once (FailureList::ToStatus): a line whose X, Y or Z is not a
// number; a point name that holds a comma (SIMA items cannot hold one); more than kMaxRows
// lines; a base name that code page 932 cannot hold.
Status ConvertPointTextToSima(std::string_view data, std::string_view label,
                              std::string_view base_name, std::string* sima);

}  // namespace survey

#endif  // SURVEY_VANTOR_SIMA_WRITER_H_
