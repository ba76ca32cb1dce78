// The code page 932 conversion and full-width folding that the programs did with ICU (converter
// "windows-31j", transliterator "Fullwidth-Halfwidth") before their built-in tables: the
// reference the tables are compared with, character for character.
#include "support/codepage_icu_reference.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/codepage.h"
#include "common/sjis.h"

namespace survey::icu_reference {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opens ICU's "windows-31j" with both callbacks set to stop at the first unconvertible
// sequence and without fallback mappings.
Converter OpenCp932(UErrorCode* error) {
  Converter converter(ucnv_open("windows-31j", error));
  if (U_FAILURE(*error)) return nullptr;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, error);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        error);
  ucnv_setFallback(converter.get(), false);
  if (U_FAILURE(*error)) return nullptr;
  return converter;
}

Status ConverterError(UErrorCode error) {
  return Status::Error(std::string("シフトJIS（コードページ932）の変換器を開けません: ") +
                       u_errorName(error));
}

// Appends UTF-16 text as UTF-8.
void AppendUtf16AsUtf8(const UChar* text, int32_t length, std::string* out) {
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT(text, i, length, c);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    char buffer[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buffer, n, c);
    out->append(buffer, static_cast<size_t>(n));
  }
}

// Decodes a run of non-ASCII characters with ICU; false when ICU rejects any of it.
bool DecodeRun(UConverter* converter, std::string_view bytes, std::u16string* scratch,
               std::string* out) {
  scratch->resize(bytes.size() * 2 + 2);
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(converter, scratch->data(), static_cast<int32_t>(scratch->size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &error);
  if (U_FAILURE(error)) return false;
  AppendUtf16AsUtf8(scratch->data(), length, out);
  return true;
}

// Decodes `cp932` into `out`. Bytes 0x00-0x7F standing alone map to the same code points.
// When `lossy`, a rejected character becomes U+FFFD; otherwise returns false with
// `*bad_offset` at the first rejected character.
bool Decode(UConverter* converter, std::string_view cp932, bool lossy, std::string* out,
            size_t* bad_offset) {
  out->clear();
  out->reserve(cp932.size() * 3 / 2);
  std::u16string scratch;
  size_t pos = 0;
  const size_t size = cp932.size();
  auto is_ascii_char = [&](size_t at) {
    return static_cast<unsigned char>(cp932[at]) < 0x80;  // never a lead byte
  };
  while (pos < size) {
    if (is_ascii_char(pos)) {
      const size_t start = pos;
      while (pos < size && is_ascii_char(pos)) ++pos;
      out->append(cp932.substr(start, pos - start));
      continue;
    }
    // A run of characters that are not single ASCII bytes (a double-byte character's trail
    // byte may lie in the ASCII range, so the run is found character by character).
    const size_t start = pos;
    while (pos < size && !is_ascii_char(pos)) pos += SjisCharLength(cp932, pos);
    const std::string_view run = cp932.substr(start, pos - start);
    if (DecodeRun(converter, run, &scratch, out)) continue;
    for (size_t at = 0; at < run.size();) {
      const size_t length = SjisCharLength(run, at);
      if (!DecodeRun(converter, run.substr(at, length), &scratch, out)) {
        if (!lossy) {
          *bad_offset = start + at;
          return false;
        }
        out->append(kReplacementUtf8);
      }
      at += length;
    }
  }
  return true;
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

// The reason for a character that code page 932 cannot hold, as both implementations give it.
std::string UnwritableCharacterReason(UChar32 c) {
  char buffer[U8_MAX_LENGTH];
  int32_t n = 0;
  U8_APPEND_UNSAFE(buffer, n, c);
  return Cp932UnwritableReason(std::string_view(buffer, static_cast<size_t>(n)),
                               static_cast<uint32_t>(c));
}

// The reason for an ill-formed UTF-8 sequence at `offset`.
std::string InvalidUtf8Reason(std::string_view utf8, size_t offset) {
  return std::to_string(offset) + "バイト目（" + HexBytes(utf8.substr(offset, 1)) +
         "）がUTF-8として正しくありません";
}

// Encodes a run of non-ASCII UTF-16 text with ICU; false when ICU rejects any of it.
bool EncodeRun(UConverter* converter, const UChar* text, int32_t length, std::string* out) {
  const size_t old_size = out->size();
  const int32_t capacity = length * 2 + 2;
  out->resize(old_size + static_cast<size_t>(capacity));
  UErrorCode error = U_ZERO_ERROR;
  const int32_t written =
      ucnv_fromUChars(converter, out->data() + old_size, capacity, text, length, &error);
  if (U_FAILURE(error)) {
    out->resize(old_size);
    return false;
  }
  out->resize(old_size + static_cast<size_t>(written));
  return true;
}

// True when `bytes` decode to exactly `text`. ICU's table silently drops some characters
// (U+00AD, U+200B, U+FEFF and other default-ignorable ones) and maps a few to bytes that
// read back as another character; such text must fail rather than be written mangled.
bool ReadsBackAs(UConverter* converter, std::string_view bytes, const std::u16string& text) {
  std::u16string decoded(bytes.size() * 2 + 2, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length =
      ucnv_toUChars(converter, decoded.data(), static_cast<int32_t>(decoded.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &error);
  if (U_FAILURE(error)) return false;
  decoded.resize(static_cast<size_t>(length));
  return decoded == text;
}

}  // namespace

Status Cp932ToUtf8(std::string_view cp932, std::string* utf8) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter = OpenCp932(&error);
  if (!converter) return ConverterError(error);
  std::string out;
  size_t bad_offset = 0;
  if (!Decode(converter.get(), cp932, false, &out, &bad_offset)) {
    const size_t length = SjisCharLength(cp932, bad_offset);
    return Status::Error(std::to_string(bad_offset) + "バイト目（" +
                         HexBytes(cp932.substr(bad_offset, length)) +
                         "）がシフトJIS（コードページ932）の文字ではありません");
  }
  *utf8 = std::move(out);
  return Status::Ok();
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter = OpenCp932(&error);
  std::string out;
  if (!converter) {
    for (unsigned char b : cp932) {
      if (b < 0x80) {
        out.push_back(static_cast<char>(b));
      } else {
        out.append(kReplacementUtf8);
      }
    }
    return out;
  }
  size_t bad_offset = 0;
  Decode(converter.get(), cp932, true, &out, &bad_offset);
  return out;
}

Status Utf8ToCp932(std::string_view utf8, std::string* cp932, size_t* failed_at) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter = OpenCp932(&error);
  if (!converter) {
    *failed_at = 0;
    return ConverterError(error);
  }
  std::string out;
  out.reserve(utf8.size());
  std::u16string run;
  size_t run_start = 0;  // byte offset of the run's first character in `utf8`
  const char* s = utf8.data();
  const int32_t length = static_cast<int32_t>(utf8.size());

  auto flush = [&]() -> Status {
    if (run.empty()) return Status::Ok();
    const size_t out_before = out.size();
    if (!EncodeRun(converter.get(), run.data(), static_cast<int32_t>(run.size()), &out) ||
        !ReadsBackAs(converter.get(), std::string_view(out).substr(out_before), run)) {
      out.resize(out_before);
      // Find the first character that cannot be written; `at` follows it through `utf8`.
      int32_t i = 0;
      size_t at = run_start;
      const int32_t n = static_cast<int32_t>(run.size());
      std::string scratch;
      while (i < n) {
        const int32_t begin = i;
        UChar32 c;
        U16_NEXT(run.data(), i, n, c);
        scratch.clear();
        const std::u16string one(run.data() + begin, static_cast<size_t>(i - begin));
        if (!EncodeRun(converter.get(), one.data(), i - begin, &scratch) || scratch.empty() ||
            !ReadsBackAs(converter.get(), scratch, one)) {
          *failed_at = at;
          return Status::Error(UnwritableCharacterReason(c));
        }
        at += static_cast<size_t>(U8_LENGTH(c));
      }
      *failed_at = run_start;
      return Status::Error(std::to_string(run_start) +
                           "バイト目からの文字はシフトJIS（コードページ932）で書けません");
    }
    run.clear();
    return Status::Ok();
  };

  int32_t i = 0;
  while (i < length) {
    const int32_t begin = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      if (Status status = flush(); !status.ok()) return status;
      *failed_at = static_cast<size_t>(begin);
      return Status::Error(InvalidUtf8Reason(utf8, static_cast<size_t>(begin)));
    }
    if (c < 0x80) {
      if (Status status = flush(); !status.ok()) return status;
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (run.empty()) run_start = static_cast<size_t>(begin);
    if (U_IS_BMP(c)) {
      run.push_back(static_cast<char16_t>(c));
    } else {
      run.push_back(static_cast<char16_t>(U16_LEAD(c)));
      run.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  if (Status status = flush(); !status.ok()) return status;
  *cp932 = std::move(out);
  return Status::Ok();
}

std::string FoldToHalfWidth(std::string_view utf8) {
  // The transliterator is costly to build; each thread keeps its own.
  thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> created(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Fullwidth-Halfwidth"), UTRANS_FORWARD, error));
    if (U_FAILURE(error)) created.reset();
    return created;
  }();
  if (!transliterator) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  transliterator->transliterate(text);
  // The spacing sound marks have half-width forms that the transliterator leaves alone.
  text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x309B)),
                      icu::UnicodeString(static_cast<UChar32>(0xFF9E)));
  text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x309C)),
                      icu::UnicodeString(static_cast<UChar32>(0xFF9F)));
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace survey::icu_reference
