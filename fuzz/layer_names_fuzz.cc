// Fuzz target: reading and writing the LAYNAM line of Jw_win.jwf of any bytes, for a layer
// group number taken from the end of the input.
//
// Invariants: a failed read leaves the values as they were; the line buffer is the file's
// lines as read; a write replaces only the group's own line, every other line going back byte
// for byte, and reading the written file gives the same buffer and values; a write that fails
// writes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "fuzz_support.h"
#include "support/outside_files_support.h"
#include "zobrin/outside_files.h"

namespace survey::fuzz {
namespace {

// Values that a read leaves in place are recognisable.
LayerNameValues Sentinel() {
  LayerNameValues values;
  values.layer_group_name = "group";
  for (size_t i = 0; i < values.layer_names.size(); ++i) {
    values.layer_names[i] = "keep" + std::to_string(i);
  }
  return values;
}

// True when a value starts with a space that only a quoted field can give: an ASCII space in
// any field, an ideographic space in the group name (the value is trimmed when read). The line
// is written without quotes, so such a space does not come back.
bool HasQuotedLeadingSpace(const LayerNameValues& values) {
  const std::string& group = values.layer_group_name;
  if (!group.empty() && (group.front() == ' ' || group.starts_with(kIdeographicSpaceSjis))) {
    return true;
  }
  for (const std::string& name : values.layer_names) {
    if (!name.empty() && name.front() == ' ') return true;
  }
  return false;
}

// The values as they read back from the written line: the last layer name ends the line, and
// the line's value is read trimmed, so its trailing spaces do not come back.
LayerNameValues AsReadBack(LayerNameValues values) {
  std::string& last = values.layer_names.back();
  const std::string_view trimmed = TrimSjis(last);
  last.resize(trimmed.empty() ? 0
                              : static_cast<size_t>(trimmed.data() - last.data()) + trimmed.size());
  return values;
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  static constexpr std::array<std::string_view, 20> kGroups = {"0", "1", "2", "3", "4", "5", "6",
                                                               "7", "8", "9", "A", "B", "C", "D",
                                                               "E", "F", "N", "a", "",  "10"};
  const std::string_view group = kGroups[provider.ConsumeIntegralInRange<size_t>(0, 19)];
  const std::string data = provider.ConsumeRemainingBytesAsString();
  const std::string folder = Scratch().path();
  const std::string path = Scratch().File(kJwfFileName);
  PutFile(path, data);

  JwfLines jwf;
  jwf.lines = {"stale"};
  LayerNameValues values = Sentinel();
  const LayerNamesReadResult read = ReadLayerNames(folder, group, &jwf, &values);
  const std::vector<std::string_view> lines = SplitLines(data);
  if (!read.status.ok()) {
    FUZZ_CHECK(lines.empty());
    FUZZ_CHECK(jwf == JwfLines{});
    FUZZ_CHECK(values == Sentinel());
    FUZZ_CHECK(read.fields_taken == 0);
    return 0;
  }
  FUZZ_CHECK(std::vector<std::string>(lines.begin(), lines.end()) == jwf.lines);
  FUZZ_CHECK(read.fields_taken >= 1 && read.fields_taken <= kLayerCount + 1);

  const JwfLines before = jwf;
  if (!WriteLayerNames(folder, group, values, &jwf).ok()) {
    FUZZ_CHECK(GetFile(path) == data);
    return 0;
  }
  FUZZ_CHECK(GetFile(path) == JoinLinesCrLf(jwf.lines));
  FUZZ_CHECK(jwf.lines.size() == before.lines.size());
  size_t changed = 0;
  for (size_t i = 0; i < jwf.lines.size(); ++i) {
    if (jwf.lines[i] != before.lines[i]) ++changed;
  }
  FUZZ_CHECK(changed <= 1);

  if (HasQuotedLeadingSpace(values)) return 0;
  JwfLines jwf_again;
  LayerNameValues values_again;
  FUZZ_CHECK(ReadLayerNames(folder, group, &jwf_again, &values_again).status.ok());
  FUZZ_CHECK(jwf_again.lines == jwf.lines);
  FUZZ_CHECK(values_again == AsReadBack(values));
  return 0;
}
