// Settings-file lines: the value after the first "=".
#include "common/settings_text.h"

#include "common/sjis.h"

namespace survey {

std::string_view ValueAfterEquals(std::string_view line) {
  // "=" (0x3D) is never a trail byte, so a byte search is safe in code page 932.
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return TrimSjis(line);
  return TrimSjis(line.substr(eq + 1));
}

}  // namespace survey
