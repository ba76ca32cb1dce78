// Code page 932 conversion and full-width folding with the Windows system calls
// (MultiByteToWideChar, WideCharToMultiByte, LCMapStringEx).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>
#include <string>

#include "common/codepage.h"
#include "common/codepage_system.h"
#include "common/utf8.h"

namespace survey {

namespace {

constexpr UINT kCp932 = 932;

// Code units that the system's code page 932 gives for bytes that Microsoft's published
// table leaves undefined (0x80, 0xA0, 0xFD-0xFF), and the default character that stands
// for an unmapped double-byte code. Text holding one of them is checked character by
// character, so that both directions accept exactly the published table plus the
// user-defined area 0xF040-0xF9FC (U+E000-U+E757).
bool IsSuspectUnit(wchar_t unit) {
  return unit == 0x0080 || (unit >= 0xF8F0 && unit <= 0xF8F3) || unit == 0x30FB;
}
constexpr wchar_t kDefaultUnit = 0x30FB;  // KATAKANA MIDDLE DOT
constexpr std::string_view kDefaultUnitBytes = "\x81\x45";

bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX / 4); }

// Appends UTF-16 text as UTF-8 (CP_UTF8). An unpaired surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(const wchar_t* text, size_t length, std::string* out) {
  if (length == 0) return;
  const int n = static_cast<int>(length);
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return;
  const size_t old_size = out->size();
  out->resize(old_size + static_cast<size_t>(needed));
  const int written =
      WideCharToMultiByte(CP_UTF8, 0, text, n, out->data() + old_size, needed, nullptr, nullptr);
  out->resize(old_size + static_cast<size_t>(written > 0 ? written : 0));
}

// UTF-8 to UTF-16 (CP_UTF8). With `strict`, false on invalid UTF-8; otherwise invalid
// sequences become U+FFFD.
bool Utf8ToUtf16(std::string_view utf8, bool strict, std::wstring* out) {
  out->clear();
  if (utf8.empty()) return true;
  if (!FitsInt(utf8.size())) return false;
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int n = static_cast<int>(utf8.size());
  const int needed = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), n, nullptr, 0);
  if (needed <= 0) return false;
  out->resize(static_cast<size_t>(needed));
  const int written = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), n, out->data(), needed);
  if (written <= 0) return false;
  out->resize(static_cast<size_t>(written));
  return true;
}

// Decodes one character (one or two bytes) with the system's code page 932. False when
// the system rejects it or it lies outside the published table and the user-defined area.
bool DecodeUnit(std::string_view bytes, wchar_t* unit) {
  wchar_t out[4];
  const int n = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), out, 4);
  if (n != 1) return false;
  if (IsSuspectUnit(out[0]) && !(out[0] == kDefaultUnit && bytes == kDefaultUnitBytes)) {
    return false;
  }
  *unit = out[0];
  return true;
}

// Decodes a run of characters none of which is a single ASCII byte, appending UTF-16 to
// `out`. False (with `out` unchanged) when any character is rejected or needs checking one
// by one.
bool DecodeWideRun(std::string_view bytes, std::wstring* out) {
  if (!FitsInt(bytes.size())) return false;
  const size_t old_size = out->size();
  out->resize(old_size + bytes.size());
  const int n = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), out->data() + old_size,
                                    static_cast<int>(bytes.size()));
  if (n <= 0) {
    out->resize(old_size);
    return false;
  }
  out->resize(old_size + static_cast<size_t>(n));
  for (size_t i = old_size; i < out->size(); ++i) {
    if (IsSuspectUnit((*out)[i])) {
      out->resize(old_size);
      return false;
    }
  }
  return true;
}

// Encodes UTF-16 text with the system's code page 932 without best-fit substitutes,
// appending to `out`. False (with `out` unchanged) when any character has no code of its
// own in code page 932 or only one outside the published table.
bool EncodeWideRun(const wchar_t* text, size_t length, std::string* out) {
  if (length == 0) return true;
  if (!FitsInt(length)) return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != kDefaultUnit && IsSuspectUnit(text[i])) return false;
  }
  const int n = static_cast<int>(length);
  const int capacity = n * 2;
  const size_t old_size = out->size();
  out->resize(old_size + static_cast<size_t>(capacity));
  BOOL used_default = FALSE;
  const int written = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, text, n,
                                          out->data() + old_size, capacity, nullptr, &used_default);
  if (written <= 0 || used_default) {
    out->resize(old_size);
    return false;
  }
  out->resize(old_size + static_cast<size_t>(written));
  return true;
}

// Byte length of the UTF-8 form of code point `code`.
size_t Utf8Length(unsigned code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Encodes a run of non-ASCII UTF-8 text that begins at byte `run_start` of the whole text;
// on failure the reason names the first character that cannot be written and `*failed_at`
// is where it begins.
Status EncodeUtf8Run(std::string_view whole, std::string_view run, size_t run_start,
                     std::string* out, size_t* failed_at) {
  std::wstring wide;
  if (!Utf8ToUtf16(run, true, &wide)) {
    // A character before the ill-formed sequence that cannot be written is named first.
    size_t bad = FirstInvalidUtf8(run);
    if (bad == std::string_view::npos) bad = 0;
    if (bad > 0) {
      const size_t out_before = out->size();
      if (Status status = EncodeUtf8Run(whole, run.substr(0, bad), run_start, out, failed_at);
          !status.ok()) {
        return status;
      }
      out->resize(out_before);
    }
    *failed_at = run_start + bad;
    return Status::Error(codepage_internal::InvalidUtf8Reason(whole, *failed_at));
  }
  if (EncodeWideRun(wide.data(), wide.size(), out)) return Status::Ok();
  std::string scratch;
  size_t at = run_start;
  for (size_t i = 0; i < wide.size();) {
    const size_t begin = i;
    unsigned code = wide[i++];
    if (code >= 0xD800 && code <= 0xDBFF && i < wide.size() && wide[i] >= 0xDC00 &&
        wide[i] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned>(wide[i]) - 0xDC00);
      ++i;
    }
    if (!EncodeWideRun(wide.data() + begin, i - begin, &scratch)) {
      std::string shown;
      AppendUtf16AsUtf8(wide.data() + begin, i - begin, &shown);
      *failed_at = at;
      return Status::Error(Cp932UnwritableReason(shown, code));
    }
    at += Utf8Length(code);
  }
  *failed_at = run_start;
  return Status::Error(std::to_string(run_start) +
                       "バイト目からの文字はシフトJIS（コードページ932）で書けません");
}

// True for the characters that have a half-width form: the ideographic space, the
// full-width forms of ASCII and of the cent, pound, not, macron, broken bar, yen and won
// signs, the Japanese full stop, comma and corner brackets, katakana with a half-width
// counterpart (voiced ones become two characters), the middle dot, the prolonged sound
// mark, the voiced and semi-voiced sound marks, and the arrows, vertical line, square and
// circle of the half-width forms block. Hiragana, kanji and everything else stay.
bool HasHalfWidthForm(wchar_t c) {
  return c == 0x3000 || (c >= 0xFF01 && c <= 0xFF5E) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         c == 0x3001 || c == 0x3002 || c == 0x300C || c == 0x300D || (c >= 0x3099 && c <= 0x309C) ||
         (c >= 0x30A1 && c <= 0x30F4) || c == 0x30F7 || (c >= 0x30FA && c <= 0x30FC) ||
         (c >= 0x2190 && c <= 0x2193) || c == 0x2502 || c == 0x25A0 || c == 0x25CB;
}

// Folds a run of characters that all have a half-width form, appending to `out`.
void FoldRun(const wchar_t* text, size_t length, std::wstring* out) {
  const int n = static_cast<int>(length);
  const size_t old_size = out->size();
  const int capacity = n * 2;  // a voiced katakana becomes two characters
  out->resize(old_size + static_cast<size_t>(capacity));
  const int written = LCMapStringEx(L"ja-JP", LCMAP_HALFWIDTH, text, n, out->data() + old_size,
                                    capacity, nullptr, nullptr, 0);
  if (written <= 0) {
    out->resize(old_size);
    out->append(text, length);
  } else {
    out->resize(old_size + static_cast<size_t>(written));
  }
  // Full-width ASCII forms that the system leaves alone (the full-width reverse solidus)
  // have their half-width form at a fixed distance.
  for (size_t i = old_size; i < out->size(); ++i) {
    wchar_t& c = (*out)[i];
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<wchar_t>(c - 0xFEE0);
    if (c == 0x3000) c = L' ';
  }
}

}  // namespace

namespace codepage_internal {

bool DecodeRun(std::string_view run, std::string* out) {
  std::wstring wide;
  if (!DecodeWideRun(run, &wide)) return false;
  AppendUtf16AsUtf8(wide.data(), wide.size(), out);
  return true;
}

bool DecodeChar(std::string_view bytes, std::string* out) {
  wchar_t unit = 0;
  if (!DecodeUnit(bytes, &unit)) return false;
  AppendUtf16AsUtf8(&unit, 1, out);
  return true;
}

Status EncodeRun(std::string_view utf8, size_t begin, size_t end, std::string* out,
                 size_t* failed_at) {
  return EncodeUtf8Run(utf8, utf8.substr(begin, end - begin), begin, out, failed_at);
}

}  // namespace codepage_internal

std::string FoldToHalfWidth(std::string_view utf8) {
  std::wstring wide;
  if (!Utf8ToUtf16(utf8, false, &wide)) return std::string(utf8);
  std::wstring folded;
  folded.reserve(wide.size());
  size_t i = 0;
  while (i < wide.size()) {
    const size_t start = i;
    if (HasHalfWidthForm(wide[i])) {
      while (i < wide.size() && HasHalfWidthForm(wide[i])) ++i;
      FoldRun(wide.data() + start, i - start, &folded);
    } else {
      while (i < wide.size() && !HasHalfWidthForm(wide[i])) ++i;
      folded.append(wide, start, i - start);
    }
  }
  std::string out;
  AppendUtf16AsUtf8(folded.data(), folded.size(), &out);
  return out;
}

}  // namespace survey
