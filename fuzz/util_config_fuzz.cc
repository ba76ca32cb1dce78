// Fuzz target: reading and writing S_Util.cfg of any bytes.
//
// Invariants: a failed read leaves an empty buffer; the buffer is the file's lines as read,
// each key's line number names a line holding the key, and each value is at most one
// character; a write replaces only the key lines, and reading the written file gives the
// same values and link file path (when every key has a line of its own).
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "fuzz_support.h"
#include "support/outside_files_support.h"
#include "zobrin/outside_files.h"

namespace survey::fuzz {
namespace {

UtilConfigValues Sentinel() {
  UtilConfigValues values;
  for (std::string& value : values.values) value = "9";
  return values;
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string_view data = AsText(bytes, size);
  const std::string folder = Scratch().path();
  const std::string path = Scratch().File(kUtilConfigFileName);
  PutFile(path, data);

  CfgLines cfg;
  cfg.lines = {"stale"};
  UtilConfigValues values = Sentinel();
  std::string link = "link";
  const UtilConfigReadResult read = ReadUtilConfig(folder, &cfg, &values, &link);
  if (!read.status.ok()) {
    FUZZ_CHECK(cfg == CfgLines{});
    return 0;
  }
  const std::vector<std::string_view> lines = SplitLines(data);
  FUZZ_CHECK(std::vector<std::string>(lines.begin(), lines.end()) == cfg.lines);
  std::set<int32_t> key_lines;
  bool shares_a_line = false;
  for (int k = 0; k < kCfgKeyCount; ++k) {
    const auto key = static_cast<CfgKey>(k);
    const std::string& value = values[key];
    FUZZ_CHECK(value.empty() || SjisCharLength(value, 0) == value.size());
    FUZZ_CHECK(read.key_set[static_cast<size_t>(k)] ==
               cfg.key_line_no[static_cast<size_t>(k)].has_value());
    if (!cfg.key_line_no[static_cast<size_t>(k)]) {
      FUZZ_CHECK(value == "9");
      continue;
    }
    const int32_t line_no = *cfg.key_line_no[static_cast<size_t>(k)];
    FUZZ_CHECK(line_no >= 1 && static_cast<size_t>(line_no) <= cfg.lines.size());
    const std::string& line = cfg.lines[static_cast<size_t>(line_no - 1)];
    FUZZ_CHECK(FindSjis(line, CfgKeyText(key)).has_value());
    if (!key_lines.insert(line_no).second || FindSjis(line, "inxytxt=")) shares_a_line = true;
  }
  if (!read.link_file_path_set) FUZZ_CHECK(link == "link");

  const CfgLines before = cfg;
  if (!WriteUtilConfig(folder, values, &cfg).ok()) {
    FUZZ_CHECK(
        !std::all_of(read.key_set.begin(), read.key_set.end(), [](bool set) { return set; }));
    FUZZ_CHECK(cfg == before);
    FUZZ_CHECK(GetFile(path) == data);
    return 0;
  }
  FUZZ_CHECK(GetFile(path) == JoinLinesCrLf(cfg.lines));
  for (size_t i = 0; i < cfg.lines.size(); ++i) {
    if (key_lines.count(static_cast<int32_t>(i + 1)) == 0) {
      FUZZ_CHECK(cfg.lines[i] == before.lines[i]);
    }
  }
  if (shares_a_line) return 0;
  CfgLines cfg_again;
  UtilConfigValues values_again;
  std::string link_again = "link";
  const UtilConfigReadResult again = ReadUtilConfig(folder, &cfg_again, &values_again, &link_again);
  FUZZ_CHECK(again.status.ok());
  FUZZ_CHECK(cfg_again == cfg);
  FUZZ_CHECK(values_again == values);
  FUZZ_CHECK(link_again == link);
  return 0;
}
