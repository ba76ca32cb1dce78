// Zobrin's native Windows windows.
#include "zobrin/win32/zobrin_win32_windows.h"

namespace survey {

Status RunZobrinWin32Windows(ZobrinFirstWindow, const ZobrinSettings&, const std::string&,
                             MessageSink*, std::ostream&, int*) {
  return Status::Error("このプログラムの画面はまだありません");
}

}  // namespace survey
