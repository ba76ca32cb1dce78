// The polylines of a point file: the rows Zobrin wraps in SOL and EOL lines.
#include "common/polylines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.h"

namespace survey {
namespace {

using testing::CrLfLines;

std::string Line(const std::string& code) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad("P", 16) + right("1") + right("2") + right("3") + pad(code, 20) + pad("", 20);
}

std::string File(const std::vector<std::string>& codes) {
  std::vector<std::string> lines;
  for (const std::string& code : codes) lines.push_back(Line(code));
  return CrLfLines(lines);
}

TEST(PolylineRunsTest, RunsAreTheRowsTheConversionMarks) {
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::vector<PolylineRun> runs;
  };
  const std::vector<Case> cases = {
      // The documented example: rows 2-3, 4-5 and 7.
      {"example",
       {"0100", "3101", "3101", "3201", "3201", "0500", "3101"},
       {{2, 3}, {4, 5}, {7, 7}}},
      {"first and last rows", {"4001", "0100", "9901"}, {{1, 1}, {3, 3}}},
      {"same prefix split by another row", {"3101", "0100", "3101"}, {{1, 1}, {3, 3}}},
      {"line types 30 and below", {"3001", "3001", "0001", "-101"}, {}},
      // A code cut by a spreadsheet ("31" for "3101") is a run of its own.
      {"cut code", {"3101", "31", "3101"}, {{1, 1}, {2, 2}, {3, 3}}},
      {"empty file", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PolylineRun> runs{{9, 9}};
    ASSERT_TRUE(FindPolylineRuns(File(c.codes), "a.Xyz", true, &runs).ok());
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(PolylineRunsTest, NoRunsWithoutLinesAndTheConversionsReasonWhereItFails) {
  std::vector<PolylineRun> runs;
  ASSERT_TRUE(FindPolylineRuns(File({"3101", "3101"}), "a.Xyz", false, &runs).ok());
  EXPECT_TRUE(runs.empty());

  // Modes without lines still need a line-type number in every code.
  for (bool polylines : {false, true}) {
    const Status letters = FindPolylineRuns(File({"3101", "AB01"}), "a.Xyz", polylines, &runs);
    EXPECT_FALSE(letters.ok());
    EXPECT_NE(letters.reason().find("a.Xyz: 2 行目"), std::string::npos) << letters.reason();
  }
}

}  // namespace
}  // namespace survey
