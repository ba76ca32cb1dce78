// Fuzz target: naming a point file from a menu file (GM.DAT or HM.DAT) of any bytes, and
// making any text a file name.
//
// Invariants: a name made from a menu always lies in the source's folder and ends in ".Xyz";
// MenuNameForFile never leaves a folder separator, a character a file name cannot hold, a
// control character or a space at either end.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/paths.h"
#include "fuzz_support.h"
#include "vantor/menu_naming.h"

namespace survey::fuzz {
namespace {

// `name` holds no folder separator, no character a file name cannot hold and no control
// character; with `trimmed`, no space at either end either.
void CheckFileName(std::string_view name, bool trimmed) {
  FUZZ_CHECK(name.find_first_of("\\/:*?<>|") == std::string_view::npos);
  for (const char c : name) {
    FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  if (trimmed && !name.empty()) FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  static constexpr std::array<std::string_view, 4> kPrefixes = {"GM", "HM", "gm", "Hm"};
  static constexpr std::string_view kNumberChars = "0123456789 -+.eE";
  const std::string_view prefix = kPrefixes[provider.ConsumeIntegralInRange<size_t>(0, 3)];
  const std::string mode = std::to_string(provider.ConsumeIntegralInRange<int>(0, 3));
  std::string number;
  const size_t number_length = provider.ConsumeIntegralInRange<size_t>(0, 4);
  for (size_t i = 0; i < number_length; ++i) {
    number.push_back(kNumberChars[provider.ConsumeIntegralInRange<size_t>(0, 15)]);
  }
  const std::string menu = provider.ConsumeRemainingBytesAsString();

  CheckFileName(MenuNameForFile(menu), true);

  const std::string folder = Scratch().path();
  const std::string menu_path = folder + "/" + std::string(prefix) + ".DAT";
  PutFile(menu_path, menu);
  const std::string source = folder + "/" + std::string(prefix) + number + ".DAT";
  OutputName name;
  if (MakeOutputName(mode, source, &name).ok() && name.message.empty()) {
    FUZZ_CHECK(GetFolderPart(name.path) == folder);
    const std::string_view file = std::string_view(name.path).substr(folder.size() + 1);
    FUZZ_CHECK(file.size() > 4 && file.substr(file.size() - 4) == ".Xyz");
    // With NamingMode 2 the name starts with the source's number text, spaces and all.
    CheckFileName(file, mode != "2");
    FUZZ_CHECK(ToFsPath(name.path).parent_path() == ToFsPath(folder));
    FUZZ_CHECK(IsValidUtf8(name.path));
  }
  RemoveFile(menu_path);
  return 0;
}
