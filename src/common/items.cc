// The free-format item reading: items separated by commas and line ends.
#include "common/items.h"

namespace survey {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool ItemReader::AtEnd() const { return pos_ >= data_.size() && !after_comma_; }

bool ItemReader::Next(std::string_view* item) {
  if (AtEnd()) return false;
  const size_t size = data_.size();
  // Spaces in front of the item. A line end, a comma and a quote are never trail bytes of a
  // double-byte character, so the byte search below is safe in code page 932.
  while (pos_ < size && data_[pos_] == ' ') ++pos_;
  item_line_ = line_;
  after_comma_ = false;
  std::string_view found;
  if (pos_ < size && data_[pos_] == '"') {
    const size_t begin = pos_ + 1;
    size_t end = begin;
    while (end < size && data_[end] != '"') {
      if (data_[end] == '\n' ||
          (data_[end] == '\r' && (end + 1 >= size || data_[end + 1] != '\n'))) {
        ++line_;
      }
      ++end;
    }
    found = data_.substr(begin, end - begin);
    pos_ = end < size ? end + 1 : end;
    // What follows the closing quote up to the next comma or line end is dropped.
    while (pos_ < size && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  } else {
    const size_t begin = pos_;
    while (pos_ < size && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    found = data_.substr(begin, pos_ - begin);
  }
  // Consume the comma or line end that ends the item.
  if (pos_ < size) {
    if (data_[pos_] == ',') {
      ++pos_;
      after_comma_ = true;
    } else if (data_[pos_] == '\r') {
      ++pos_;
      if (pos_ < size && data_[pos_] == '\n') ++pos_;
      ++line_;
    } else {
      ++pos_;
      ++line_;
    }
  }
  *item = found;
  return true;
}

}  // namespace survey
