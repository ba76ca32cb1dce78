// Splitting text into lines, joining lines with CR LF, and writing a whole file atomically.
#include "common/text_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/file_blocks.h"

namespace survey {

size_t LineScanner::NextOf(char c, size_t* cached) {
  // A cached offset still at or after pos_ is reused, so each byte is searched at most once per
  // character; in LF-only text the CR search runs once and caches the data size.
  if (*cached == kUnknown || *cached < pos_) {
    const void* found = std::memchr(data_.data() + pos_, c, data_.size() - pos_);
    *cached = found == nullptr
                  ? data_.size()
                  : static_cast<size_t>(static_cast<const char*>(found) - data_.data());
  }
  return *cached;
}

bool LineScanner::Next(std::string_view* line) {
  if (pos_ >= data_.size()) return false;
  // The line ends at whichever line-end character comes first.
  const size_t end = std::min(NextOf('\r', &next_cr_), NextOf('\n', &next_lf_));
  *line = data_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < data_.size()) {
    // CR LF is taken as one line end, while a lone CR or LF is taken as one byte; a line end as
    // the last byte leaves pos_ at the size, so no empty line follows.
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  LineScanner scanner(data);
  std::string_view line;
  while (scanner.Next(&line)) lines.push_back(line);
  return lines;
}

int32_t CountLinesIn(std::string_view data) {
  LineScanner scanner(data);
  std::string_view line;
  int32_t count = 0;
  while (scanner.Next(&line)) ++count;
  return count;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  size_t total = 0;
  // Two bytes per line for CR LF, so the output is allocated once.
  for (const std::string& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const std::string& line : lines) AppendLine(line, &out);
  return out;
}

Status WriteFileAtomically(std::string_view path, std::string_view data) {
  AtomicFileWriter writer;
  // Nothing is written when the temporary file cannot be opened.
  if (Status s = writer.Open(path); !s.ok()) return s;
  writer.Write(data);
  return writer.Commit();
}

}  // namespace survey
