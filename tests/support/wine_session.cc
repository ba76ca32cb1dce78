// A Windows program that only waits: started once before the tests that run under wine and
// ended by its process id after them, it keeps the wine server and wine's background
// processes running, so each test starts quickly and none of them inherits a test's output.
// It ends by itself after the hours given as its argument (default 3), should no one end it.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const long hours = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3;
  Sleep(static_cast<DWORD>((hours > 0 && hours < 24 ? hours : 3) * 3600 * 1000));
  return 0;
}
