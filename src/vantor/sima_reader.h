// SIMA files (".sim"), the coordinate exchange files of survey instruments and software: the
// points and parcels read from one, and the point-file lines that Vantor writes for them.
//
// A SIMA file is code page 932 text (or UTF-8, decided as for a field CSV), one record a line
// (CR LF or LF), its items separated by commas, spaces around an item not significant; the
// first item is the record kind:
//   G00 header, Z00 section comment, Z01, A00 start and A99 end of coordinates: no data
//   A01,<number>,<name>,<X>,<Y>,<Z>,...   one point (X northing, Y easting; Z often blank)
//   D00,<parcel number>,<parcel name>,... opens a parcel
//   B01,<point number>,<point name>,      one vertex of the open parcel (by number; by name
//                                         only when the number is blank)
//   D99,                                  closes the parcel
// Every other record (routes, observations, a vertex outside a parcel, a D99 with no parcel
// open) is not read, and counted; so is a parcel without vertices, once.
#ifndef SURVEY_VANTOR_SIMA_READER_H_
#define SURVEY_VANTOR_SIMA_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/reading_report.h"
#include "common/status.h"

namespace survey {

// One A01 record. Texts are code page 932, trimmed.
struct SimaPoint {
  int64_t line = 0;    // where the record stands
  std::string number;  // the point number as written (may be blank)
  std::string name;    // the point name, or the number when the name is blank
  std::string x;       // X and Y as written; both read as numbers
  std::string y;
  std::string z;         // Z as written: a number, or empty when blank
  bool z_blank = false;  // the Z item is blank (the point line gets 0)
};

// One parcel, from its D00 to its D99.
struct SimaParcel {
  int64_t line = 0;    // of its D00
  std::string number;  // the parcel number and name as written (code page 932, trimmed)
  std::string name;
  std::vector<size_t> vertices;  // indexes into SimaFile::points, in the order of its B01s
};

// What a SIMA file holds.
struct SimaFile {
  std::vector<SimaPoint> points;    // every A01, in file order
  std::vector<SimaParcel> parcels;  // every parcel that has vertices, in file order
  int64_t records_not_read = 0;     // records of other kinds (lines of nothing but spaces and
                                    // commas are no records)
  FailureList failures;             // every problem, by line (0: the file as a whole)
};

// Reads the SIMA text `data` (the file `label`, named in reasons) into `file` (emptied
// first). Fails, naming every problem at once (file->failures, which hold them all, told by
// FailureList::ToStatus in line order), when:
//  - the file is UTF-8 and a line holds a character code page 932 lacks or a byte that is
//    not UTF-8 (each such line, as for a field CSV);
//  - an X or Y of an A01 is not a number, a Z is neither blank nor a number, or a number is
//    too long for its point-file field;
//  - a point number stands on two A01s whose X, Y and Z (as the point file holds them, a
//    blank Z as 0) differ (named at the later one);
//  - a parcel is not closed by a D99 before the next D00 or the end of the file (named at its
//    D00);
//  - a B01 names no point, or a point that is not in the file;
//  - the file has no A01 (line 0).
// A point number that stands twice with the same coordinates is no problem: a vertex by that
// number is its first point. A vertex by name is the first point of that name.
Status ReadSima(std::string_view data, std::string_view label, SimaFile* file);

// Writes the point-file lines (each kPointLineBytes bytes and CR LF) of `file`, read by
// ReadSima without problems, to `out`: first one line for each point in file order (name,
// X, Y, Z, a blank Z as 0, code `point_code`, remark the point number), then each parcel in
// file order as a run of its vertices, each the line of its point with the code
// `parcel_line_type` followed by "01" for the 1st, 3rd, 5th ... parcel and "02" for the 2nd,
// 4th ... (so that two parcels in a row are two polylines), closed by its first vertex again
// unless its last vertex already is its first. Names and remarks longer than their fields are
// cut to the whole characters that fit. Fails (`label` names the file) when the lines would
// be more than kMaxRows; on failure what was written is to be dropped.
Status WriteSimaPointLines(const SimaFile& file, std::string_view label,
                           std::string_view point_code, std::string_view parcel_line_type,
                           BlockWriter* out);

// ReadSima and WriteSimaPointLines over the SIMA text `data`, the point file written into
// `text` (emptied first; empty on failure). `file`, when given, receives what was read (for
// the counts and the blank Z's a run reports).
Status ConvertSimaToPointText(std::string_view data, std::string_view label,
                              std::string_view point_code, std::string_view parcel_line_type,
                              std::string* text, SimaFile* file = nullptr);

}  // namespace survey

#endif  // SURVEY_VANTOR_SIMA_READER_H_
