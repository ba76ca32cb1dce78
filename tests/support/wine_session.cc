// A Windows program that only waits: started once before the tests that run under wine and
// ended by its process id after them, it keeps the wine server and wine's background
// processes running, so each test starts quickly and none of them inherits a test's output.
// Its hidden window makes wine start the desktop process (explorer) here, with this program's
// output (none), rather than in the first test that opens a window, whose output pipe the
// desktop would then hold open.
//
//   wine_session.exe <hours> [<ready file>]
//
// creates <ready file> once the window (and so the desktop) is there, answers its messages (a
// broadcast waits for every window) and ends by itself after <hours> (default 3), should no
// one end it.
#include <windows.h>
// windows.h must come first.
#include <shellapi.h>

#include <cwchar>

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  long hours = argv != nullptr && argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 3;
  if (hours <= 0 || hours >= 24) hours = 3;
  CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (argv != nullptr && argc > 2) {
    HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  }
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(hours) * 3600000ULL;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return 0;
}
