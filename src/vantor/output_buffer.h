// The bytes of one converted file, built in place before they are written in one go.
#ifndef SURVEY_VANTOR_OUTPUT_BUFFER_H_
#define SURVEY_VANTOR_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace survey {

// A growable run of bytes. Large buffers are placed where the system can back them with
// large memory pages, so that filling them costs few page faults.
class OutputBuffer {
 public:
  OutputBuffer() = default;
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Makes room for at least `capacity` bytes in all, keeping the bytes held.
  void Reserve(size_t capacity);

  // Appends `count` bytes and returns where they start, for the caller to fill.
  char* Extend(size_t count) {
    if (count > capacity_ - size_)
      Reserve(size_ + count > 2 * capacity_ ? size_ + count : 2 * capacity_);
    char* start = data_ + size_;
    size_ += count;
    return start;
  }
  void Append(std::string_view text) {
    if (!text.empty()) std::memcpy(Extend(text.size()), text.data(), text.size());
  }
  void PushBack(char c) { *Extend(1) = c; }
  void Clear() { size_ = 0; }

  size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(data_, size_); }

 private:
  void Release();

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  void* mapping_ = nullptr;  // the whole mapping that holds data_, when mapped
  size_t mapping_bytes_ = 0;
};

}  // namespace survey

#endif  // SURVEY_VANTOR_OUTPUT_BUFFER_H_
