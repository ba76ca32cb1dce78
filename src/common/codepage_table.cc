// Code page 932 conversion and full-width folding with tables built into the program: the
// decoding and encoding tables generated from Microsoft's published code page 932 table
// (codepage_tables/CP932.TXT), so that a conversion loads no library and touches only the
// table pages of the characters it meets.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/codepage.h"
#include "common/sjis.h"

namespace survey {

namespace {

#include "cp932_tables.inc"

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The code point of the code page 932 character of `length` (1 or 2, as SjisCharLength
// gives it) bytes at `bytes`, or 0 when it is not a character. Bytes 0x00-0x7F are not asked.
char32_t DecodeChar(const unsigned char* bytes, size_t length) {
  if (length == 1) {
    return bytes[0] >= 0xA0 && bytes[0] <= 0xDF ? kCp932SingleByte[bytes[0] - 0xA0] : 0;
  }
  const unsigned lead = bytes[0];
  return kCp932DoubleByte[lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31][bytes[1] - 0x40];
}

// Decodes `cp932` into `out`. When `lossy`, a byte sequence that is not a character becomes
// U+FFFD; otherwise returns false with `*bad_offset` at the first one.
bool Decode(std::string_view cp932, bool lossy, std::string* out, size_t* bad_offset) {
  out->clear();
  out->reserve(cp932.size() * 3 / 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(cp932.data());
  const size_t size = cp932.size();
  size_t pos = 0;
  while (pos < size) {
    if (bytes[pos] < 0x80) {
      const size_t start = pos;
      while (pos < size && bytes[pos] < 0x80) ++pos;
      out->append(cp932.substr(start, pos - start));
      continue;
    }
    const size_t length = SjisCharLength(cp932, pos);
    const char32_t c = DecodeChar(bytes + pos, length);
    if (c != 0) {
      AppendUtf8(c, out);
    } else if (lossy) {
      out->append(kReplacementUtf8);
    } else {
      *bad_offset = pos;
      return false;
    }
    pos += length;
  }
  return true;
}

// The code page 932 code of the non-ASCII code point `c`: 0xA1-0xDF for a single byte, lead *
// 256 + trail for two bytes, 0 when code page 932 cannot hold it.
unsigned EncodeChar(char32_t c) {
  if (c > 0xFFFF) return 0;
  const unsigned page = kCp932EncodePageOf[c >> 8];
  return page == 0 ? 0 : kCp932EncodePages[page - 1][c & 0xFF];
}

// Reads the character at `*pos` of `utf8` and moves `*pos` past it. An ill-formed sequence
// (an overlong form, a surrogate, a value above U+10FFFF, a stray or missing continuation
// byte) gives -1, with `*pos` past its longest well-formed beginning, at least one byte.
int32_t NextUtf8(std::string_view utf8, size_t* pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t size = utf8.size();
  size_t i = *pos;
  const unsigned b0 = s[i++];
  if (b0 < 0x80) {
    *pos = i;
    return static_cast<int32_t>(b0);
  }
  int32_t c = 0;
  size_t more = 0;
  unsigned low = 0x80;  // the range of the second byte
  unsigned high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    c = b0 & 0x1F;
    more = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    c = b0 & 0x0F;
    more = 2;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    c = b0 & 0x07;
    more = 3;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    *pos = i;
    return -1;
  }
  for (size_t k = 0; k < more; ++k) {
    if (i >= size || s[i] < low || s[i] > high) {
      *pos = i;
      return -1;
    }
    c = (c << 6) | (s[i++] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  *pos = i;
  return c;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%s0x%02X", out.empty() ? "" : " ", b);
    out.append(buffer);
  }
  return out;
}

// Characters with a half-width form other than the full-width ASCII forms U+FF01-U+FF5E: the
// character, its half-width form and, for a voiced or semi-voiced katakana, the sound mark.
struct HalfWidthForm {
  char16_t from;
  char16_t to;
  char16_t mark;  // 0: none
};
constexpr HalfWidthForm kHalfWidthForms[] = {
    {0x1100, 0xFFA1, 0x0000}, {0x1101, 0xFFA2, 0x0000}, {0x1102, 0xFFA4, 0x0000},
    {0x1103, 0xFFA7, 0x0000}, {0x1104, 0xFFA8, 0x0000}, {0x1105, 0xFFA9, 0x0000},
    {0x1106, 0xFFB1, 0x0000}, {0x1107, 0xFFB2, 0x0000}, {0x1108, 0xFFB3, 0x0000},
    {0x1109, 0xFFB5, 0x0000}, {0x110A, 0xFFB6, 0x0000}, {0x110B, 0xFFB7, 0x0000},
    {0x110C, 0xFFB8, 0x0000}, {0x110D, 0xFFB9, 0x0000}, {0x110E, 0xFFBA, 0x0000},
    {0x110F, 0xFFBB, 0x0000}, {0x1110, 0xFFBC, 0x0000}, {0x1111, 0xFFBD, 0x0000},
    {0x1112, 0xFFBE, 0x0000}, {0x111A, 0xFFB0, 0x0000}, {0x1121, 0xFFB4, 0x0000},
    {0x1160, 0xFFA0, 0x0000}, {0x1161, 0xFFC2, 0x0000}, {0x1162, 0xFFC3, 0x0000},
    {0x1163, 0xFFC4, 0x0000}, {0x1164, 0xFFC5, 0x0000}, {0x1165, 0xFFC6, 0x0000},
    {0x1166, 0xFFC7, 0x0000}, {0x1167, 0xFFCA, 0x0000}, {0x1168, 0xFFCB, 0x0000},
    {0x1169, 0xFFCC, 0x0000}, {0x116A, 0xFFCD, 0x0000}, {0x116B, 0xFFCE, 0x0000},
    {0x116C, 0xFFCF, 0x0000}, {0x116D, 0xFFD2, 0x0000}, {0x116E, 0xFFD3, 0x0000},
    {0x116F, 0xFFD4, 0x0000}, {0x1170, 0xFFD5, 0x0000}, {0x1171, 0xFFD6, 0x0000},
    {0x1172, 0xFFD7, 0x0000}, {0x1173, 0xFFDA, 0x0000}, {0x1174, 0xFFDB, 0x0000},
    {0x1175, 0xFFDC, 0x0000}, {0x11AA, 0xFFA3, 0x0000}, {0x11AC, 0xFFA5, 0x0000},
    {0x11AD, 0xFFA6, 0x0000}, {0x11B0, 0xFFAA, 0x0000}, {0x11B1, 0xFFAB, 0x0000},
    {0x11B2, 0xFFAC, 0x0000}, {0x11B3, 0xFFAD, 0x0000}, {0x11B4, 0xFFAE, 0x0000},
    {0x11B5, 0xFFAF, 0x0000}, {0x2190, 0xFFE9, 0x0000}, {0x2191, 0xFFEA, 0x0000},
    {0x2192, 0xFFEB, 0x0000}, {0x2193, 0xFFEC, 0x0000}, {0x2502, 0xFFE8, 0x0000},
    {0x25A0, 0xFFED, 0x0000}, {0x25CB, 0xFFEE, 0x0000}, {0x3000, 0x0020, 0x0000},
    {0x3001, 0xFF64, 0x0000}, {0x3002, 0xFF61, 0x0000}, {0x300C, 0xFF62, 0x0000},
    {0x300D, 0xFF63, 0x0000}, {0x3099, 0xFF9E, 0x0000}, {0x309A, 0xFF9F, 0x0000},
    {0x309B, 0xFF9E, 0x0000}, {0x309C, 0xFF9F, 0x0000}, {0x30A1, 0xFF67, 0x0000},
    {0x30A2, 0xFF71, 0x0000}, {0x30A3, 0xFF68, 0x0000}, {0x30A4, 0xFF72, 0x0000},
    {0x30A5, 0xFF69, 0x0000}, {0x30A6, 0xFF73, 0x0000}, {0x30A7, 0xFF6A, 0x0000},
    {0x30A8, 0xFF74, 0x0000}, {0x30A9, 0xFF6B, 0x0000}, {0x30AA, 0xFF75, 0x0000},
    {0x30AB, 0xFF76, 0x0000}, {0x30AC, 0xFF76, 0xFF9E}, {0x30AD, 0xFF77, 0x0000},
    {0x30AE, 0xFF77, 0xFF9E}, {0x30AF, 0xFF78, 0x0000}, {0x30B0, 0xFF78, 0xFF9E},
    {0x30B1, 0xFF79, 0x0000}, {0x30B2, 0xFF79, 0xFF9E}, {0x30B3, 0xFF7A, 0x0000},
    {0x30B4, 0xFF7A, 0xFF9E}, {0x30B5, 0xFF7B, 0x0000}, {0x30B6, 0xFF7B, 0xFF9E},
    {0x30B7, 0xFF7C, 0x0000}, {0x30B8, 0xFF7C, 0xFF9E}, {0x30B9, 0xFF7D, 0x0000},
    {0x30BA, 0xFF7D, 0xFF9E}, {0x30BB, 0xFF7E, 0x0000}, {0x30BC, 0xFF7E, 0xFF9E},
    {0x30BD, 0xFF7F, 0x0000}, {0x30BE, 0xFF7F, 0xFF9E}, {0x30BF, 0xFF80, 0x0000},
    {0x30C0, 0xFF80, 0xFF9E}, {0x30C1, 0xFF81, 0x0000}, {0x30C2, 0xFF81, 0xFF9E},
    {0x30C3, 0xFF6F, 0x0000}, {0x30C4, 0xFF82, 0x0000}, {0x30C5, 0xFF82, 0xFF9E},
    {0x30C6, 0xFF83, 0x0000}, {0x30C7, 0xFF83, 0xFF9E}, {0x30C8, 0xFF84, 0x0000},
    {0x30C9, 0xFF84, 0xFF9E}, {0x30CA, 0xFF85, 0x0000}, {0x30CB, 0xFF86, 0x0000},
    {0x30CC, 0xFF87, 0x0000}, {0x30CD, 0xFF88, 0x0000}, {0x30CE, 0xFF89, 0x0000},
    {0x30CF, 0xFF8A, 0x0000}, {0x30D0, 0xFF8A, 0xFF9E}, {0x30D1, 0xFF8A, 0xFF9F},
    {0x30D2, 0xFF8B, 0x0000}, {0x30D3, 0xFF8B, 0xFF9E}, {0x30D4, 0xFF8B, 0xFF9F},
    {0x30D5, 0xFF8C, 0x0000}, {0x30D6, 0xFF8C, 0xFF9E}, {0x30D7, 0xFF8C, 0xFF9F},
    {0x30D8, 0xFF8D, 0x0000}, {0x30D9, 0xFF8D, 0xFF9E}, {0x30DA, 0xFF8D, 0xFF9F},
    {0x30DB, 0xFF8E, 0x0000}, {0x30DC, 0xFF8E, 0xFF9E}, {0x30DD, 0xFF8E, 0xFF9F},
    {0x30DE, 0xFF8F, 0x0000}, {0x30DF, 0xFF90, 0x0000}, {0x30E0, 0xFF91, 0x0000},
    {0x30E1, 0xFF92, 0x0000}, {0x30E2, 0xFF93, 0x0000}, {0x30E3, 0xFF6C, 0x0000},
    {0x30E4, 0xFF94, 0x0000}, {0x30E5, 0xFF6D, 0x0000}, {0x30E6, 0xFF95, 0x0000},
    {0x30E7, 0xFF6E, 0x0000}, {0x30E8, 0xFF96, 0x0000}, {0x30E9, 0xFF97, 0x0000},
    {0x30EA, 0xFF98, 0x0000}, {0x30EB, 0xFF99, 0x0000}, {0x30EC, 0xFF9A, 0x0000},
    {0x30ED, 0xFF9B, 0x0000}, {0x30EF, 0xFF9C, 0x0000}, {0x30F2, 0xFF66, 0x0000},
    {0x30F3, 0xFF9D, 0x0000}, {0x30F4, 0xFF73, 0xFF9E}, {0x30F7, 0xFF9C, 0xFF9E},
    {0x30FA, 0xFF66, 0xFF9E}, {0x30FB, 0xFF65, 0x0000}, {0x30FC, 0xFF70, 0x0000},
    {0xFFE0, 0x00A2, 0x0000}, {0xFFE1, 0x00A3, 0x0000}, {0xFFE2, 0x00AC, 0x0000},
    {0xFFE3, 0x00AF, 0x0000}, {0xFFE4, 0x00A6, 0x0000}, {0xFFE5, 0x00A5, 0x0000},
    {0xFFE6, 0x20A9, 0x0000},
};

}  // namespace

Status Cp932ToUtf8(std::string_view cp932, std::string* utf8) {
  std::string out;
  size_t bad_offset = 0;
  if (!Decode(cp932, false, &out, &bad_offset)) {
    const size_t length = SjisCharLength(cp932, bad_offset);
    return Status::Error(std::to_string(bad_offset) + "バイト目（" +
                         HexBytes(cp932.substr(bad_offset, length)) +
                         "）がシフトJIS（コードページ932）の文字ではありません");
  }
  *utf8 = std::move(out);
  return Status::Ok();
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  std::string out;
  size_t bad_offset = 0;
  Decode(cp932, true, &out, &bad_offset);
  return out;
}

Status Utf8ToCp932(std::string_view utf8, std::string* cp932, size_t* failed_at) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t begin = pos;
    const int32_t c = NextUtf8(utf8, &pos);
    if (c < 0) {
      *failed_at = begin;
      return Status::Error(std::to_string(begin) + "バイト目（" + HexBytes(utf8.substr(begin, 1)) +
                           "）がUTF-8として正しくありません");
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const unsigned code = EncodeChar(static_cast<char32_t>(c));
    if (code == 0) {
      *failed_at = begin;
      return Status::Error(
          Cp932UnwritableReason(utf8.substr(begin, pos - begin), static_cast<uint32_t>(c)));
    }
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  *cp932 = std::move(out);
  return Status::Ok();
}

std::string FoldToHalfWidth(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const int32_t read = NextUtf8(utf8, &pos);
    const char32_t c = read < 0 ? kReplacement : static_cast<char32_t>(read);
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out.push_back(static_cast<char>(c - 0xFF01 + 0x21));
      continue;
    }
    const auto* form =
        std::lower_bound(std::begin(kHalfWidthForms), std::end(kHalfWidthForms), c,
                         [](const HalfWidthForm& f, char32_t value) { return f.from < value; });
    if (form != std::end(kHalfWidthForms) && form->from == c) {
      AppendUtf8(form->to, &out);
      if (form->mark != 0) AppendUtf8(form->mark, &out);
    } else {
      AppendUtf8(c, &out);
    }
  }
  return out;
}

}  // namespace survey
