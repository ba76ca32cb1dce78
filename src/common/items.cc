// The free-format item reading: items separated by commas and line ends.
#include "common/items.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "common/byte_scan.h"

namespace survey {

namespace {

bool EndsItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The position of the first comma, CR or LF at or after `pos`, or data.size(). A comma, CR
// and LF are never the trail byte of a double-byte character, so the bytes are searched as
// they are.
inline size_t FindItemEnd(std::string_view data, size_t pos) {
  const char* const bytes = data.data();
  const size_t size = data.size();
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: a comma (0x2C), CR and LF are all below 0x2D, and so are only
    // a few other bytes (spaces, quotes, control characters), which are looked at one by one.
    constexpr uint64_t kLowBits = 0x0101010101010101ULL;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    while (size - pos >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes + pos, sizeof(word));
      // The lowest set bit marks the first byte below 0x2D (higher marks may be false).
      const uint64_t below = (word - kLowBits * 0x2D) & ~word & kHighBits;
      if (below == 0) {
        pos += 8;
        continue;
      }
      pos += static_cast<size_t>(std::countr_zero(below)) / 8;
      if (EndsItem(bytes[pos])) return pos;
      ++pos;
    }
  }
  while (pos < size && !EndsItem(bytes[pos])) ++pos;
  return pos;
}

// Reads the item at `*pos` as ItemReader::Next does, updating the reading state given by
// `*pos`, `*line` and `*after_comma`. False, with nothing changed, at the end of the data.
inline bool ReadItem(std::string_view data_view, size_t* pos_io, int32_t* line_io,
                     bool* after_comma_io, std::string_view* item, int32_t* item_line) {
  const char* const data = data_view.data();
  const size_t size = data_view.size();
  size_t pos = *pos_io;
  if (pos >= size && !*after_comma_io) return false;
  int32_t line = *line_io;
  // Spaces in front of the item. A line end, a comma and a quote are never trail bytes of a
  // double-byte character, so the byte search below is safe in code page 932.
  while (pos < size && data[pos] == ' ') ++pos;
  *item_line = line;
  std::string_view found;
  if (pos < size && data[pos] == '"') {
    const size_t begin = pos + 1;
    size_t end = begin;
    while (end < size && data[end] != '"') {
      if (data[end] == '\n' || (data[end] == '\r' && (end + 1 >= size || data[end + 1] != '\n'))) {
        ++line;
      }
      ++end;
    }
    found = data_view.substr(begin, end - begin);
    pos = end < size ? end + 1 : end;
    // What follows the closing quote up to the next comma or line end is dropped.
    pos = FindItemEnd(data_view, pos);
  } else {
    const size_t begin = pos;
    pos = FindItemEnd(data_view, pos);
    found = std::string_view(data + begin, pos - begin);
  }
  // Consume the comma or line end that ends the item.
  bool after_comma = false;
  if (pos < size) {
    if (data[pos] == ',') {
      ++pos;
      after_comma = true;
    } else {
      if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') ++pos;
      ++pos;
      ++line;
    }
  }
  *pos_io = pos;
  *line_io = line;
  *after_comma_io = after_comma;
  *item = found;
  return true;
}

}  // namespace

bool ItemReader::AtEnd() const { return pos_ >= data_.size() && !after_comma_; }

bool ItemReader::Next(std::string_view* item) {
  return ReadItem(data_, &pos_, &line_, &after_comma_, item, &item_line_);
}

size_t ItemReader::NextItems(std::string_view* items, size_t count) {
  size_t pos = pos_;
  int32_t line = line_;
  bool after_comma = after_comma_;
  int32_t item_line = item_line_;
  size_t read = 0;
  while (read < count && ReadItem(data_, &pos, &line, &after_comma, &items[read], &item_line)) {
    ++read;
  }
  pos_ = pos;
  line_ = line;
  after_comma_ = after_comma;
  item_line_ = item_line;
  return read;
}

bool LineItemReader::Next(std::string_view* item) {
  if (done_) return false;
  const size_t size = line_.size();
  size_t pos = pos_;
  const bool spaced = separator_ == ' ';
  if (spaced) {
    while (pos < size && (line_[pos] == ' ' || line_[pos] == '\t')) ++pos;
    if (pos == size && pos_ > 0) {  // only spaces after the last item
      pos_ = size;
      done_ = true;
      return false;
    }
  }
  while (pos < size && line_[pos] == ' ') ++pos;
  unclosed_quote_ = false;
  doubled_quotes_ = false;
  size_t end;  // the separator that ends the item, or the size
  if (pos < size && line_[pos] == '"') {
    const size_t begin = pos + 1;
    // The closing quote is the first one that is not followed by another.
    size_t close = line_.find('"', begin);
    while (close != std::string_view::npos && close + 1 < size && line_[close + 1] == '"') {
      doubled_quotes_ = true;
      close = line_.find('"', close + 2);
    }
    if (close == std::string_view::npos) {
      unclosed_quote_ = true;
      *item = line_.substr(begin);
      end = size;
    } else {
      *item = line_.substr(begin, close - begin);
      // What follows the closing quote up to the next separator is dropped.
      end = spaced ? line_.find_first_of(" \t", close + 1) : line_.find(separator_, close + 1);
      if (end == std::string_view::npos) end = size;
    }
    if (doubled_quotes_) {
      std::string text;
      text.reserve(item->size());
      for (size_t i = 0; i < item->size(); ++i) {
        text.push_back((*item)[i]);
        if ((*item)[i] == '"' && i + 1 < item->size() && (*item)[i + 1] == '"') ++i;
      }
      storage_->push_front(std::move(text));
      *item = storage_->front();
    }
  } else {
    end = spaced ? line_.find_first_of(" \t", pos) : line_.find(separator_, pos);
    if (end == std::string_view::npos) end = size;
    *item = line_.substr(pos, end - pos);
  }
  if (spaced && end < size) {
    pos_ = end + 1;  // a space or tab: the next call skips the rest of the run
  } else if (end < size) {
    pos_ = end + 1;  // a comma: another item follows, empty at the end of the line
  } else {
    pos_ = size;
    done_ = true;
  }
  return true;
}

size_t LineItemReader::NextItems(std::string_view* items, size_t count) {
  size_t read = 0;
  if (separator_ == ' ') {
    while (read < count && Next(&items[read])) ++read;
    return read;
  }
  // Items between commas or tabs: most are not quoted, and are read here, sixteen bytes at
  // a time, from the separators found among them. From the item that a block with a quote
  // touches on, items are read one at a time below (a quoted one through Next).
  const char* const data = line_.data();
  const size_t size = line_.size();
  const char separator = separator_;
  const auto unquoted = [data](size_t begin, size_t end) {
    while (begin < end && data[begin] == ' ') ++begin;
    return std::string_view(data + begin, end - begin);
  };
  if (!done_ && count > 0) {
    size_t begin = pos_;  // the item being read
    for (size_t at = begin;; at += kScanBytes) {
      const size_t n = size - at < kScanBytes ? size - at : kScanBytes;
      const ScanBlock block =
          n == kScanBytes ? ScanBlock(data + at) : ScanBlock::Tail(data + at, n, data);
      if (block.Match('"') != 0) break;
      unclosed_quote_ = false;
      doubled_quotes_ = false;
      for (uint32_t ends = block.Match(separator); ends != 0; ends &= ends - 1) {
        const size_t end = at + static_cast<size_t>(std::countr_zero(ends));
        items[read++] = unquoted(begin, end);
        begin = end + 1;
        if (read == count) {
          pos_ = begin;
          return read;
        }
      }
      if (n < kScanBytes) {  // the last item runs to the end of the line
        items[read++] = unquoted(begin, size);
        pos_ = size;
        done_ = true;
        return read;
      }
    }
    pos_ = begin;
  }
  while (read < count && !done_) {
    size_t pos = pos_;
    while (pos < size && data[pos] == ' ') ++pos;
    if (pos < size && data[pos] == '"') {
      if (!Next(&items[read])) break;
      ++read;
      continue;
    }
    size_t end = pos;
    while (end < size && data[end] != separator) ++end;
    items[read++] = std::string_view(data + pos, end - pos);
    unclosed_quote_ = false;
    doubled_quotes_ = false;
    if (end < size) {
      pos_ = end + 1;
    } else {
      pos_ = size;
      done_ = true;
    }
  }
  return read;
}

size_t CountLineItems(std::string_view line, int32_t* unclosed_item, char separator) {
  LineItemReader reader(line, nullptr, separator);
  std::string_view item;
  size_t count = 0;
  if (unclosed_item != nullptr) *unclosed_item = -1;
  while (reader.Next(&item)) {
    if (reader.unclosed_quote() && unclosed_item != nullptr) {
      *unclosed_item = static_cast<int32_t>(count);
    }
    ++count;
  }
  return count;
}

}  // namespace survey
