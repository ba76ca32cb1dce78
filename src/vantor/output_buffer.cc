// The bytes of one converted file: large buffers on large memory pages where the system
// offers them.
#include "vantor/output_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace survey {
namespace {

// Buffers from this size on are mapped on large-page boundaries.
constexpr size_t kLargePageBytes = size_t{2} << 20;

}  // namespace

OutputBuffer::~OutputBuffer() { Release(); }

void OutputBuffer::Release() {
#if defined(__linux__)
  if (mapping_ != nullptr) {
    ::munmap(mapping_, mapping_bytes_);
    mapping_ = nullptr;
    mapping_bytes_ = 0;
    data_ = nullptr;
    return;
  }
#endif
  delete[] data_;
  data_ = nullptr;
}

void OutputBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  char* data = nullptr;
  void* mapping = nullptr;
  size_t mapping_bytes = 0;
#if defined(__linux__)
  if (capacity >= kLargePageBytes) {
    // Whole large pages, starting on a large-page boundary inside a mapping one page longer.
    const size_t rounded = (capacity + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    mapping_bytes = rounded + kLargePageBytes;
    mapping =
        ::mmap(nullptr, mapping_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
      mapping = nullptr;
      mapping_bytes = 0;
    } else {
      const auto base = reinterpret_cast<uintptr_t>(mapping);
      const uintptr_t aligned = (base + kLargePageBytes - 1) & ~uintptr_t{kLargePageBytes - 1};
      data = reinterpret_cast<char*>(aligned);
      ::madvise(data, rounded, MADV_HUGEPAGE);  // a hint: without large pages all still works
      capacity = rounded;
    }
  }
#endif
  if (data == nullptr) data = new char[capacity];
  if (size_ > 0) std::memcpy(data, data_, size_);
  Release();
  data_ = data;
  capacity_ = capacity;
  mapping_ = mapping;
  mapping_bytes_ = mapping_bytes;
}

}  // namespace survey
