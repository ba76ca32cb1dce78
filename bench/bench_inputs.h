// The benchmark inputs: the largest point files and field CSV the programs accept,
// made from a fixed seed so every run measures the same bytes.
#ifndef SURVEY_BENCH_BENCH_INPUTS_H_
#define SURVEY_BENCH_BENCH_INPUTS_H_

#include <cstdint>
#include <string>

#include "common/status.h"

namespace survey::bench {

// A point file (code page 932, CR LF) of `rows` rows with `runs` polyline runs for
// Zobrin: the rows are cut into `runs` equal blocks, each a run of points sharing a
// line code (line types 31..99 in turn) followed by three single points (code
// "0101"); rows left over are single points at the end. Names and remarks are
// Japanese, some with a trail byte 0x5C. Fails when the rows cannot be formatted or
// `runs` leaves fewer than two points per run.
Status MakePointFile(int32_t rows, int32_t runs, std::string* data);

// A field CSV (code page 932, CR LF) of `rows` rows of six items: point name, X, Y,
// Z, code and a Japanese remark; one remark in ten is quoted and holds a comma.
std::string MakeFieldCsv(int32_t rows);

}  // namespace survey::bench

#endif  // SURVEY_BENCH_BENCH_INPUTS_H_
