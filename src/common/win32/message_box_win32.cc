// Message boxes through MessageBoxW.
#include "common/win32/message_box_win32.h"

#include <windows.h>

#include "common/win32/wide_text.h"

namespace survey {

void Win32MessageBoxSink::ShowMessage(std::string_view text, std::string_view detail) {
  std::string body(text);
  if (!detail.empty()) {
    body.append("\n\n");
    body.append(detail);
  }
  const UINT icon = detail.empty() ? MB_ICONINFORMATION : MB_ICONWARNING;
  // Task-modal without an owner: every top-level window of the thread is disabled while
  // the box is up, as a box over the whole program should be.
  MessageBoxW(nullptr, Widen(body).c_str(), Widen(title_).c_str(),
              MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace survey
