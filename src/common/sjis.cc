// Character-level work on code page 932 bytes: boundaries, trimming, fitting to a width.
#include "common/sjis.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace survey {

namespace {

constexpr uint64_t kAllSpaces = 0x2020202020202020ULL;

// The eight bytes at `p`.
uint64_t Load8(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof(word));
  return word;
}

// Number of ASCII spaces at the start of the `size` bytes at `p`.
size_t LeadingAsciiSpaces(const char* p, size_t size) {
  size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; size - n >= 8; n += 8) {
      const uint64_t other = Load8(p + n) ^ kAllSpaces;  // non-zero bytes are not spaces
      if (other != 0) return n + static_cast<size_t>(std::countr_zero(other)) / 8;
    }
  }
  while (n < size && p[n] == ' ') ++n;
  return n;
}

// Number of ASCII spaces at the end of the `size` bytes at `p`.
size_t TrailingAsciiSpaces(const char* p, size_t size) {
  size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; size - n >= 8; n += 8) {
      const uint64_t other = Load8(p + size - n - 8) ^ kAllSpaces;
      if (other != 0) return n + static_cast<size_t>(std::countl_zero(other)) / 8;
    }
  }
  while (n < size && p[size - n - 1] == ' ') ++n;
  return n;
}

// The end of the last whole character that ends at or before byte `limit`.
size_t SjisBoundaryAtOrBefore(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  // A character that straddles `limit` starts one byte before it.
  return SjisBoundaryAtOrAfter(text, limit) == limit ? limit : limit - 1;
}

}  // namespace

size_t SjisBoundaryAtOrAfter(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  // Scanning from the start gives the same boundaries as this: every lead byte is also a
  // trail byte, so in a run of lead bytes that follows a byte which cannot lead (or the
  // start of the text) the characters pair off from the start of the run. The run before
  // `pos` ends in the middle of a character only when it has odd length and the byte at
  // `pos` can complete that character.
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  size_t run_start = pos;
  while (run_start > 0 && IsSjisLeadByte(byte(run_start - 1))) --run_start;
  if ((pos - run_start) % 2 == 1 && IsSjisTrailByte(byte(pos))) return pos + 1;
  return pos;
}

namespace {

// TrimSjis for a text that may have ideographic spaces at its ends.
std::string_view TrimSjisSpaces(std::string_view text) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  // Leading spaces: scanning from the start keeps to character boundaries.
  size_t begin = 0;
  for (;;) {
    begin += LeadingAsciiSpaces(text.data() + begin, text.size() - begin);
    if (begin + 1 < text.size() && byte(begin) == 0x81 && byte(begin + 1) == 0x40) {
      begin += 2;
      continue;
    }
    break;
  }
  // Trailing spaces: 0x20 is never a trail byte, so an ASCII space is always a character of
  // its own; a final 0x81 0x40 is an ideographic space only when 0x81 starts a character.
  size_t end = text.size();
  for (;;) {
    end -= TrailingAsciiSpaces(text.data() + begin, end - begin);
    if (end - begin >= 2 && byte(end - 2) == 0x81 && byte(end - 1) == 0x40) {
      const std::string_view rest = text.substr(begin, end - begin);
      if (SjisBoundaryAtOrAfter(rest, rest.size() - 2) == rest.size() - 2) {
        end -= 2;
        continue;
      }
    }
    break;
  }
  return text.substr(begin, end - begin);
}

}  // namespace

std::string_view TrimSjis(std::string_view text) {
  if (text.empty()) return text;
  const char* const p = text.data();
  // Only an ASCII space or a byte of an ideographic space (0x81 0x40) at an end can be trimmed.
  if (p[0] != ' ' && p[0] != '\x81' && p[text.size() - 1] != ' ' && p[text.size() - 1] != '\x40') {
    return text;
  }
  // ASCII spaces alone, the usual padding of a field, are taken without the character scan.
  const size_t begin = LeadingAsciiSpaces(p, text.size());
  const size_t end = text.size() - TrailingAsciiSpaces(p + begin, text.size() - begin);
  if (end > begin && (p[begin] == '\x81' || p[end - 1] == '\x40')) return TrimSjisSpaces(text);
  return text.substr(begin, end - begin);
}

void AppendFitSjis(std::string_view text, size_t width, std::string* out) {
  const size_t keep = text.size() <= width ? text.size() : SjisBoundaryAtOrBefore(text, width);
  out->append(text.data(), keep);
  out->append(width - keep, ' ');
}

std::string FitSjis(std::string_view text, size_t width) {
  std::string out;
  out.reserve(width);
  AppendFitSjis(text, width, &out);
  return out;
}

size_t SjisPrefixLength(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i) pos += SjisCharLength(text, pos);
  return pos;
}

std::string_view SjisWholeCharsInBytes(std::string_view text, size_t first, size_t last) {
  if (first < 1) first = 1;
  if (last < first) return text.substr(0, 0);
  const size_t begin = SjisBoundaryAtOrAfter(text, first - 1);
  const size_t end = SjisBoundaryAtOrBefore(text, last);
  if (end <= begin) return text.substr(0, 0);
  return text.substr(begin, end - begin);
}

}  // namespace survey
