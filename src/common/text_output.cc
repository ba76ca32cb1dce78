// Standard error without the C++ streams: the C library's stderr, which is ready
// before main() at no cost of the program's own.
#include "common/text_output.h"

#include <cstdio>

namespace survey {

void StandardErrorOutput::Write(std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

TextOutput& StandardError() {
  static StandardErrorOutput standard_error;
  return standard_error;
}

}  // namespace survey
