// Fuzz target: loading Zobrin.ini from any bytes.
//
// Invariants: a failed load leaves the record as it was; a loaded record saved and loaded
// again is the same record, and the saved file is the formatted text of 114 CR LF lines.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "common/text_file.h"
#include "fuzz_support.h"
#include "zobrin/zobrin_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string path = Scratch().File("Zobrin.ini");
  const std::string saved_path = Scratch().File("saved/Zobrin.ini");
  PutFile(path, AsText(bytes, size));

  ZobrinSettings settings;
  settings.layer_group_no = "untouched";
  if (!LoadZobrinSettings(path, &settings).ok()) {
    FUZZ_CHECK(settings.layer_group_no == "untouched");
    return 0;
  }
  const std::string text = FormatZobrinSettings(settings);
  FUZZ_CHECK(CountLinesIn(text) == 114);
  FUZZ_CHECK(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n");
  ::mkdir(Scratch().File("saved").c_str(), 0700);
  FUZZ_CHECK(SaveZobrinSettings(saved_path, settings).ok());
  FUZZ_CHECK(GetFile(saved_path) == text);
  ZobrinSettings again;
  FUZZ_CHECK(LoadZobrinSettings(saved_path, &again).ok());
  FUZZ_CHECK(again == settings);
  return 0;
}
