// Finding bytes sixteen at a time: a mask of the bytes that match, for the readers of lines,
// items and point lines.
#ifndef SURVEY_COMMON_BYTE_SCAN_H_
#define SURVEY_COMMON_BYTE_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace survey {

inline constexpr size_t kScanBytes = 16;

// Sixteen bytes to scan: bit i of a mask stands for byte i.
class ScanBlock {
 public:
  // The 16 bytes at `bytes`, all readable.
  explicit ScanBlock(const char* bytes) {
#if defined(__SSE2__)
    block_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
#else
    std::memcpy(block_, bytes, kScanBytes);
#endif
  }

  // The `size` (< 16) bytes at `bytes`, the last of a text that starts at `text_begin`: the
  // sixteen bytes that end them when the text holds that many, the masks shifted so that
  // bit 0 stands for `bytes[0]`; else a copy of them, the rest matching nothing but NUL.
  static ScanBlock Tail(const char* bytes, size_t size, const char* text_begin) {
    if (bytes + size - text_begin >= static_cast<ptrdiff_t>(kScanBytes)) {
      ScanBlock block(bytes + size - kScanBytes);
      block.skip_ = static_cast<int>(kScanBytes - size);
      return block;
    }
    char padded[kScanBytes] = {};
    std::memcpy(padded, bytes, size);
    return ScanBlock(padded);
  }

  // The bytes equal to `a` or `b`.
  uint32_t MatchEither(char a, char b) const {
#if defined(__SSE2__)
    const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(block_, _mm_set1_epi8(a)),
                                        _mm_cmpeq_epi8(block_, _mm_set1_epi8(b)));
    return static_cast<uint32_t>(_mm_movemask_epi8(either)) >> skip_;
#else
    return Match(a) | Match(b);
#endif
  }

  // The bytes from 0x80 up: the bytes of double-byte characters, among others.
  uint32_t NonAscii() const {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(block_)) >> skip_;
#else
    uint32_t mask = 0;
    for (size_t i = 0; i < kScanBytes; ++i) {
      mask |= static_cast<uint32_t>(static_cast<unsigned char>(block_[i]) >= 0x80) << i;
    }
    return mask >> skip_;
#endif
  }

  // The ASCII digits.
  uint32_t Digits() const {
#if defined(__SSE2__)
    const __m128i offset = _mm_sub_epi8(block_, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    return static_cast<uint32_t>(_mm_movemask_epi8(digit)) >> skip_;
#else
    uint32_t mask = 0;
    for (size_t i = 0; i < kScanBytes; ++i) {
      mask |= static_cast<uint32_t>(block_[i] >= '0' && block_[i] <= '9') << i;
    }
    return mask >> skip_;
#endif
  }

  // The bytes equal to `c`.
  uint32_t Match(char c) const {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block_, _mm_set1_epi8(c)))) >>
           skip_;
#else
    uint32_t mask = 0;
    for (size_t i = 0; i < kScanBytes; ++i) mask |= static_cast<uint32_t>(block_[i] == c) << i;
    return mask >> skip_;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i block_;
#else
  char block_[kScanBytes];
#endif
  int skip_ = 0;
};

}  // namespace survey

#endif  // SURVEY_COMMON_BYTE_SCAN_H_
