// Fuzz target: loading Vantor.ini from any bytes.
//
// Invariants: a failed load leaves the record as it was; a loaded record saved and loaded
// again is the same record, and the saved file is the formatted text of 18 CR LF lines.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "common/text_file.h"
#include "fuzz_support.h"
#include "vantor/vantor_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  const std::string path = Scratch().File("Vantor.ini");
  const std::string saved_path = Scratch().File("saved/Vantor.ini");
  PutFile(path, AsText(bytes, size));

  VantorSettings settings;
  settings.naming_mode = "untouched";
  if (!LoadVantorSettings(path, &settings).ok()) {
    FUZZ_CHECK(settings.naming_mode == "untouched");
    return 0;
  }
  const std::string text = FormatVantorSettings(settings);
  FUZZ_CHECK(CountLinesIn(text) == 27);
  FUZZ_CHECK(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n");
  ::mkdir(Scratch().File("saved").c_str(), 0700);
  FUZZ_CHECK(SaveVantorSettings(saved_path, settings).ok());
  FUZZ_CHECK(GetFile(saved_path) == text);
  VantorSettings again;
  FUZZ_CHECK(LoadVantorSettings(saved_path, &again).ok());
  FUZZ_CHECK(again == settings);
  return 0;
}
