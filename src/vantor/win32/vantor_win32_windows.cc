// Vantor's native Windows windows.
#include "vantor/win32/vantor_win32_windows.h"

namespace survey {

Status RunVantorWin32Windows(VantorSettings*, std::string_view, MessageSink*, std::ostream&, int*) {
  return Status::Error("このプログラムの画面はまだありません");
}

}  // namespace survey
