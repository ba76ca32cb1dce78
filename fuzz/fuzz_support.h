// Helpers shared by the fuzz targets: invariant checks that stop the run, a scratch folder
// for readers that take a path, and small text predicates.
#ifndef SURVEY_FUZZ_FUZZ_SUPPORT_H_
#define SURVEY_FUZZ_FUZZ_SUPPORT_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "common/sjis.h"

namespace survey::fuzz {

// Stops the run with a report when an invariant does not hold; libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)

// The fuzz input as a byte text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of its own under the temporary folder for the life of the process, for readers
// that take a path. Removed with its contents when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "survey-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("survey fuzz: cannot create a scratch folder");
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// The one scratch folder of the process.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

// Creates or replaces a file with exactly these bytes.
inline void PutFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "survey fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

// The file's bytes; empty when it cannot be read.
inline std::string GetFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes a file if it is there.
inline void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

// True when byte `at` of a code page 932 text starts a character (or is its end).
inline bool IsSjisBoundary(std::string_view text, size_t at) {
  size_t pos = 0;
  while (pos < at && pos < text.size()) pos += SjisCharLength(text, pos);
  return pos == at;
}

// True when `part` is a view into `whole` (or empty).
inline bool IsViewInto(std::string_view part, std::string_view whole) {
  if (part.empty()) return true;
  const char* begin = whole.data();
  return part.data() >= begin && part.data() + part.size() <= begin + whole.size();
}

// True when `text` is well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
inline bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  while (i < text.size()) {
    const unsigned char b = byte(i);
    size_t length = 0;
    uint32_t c = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      c = b & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) {
      return false;
    }
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    i += length;
  }
  return true;
}

}  // namespace survey::fuzz

#endif  // SURVEY_FUZZ_FUZZ_SUPPORT_H_
