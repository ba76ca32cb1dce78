// Splitting text into lines and joining lines with CR LF.
#include "common/text_file.h"

namespace survey {

namespace {

// Calls `visit(line)` for each line of `data`; returns the number of lines.
template <typename Visit>
int32_t ForEachLine(std::string_view data, Visit visit) {
  int32_t count = 0;
  const char* p = data.data();
  const char* const end = p + data.size();
  const char* line_start = p;
  while (p < end) {
    const char c = *p;
    if (c == '\n' || c == '\r') {
      visit(std::string_view(line_start, static_cast<size_t>(p - line_start)));
      ++count;
      ++p;
      if (c == '\r' && p < end && *p == '\n') ++p;
      line_start = p;
    } else {
      ++p;
    }
  }
  if (line_start < end) {
    visit(std::string_view(line_start, static_cast<size_t>(end - line_start)));
    ++count;
  }
  return count;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  ForEachLine(data, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

int32_t CountLinesIn(std::string_view data) {
  return ForEachLine(data, [](std::string_view) {});
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const std::string& line : lines) AppendLine(line, &out);
  return out;
}

}  // namespace survey
