// Tests of the rule for codes that look cut by a spreadsheet, and of its warning.
#include "common/cut_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace survey {
namespace {

TEST(IsSpreadsheetCutCodeTest, OneToThreeDigitsAfterTrimming) {
  struct Case {
    std::string code;  // code page 932 bytes
    bool cut;
  };
  const Case cases[] = {
      {"501", true},
      {"7", true},
      {"00", true},
      {" 101  ", true},
      {"\x81\x40"
       "12\x81\x40",
       true},  // ideographic spaces
      {"0501", false},
      {"3101", false},
      {"", false},
      {"   ", false},
      {"5 1", false},
      {"A01", false},
      {"-12", false},
      {"1.5", false},
      {"\x82\x54", false},  // full-width 5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSpreadsheetCutCode(c.code), c.cut) << "\"" << c.code << "\"";
  }
}

TEST(CutCodesWarningTest, NamesTheFileTheLinesAndTheCodes) {
  EXPECT_EQ(CutCodesWarning("a.Xyz", {}), "");
  const std::string tail =
      "表計算ソフトで先頭の 0 が落ちた可能性があります（0501 が 501 になる等）。"
      "そのまま変換しましたので、点種を確かめ、元のデータは点種の列を文字列にして保存し直してくださ"
      "い";
  EXPECT_EQ(CutCodesWarning("a.Xyz", {{2, "501"}, {5, "101"}}),
            "a.Xyz: 点種が 1～3 桁の数字だけです（2 行目 \"501\"、5 行目 \"101\"）。" + tail);

  // Past the first ten, the rest are counted.
  std::vector<CutCode> many;
  for (int32_t line = 1; line <= 13; ++line) many.push_back({line, "5"});
  const std::string warning = CutCodesWarning("b.csv", many);
  EXPECT_NE(warning.find("10 行目 \"5\" ほか 3 件）"), std::string::npos) << warning;
  EXPECT_EQ(warning.find("11 行目"), std::string::npos) << warning;
}

}  // namespace
}  // namespace survey
