// Entering Zobrin's window module.
#include "zobrin/zobrin_window_entry.h"

#include <string>
#include <vector>

#include "common/window_module.h"

namespace survey {

// Looks up the entry point of the zobrin_windows module and calls it with the settings, the
// settings path and the first window. WindowsEntryResult turns the returned code and the reason
// buffer into the status and *exit_code.
Status RunZobrinWindowModule(const ZobrinSettings& settings, std::string_view settings_path,
                             ZobrinFirstWindow first_window, int* exit_code) {
  void* address = nullptr;
  if (Status status = FindWindowsEntry("zobrin_windows", kZobrinWindowsEntry, &address);
      !status.ok()) {
    return status;
  }
  const auto entry = reinterpret_cast<ZobrinWindowsEntry>(address);
  std::vector<char> why_not(kWhyNotSize, '\0');
  // A copy is needed because a string_view need not end in a NUL, and the entry takes a C string.
  const std::string path(settings_path);
  const int code = entry(&settings, path.c_str(), first_window, why_not.data(), why_not.size());
  return WindowsEntryResult(code, &why_not, exit_code);
}

}  // namespace survey
