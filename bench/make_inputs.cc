// make_inputs: writes the benchmark inputs into one folder.
//   zobrin.Xyz      27 000 rows, 2 700 polyline runs (32 400 output lines)
//   zobrin_cap.Xyz  27 366 rows, 2 700 runs: rows + 2 x runs = 32 766, the cap
//   points.Xyz      32 766 rows, for Vantor's reverse conversion
//   field.csv       32 766 rows of six items with Japanese remarks, for Vantor
//   empty.Xyz, empty.csv  no bytes, for the programs' start-up footprint
#include <cstdio>
#include <string>

#include "bench_inputs.h"
#include "common/text_file.h"

namespace {

bool Write(const std::string& folder, const char* name, const std::string& data) {
  const std::string path = folder + "/" + name;
  const survey::Status status = survey::WriteFileAtomically(path, data);
  if (!status.ok()) std::fprintf(stderr, "make_inputs: %s\n", status.reason().c_str());
  return status.ok();
}

bool WritePoints(const std::string& folder, const char* name, int32_t rows, int32_t runs) {
  std::string data;
  const survey::Status status = survey::bench::MakePointFile(rows, runs, &data);
  if (!status.ok()) {
    std::fprintf(stderr, "make_inputs: %s: %s\n", name, status.reason().c_str());
    return false;
  }
  return Write(folder, name, data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_inputs <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = WritePoints(folder, "zobrin.Xyz", 27000, 2700) &&
                  WritePoints(folder, "zobrin_cap.Xyz", 27366, 2700) &&
                  WritePoints(folder, "points.Xyz", 32766, 3000) &&
                  Write(folder, "field.csv", survey::bench::MakeFieldCsv(32766)) &&
                  Write(folder, "empty.Xyz", "") && Write(folder, "empty.csv", "");
  return ok ? 0 : 1;
}
