// Fuzz target: Zobrin's conversion of a point file of any bytes into P_UtilW text, with the
// polyline switch taken from the end of the input.
//
// The result is compared with a plain model built on the point-file reader: the conversion
// succeeds exactly when the reader takes every line and every code begins with a line-type
// number, within the row limits; every input line comes out unchanged and in order; and the
// SOL and EOL lines stand exactly around the runs of rows of one polyline line type that share
// the first four characters of their code.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/point_file.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "fuzz_support.h"
#include "support/zobrin_text_support.h"
#include "zobrin/zobrin_run.h"

namespace survey::fuzz {
namespace {

constexpr std::string_view kLabel = "fuzz.Xyz";

// LineTypeLayers of a settings file: some empty, the others a layer digit or two.
std::array<std::string, 100> Layers() {
  std::array<std::string, 100> layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (i % 3 != 0) layers[i] = std::string(1, "0123456789ABCDEF"[i % 16]);
    if (i % 7 == 0) layers[i] += "F";
  }
  return layers;
}

// The output text by the plain rules, or nothing when the conversion must fail.
std::optional<std::string> Model(std::string_view data, bool polylines,
                                 const std::array<std::string, 100>& layers) {
  const int32_t rows = CountLinesIn(data);
  if (rows > kMaxRows) return std::nullopt;
  PointTable table;
  if (!ReadPointLines(data, kLabel, 1, rows, &table).ok()) return std::nullopt;
  std::string out;
  std::string previous_key;
  bool previous_in_run = false;
  int32_t runs = 0;
  for (int32_t r = 1; r <= rows; ++r) {
    const std::string& code = table.row(r).record.code;
    const std::optional<int16_t> line_type = ParseInt16(SjisFirstChars(code, 2));
    if (!line_type) return std::nullopt;
    const std::string key(SjisFirstChars(code, 4));
    const bool in_run = polylines && *line_type >= 31 && *line_type <= 99;
    const bool new_key = key != previous_key;
    if (previous_in_run && new_key) out += "EOL\r\n";
    if (in_run && new_key) {
      ++runs;
      const std::string& layer = layers[static_cast<size_t>(*line_type)];
      out += layer.empty() ? "SOL\r\n" : "SOL " + layer + "\r\n";
    }
    out += table.row(r).line + "\r\n";
    previous_key = key;
    previous_in_run = in_run;
  }
  if (previous_in_run) out += "EOL\r\n";
  if (rows + 2 * runs > kMaxRows) return std::nullopt;
  return out;
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  const bool polylines = provider.ConsumeBool();
  const std::string data = provider.ConsumeRemainingBytesAsString();
  static const std::array<std::string, 100> layers = Layers();

  std::string out = "kept";
  const Status status = BuildZobrinText(data, kLabel, polylines, layers, &out);
  const std::optional<std::string> expected = Model(data, polylines, layers);
  FUZZ_CHECK(status.ok() == expected.has_value());
  if (!status.ok()) {
    FUZZ_CHECK(out == "kept");
    FUZZ_CHECK(!status.reason().empty());
    return 0;
  }
  FUZZ_CHECK(out == "kept" + *expected);
  // Read a few bytes at a time, in small blocks: the same text.
  std::string small_blocks;
  FUZZ_CHECK(BuildZobrinText(data, kLabel, polylines, layers, &small_blocks, nullptr, 1 + size % 5,
                             1 + size % 37)
                 .ok());
  FUZZ_CHECK(small_blocks == *expected);
  return 0;
}
