// The program's command-line arguments as UTF-8 texts.
#include "common/program_arguments.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h must come first.
#include <shellapi.h>
#endif

namespace survey {

namespace {

#ifdef _WIN32
// Asks first for the size including the terminator, then converts into a buffer of that size; a
// size of 0 (failure) or 1 (empty text) gives an empty string.
std::string WideToUtf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  // Drops the terminator that the second call wrote: a size of 6 for "abcde" leaves 5 bytes.
  out.resize(static_cast<size_t>(size - 1));
  return out;
}
#endif

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) storage_.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
  }
#endif
  // Uses argv off Windows, or when the wide command line gave nothing; a null argv entry becomes
  // an empty text.
  if (storage_.empty()) {
    for (int i = 0; i < argc; ++i) storage_.emplace_back(argv[i] != nullptr ? argv[i] : "");
  }
  // These pointers point into storage_'s strings, so storage_ must not change afterwards.
  for (auto& argument : storage_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
}

}  // namespace survey
