// Character-level work on code page 932 (Shift_JIS) bytes: lead and trail bytes,
// trimming, cutting and padding to a byte width without splitting a character.
//
// A character is one byte, or two bytes when a lead byte (0x81-0x9F, 0xE0-0xFC) is
// followed by a trail byte (0x40-0x7E, 0x80-0xFC). A lead byte without a valid
// trail byte counts as a character of its own, so every byte sequence splits into
// characters the same way whether or not it is valid code page 932. Character
// boundaries are only known by scanning from the start of a text.
#ifndef SURVEY_COMMON_SJIS_H_
#define SURVEY_COMMON_SJIS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace survey {

inline constexpr std::string_view kIdeographicSpaceSjis = "\x81\x40";  // U+3000

constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsSjisTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Byte length (1 or 2) of the character that starts at text[pos]; pos < size.
inline size_t SjisCharLength(std::string_view text, size_t pos) {
  if (IsSjisLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
      IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]))) {
    return 2;
  }
  return 1;
}

// The first character boundary at or after byte `pos` (text.size() at most).
// A double-byte character belongs to the field in which its first byte lies.
size_t SjisBoundaryAtOrAfter(std::string_view text, size_t pos);

// The text without spaces at either end. Spaces are the ASCII space and the
// ideographic space U+3000 (0x81 0x40).
std::string_view TrimSjis(std::string_view text);

// The text left-aligned in exactly `width` bytes: padded with ASCII spaces on the
// right, or cut to the last whole character that fits, the rest padded with spaces
// (a double-byte character that would be cut in half becomes a space).
std::string FitSjis(std::string_view text, size_t width);
// The same, appended to `out`.
void AppendFitSjis(std::string_view text, size_t width, std::string* out);

// Byte length of the first `count` characters (the whole text when it is shorter).
size_t SjisPrefixLength(std::string_view text, size_t count);
// The first `count` characters.
inline std::string_view SjisFirstChars(std::string_view text, size_t count) {
  return text.substr(0, SjisPrefixLength(text, count));
}

// The characters that lie wholly inside bytes `first` to `last` (1-based,
// inclusive): a double-byte character cut at either end is left out. Fewer bytes,
// or none, where the text is shorter.
std::string_view SjisWholeCharsInBytes(std::string_view text, size_t first, size_t last);

}  // namespace survey

#endif  // SURVEY_COMMON_SJIS_H_
