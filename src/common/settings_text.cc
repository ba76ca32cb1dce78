// Settings-file lines: the value after the first "=".
#include "common/settings_text.h"

#include "common/sjis.h"
#include "common/text_file.h"

namespace survey {

std::string_view ValueAfterEquals(std::string_view line) {
  // "=" (0x3D) is never a trail byte, so a byte search is safe in code page 932.
  const size_t eq = line.find('=');
  // Without "=" the whole line is the value, so "  abc " gives "abc".
  if (eq == std::string_view::npos) return TrimSjis(line);
  // Only the first "=" splits: "a=b=c" gives "b=c", and a line ending in "=" gives an empty view.
  return TrimSjis(line.substr(eq + 1));
}

namespace {

// " 環境設定ファイル"
constexpr std::string_view kTitleTail =
    " \x8A\xC2\x8B\xAB\x90\xDD\x92\xE8\x83t\x83@\x83"
    "C\x83\x8B";
// "＜ユーザー＞"
constexpr std::string_view kUserHeading = "\x81\x83\x83\x86\x81[\x83U\x81[\x81\x84";
// "＜システム＞"
constexpr std::string_view kSystemHeading =
    "\x81\x83\x83V\x83X\x83"
    "e\x83\x80\x81\x84";

}  // namespace

void AppendSettingsHead(size_t asterisks, std::string_view program, std::string_view version,
                        std::string* out) {
  AppendLine(std::string(asterisks, '*'), out);
  out->append(program).append(" Ver.").append(version).append(kTitleTail).append("\r\n");
  // The same count as above, so the title line sits between two equal rows of asterisks.
  AppendLine(std::string(asterisks, '*'), out);
  AppendLine(kUserHeading, out);
}

void AppendSettingsSystemPart(size_t asterisks, std::string* out) {
  AppendLine("", out);
  AppendLine(std::string(asterisks, '*'), out);
  AppendLine(kSystemHeading, out);
}

void AppendPositionsLine(std::initializer_list<int16_t> positions, std::string* out) {
  bool first = true;
  for (const int16_t position : positions) {
    // The comma goes before every number but the first: {10, -5, 300} gives "10,-5,300"; an empty
    // list gives only CR LF.
    if (!first) out->push_back(',');
    first = false;
    out->append(std::to_string(position));
  }
  out->append("\r\n");
}

}  // namespace survey
