// Fuzz target: reading XYZ_IN.BAT of any bytes and writing it for a PfOX mode taken from the
// end of the input.
//
// Invariants: the buffer is the file's lines as read and the flag says whether line 3 is
// the converter line; a write in a link mode leaves the converter line as line 3 and a write
// in another mode leaves none there, every other line keeping its place in order; the file
// written reads back as the buffer held; a write that fails writes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "fuzz_support.h"
#include "support/outside_files_support.h"
#include "zobrin/outside_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  const auto mode = static_cast<int16_t>(provider.ConsumeIntegralInRange<int>(-1, 4));
  const std::string data = provider.ConsumeRemainingBytesAsString();
  const std::string folder = Scratch().path();
  const std::string path = Scratch().File(kInputBatchFileName);
  PutFile(path, data);

  BatchLines batch;
  batch.lines = {"stale"};
  if (!ReadInputBatch(folder, &batch).ok()) {
    FUZZ_CHECK(batch == BatchLines{});
    return 0;
  }
  const std::vector<std::string_view> views = SplitLines(data);
  const std::vector<std::string> lines(views.begin(), views.end());
  FUZZ_CHECK(batch.lines == lines);
  const bool had_line = lines.size() >= 3 && lines[2] == kConverterLine;
  FUZZ_CHECK(batch.has_converter_line == had_line);

  if (!WriteInputBatch(folder, mode, &batch).ok()) {
    FUZZ_CHECK(GetFile(path) == data);
    FUZZ_CHECK(mode < 0 || mode > 3 || (mode >= 2 && !had_line && lines.size() < 2));
    return 0;
  }
  FUZZ_CHECK(mode >= 0 && mode <= 3);
  FUZZ_CHECK(GetFile(path) == JoinLinesCrLf(batch.lines));
  std::vector<std::string> others = batch.lines;
  if (mode >= 2) {
    FUZZ_CHECK(batch.has_converter_line && batch.lines[2] == kConverterLine);
    if (!had_line) others.erase(others.begin() + 2);
    FUZZ_CHECK(others == lines);
  } else {
    std::vector<std::string> expected = lines;
    if (had_line) expected.erase(expected.begin() + 2);
    FUZZ_CHECK(batch.lines == expected);
  }
  BatchLines again;
  if (batch.lines.empty()) return 0;  // an empty file holds no line to read
  FUZZ_CHECK(ReadInputBatch(folder, &again).ok());
  FUZZ_CHECK(again == batch);
  return 0;
}
