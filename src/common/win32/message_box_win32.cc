// Message boxes through MessageBoxW.
#include "common/win32/message_box_win32.h"

#include <windows.h>

#include <vector>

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

bool QuestionBoxWin32::AskYesNo(std::string_view text) {
  struct Disabling {
    HWND owner;
    std::vector<HWND> windows;
  } disabling{GetActiveWindow(), {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* d = reinterpret_cast<Disabling*>(param);
        if (hwnd != d->owner && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
          EnableWindow(hwnd, FALSE);
          d->windows.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabling));
  const int answer =
      MessageBoxW(disabling.owner, Widen(text).c_str(), Widen(title_).c_str(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND);
  for (HWND hwnd : disabling.windows) {
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  }
  return answer == IDYES;
}

}  // namespace survey
