// The shapes of the failure reasons that the readers and the conversions share: where in a
// file something was wrong ("<file>: <n> 行目: "), and the reasons several of them give in
// the same words. Texts are UTF-8; `file` is the file's path or name as the reason shows it.
#ifndef SURVEY_COMMON_REASONS_H_
#define SURVEY_COMMON_REASONS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"

namespace survey {

// "<file>: <n> 行目", for a line whose reason follows after more words.
std::string LineOf(std::string_view file, int64_t line);
// "<file>: <n> 行目: ", the beginning of the reason of line `line`.
std::string AtLine(std::string_view file, int64_t line);
// "<file>: <n> 行目 <m> 列目", for an item whose reason follows after more words.
std::string CellOf(std::string_view file, int64_t line, int64_t column);
// "<file>: <n> 行目 <m> 列目: ", the beginning of the reason of item `column` of line `line`.
std::string AtCell(std::string_view file, int64_t line, int64_t column);

// The failure "<file>: <n> 行目: <what>".
Status LineError(std::string_view file, int64_t line, std::string_view what);

// The failure of a file of `rows` rows, more than the `max_rows` that one conversion takes:
// "<file>:
// 行が<rows>行あります。一度に変換できるのは<max_rows>行までです。ファイルを分けてください".
Status TooManyRows(std::string_view file, int64_t rows, int64_t max_rows);

}  // namespace survey

#endif  // SURVEY_COMMON_REASONS_H_
