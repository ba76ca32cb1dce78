// Codes that look cut by a spreadsheet.
#include "common/cut_codes.h"

#include "common/codepage.h"
#include "common/sjis.h"

namespace survey {

bool IsSpreadsheetCutCode(std::string_view code) {
  const std::string_view trimmed = TrimSjis(code);
  // An all-space code trims to empty, and four or more bytes cannot be what is left of a cut
  // four-digit code.
  if (trimmed.empty() || trimmed.size() > 3) return false;
  for (const char c : trimmed) {
    // A byte of a double-byte character is never an ASCII digit, so such a code fails here whether
    // char is signed or not.
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string CutCodesWarning(std::string_view file, const std::vector<CutCode>& codes) {
  if (codes.empty()) return std::string();
  std::string listed;
  for (size_t i = 0; i < codes.size() && i < kCutCodesListed; ++i) {
    if (!listed.empty()) listed.append("、");
    listed.append(std::to_string(codes[i].line) + " 行目 \"" + Cp932ToUtf8Lossy(codes[i].code) +
                  "\"");
  }
  // With 13 codes, the first 10 are listed and " ほか 3 件" counts the other 3.
  if (codes.size() > kCutCodesListed) {
    listed.append(" ほか " + std::to_string(codes.size() - kCutCodesListed) + " 件");
  }
  return std::string(file) + ": 点種が 1～3 桁の数字だけです（" + listed +
         "）。表計算ソフトで先頭の 0 が落ちた可能性があります（0501 が 501 になる等）。"
         "そのまま変換しましたので、点種を確かめ、元のデータは点種の列を文字列にして保存し直してく"
         "ださい";
}

}  // namespace survey
