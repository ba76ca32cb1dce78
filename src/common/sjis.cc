// Character-level work on code page 932 bytes: boundaries, trimming, fitting to a width.
#include "common/sjis.h"

#include <algorithm>

namespace survey {

namespace {

// True when the character of `len` bytes at text[pos] is a space (ASCII or ideographic).
bool IsSpaceChar(std::string_view text, size_t pos, size_t len) {
  if (len == 1) return text[pos] == ' ';
  return text[pos] == kIdeographicSpaceSjis[0] && text[pos + 1] == kIdeographicSpaceSjis[1];
}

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
  while (at < pos) at += SjisCharLength(text, at);
  return at;
}

std::string_view TrimSjis(std::string_view text) {
  size_t begin = text.size();
  size_t end = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t len = SjisCharLength(text, pos);
    if (!IsSpaceChar(text, pos, len)) {
      if (begin == text.size()) begin = pos;
      end = pos + len;
    }
    pos += len;
  }
  if (begin >= end) return text.substr(0, 0);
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
