// Character-level work on code page 932 bytes: boundaries, trimming, fitting to a width.
#include "common/sjis.h"

#include <algorithm>

namespace survey {

namespace {

// The end of the last whole character that ends at or before byte `limit`.
size_t SjisBoundaryAtOrBefore(std::string_view text, size_t limit) {
  limit = std::min(limit, text.size());
  size_t pos = 0;
  while (pos < limit) {
    const size_t len = SjisCharLength(text, pos);
    if (pos + len > limit) break;
    pos += len;
  }
  return pos;
}

}  // namespace

size_t SjisBoundaryAtOrAfter(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  size_t at = 0;
  while (at < pos) {
    if (static_cast<unsigned char>(text[at]) < 0x81) {
      ++at;
    } else {
      at += SjisCharLength(text, at);
    }
  }
  return at;
}

std::string_view TrimSjis(std::string_view text) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  // Leading spaces: scanning from the start keeps to character boundaries.
  size_t begin = 0;
  while (begin < text.size()) {
    if (byte(begin) == ' ') {
      ++begin;
    } else if (begin + 1 < text.size() && byte(begin) == 0x81 && byte(begin + 1) == 0x40) {
      begin += 2;
    } else {
      break;
    }
  }
  // Trailing spaces: 0x20 is never a trail byte, so an ASCII space is always a character of
  // its own; a final 0x81 0x40 is an ideographic space only when 0x81 starts a character.
  size_t end = text.size();
  for (;;) {
    while (end > begin && byte(end - 1) == ' ') --end;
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
