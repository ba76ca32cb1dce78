// The reason a windows entry writes when it shows nothing.
#include "app/module_entry.h"

#include <cstring>

#include "common/window_module.h"

namespace survey {

int WindowsNotShown(std::string_view reason, char* why_not, size_t size) {
  if (why_not != nullptr && size > 0) {
    size_t length = reason.size() < size - 1 ? reason.size() : size - 1;
    // Never end inside a UTF-8 character: back off over continuation bytes.
    while (length > 0 && length < reason.size() &&
           (static_cast<unsigned char>(reason[length]) & 0xC0) == 0x80) {
      --length;
    }
    std::memcpy(why_not, reason.data(), length);
    why_not[length] = '\0';
  }
  return kWindowsNotShown;
}

}  // namespace survey
