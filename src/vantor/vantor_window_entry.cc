// Entering Vantor's window module.
#include "vantor/vantor_window_entry.h"

#include <string>
#include <vector>

#include "common/window_module.h"

namespace survey {

Status RunVantorWindowModule(const VantorSettings& settings, std::string_view settings_path,
                             int* exit_code) {
  void* address = nullptr;
  if (Status status = FindWindowsEntry("vantor_windows", kVantorWindowsEntry, &address);
      !status.ok()) {
    return status;
  }
  const auto entry = reinterpret_cast<VantorWindowsEntry>(address);
  // Zero-filled so the reason stays NUL-terminated even if the module writes nothing; the size
  // passed lets the module cut its reason to fit.
  std::vector<char> why_not(kWhyNotSize, '\0');
  // A string_view need not end in NUL, so it is copied into a std::string to hand the entry a C
  // string.
  const std::string path(settings_path);
  const int code = entry(&settings, path.c_str(), why_not.data(), why_not.size());
  return WindowsEntryResult(code, &why_not, exit_code);
}

}  // namespace survey
