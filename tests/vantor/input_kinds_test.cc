// Vantor's input table: which kind a file is of, and the texts and lists the run, the
// drop check, the file chooser and the usage line take from it.
#include "vantor/input_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/utf8.h"

namespace survey {
namespace {

constexpr std::string_view kPointFile = "座標ファイル（.Xyz）";
constexpr std::string_view kFieldCsv = "CSV ファイル（.csv、メニュー参照の .DAT）";
constexpr std::string_view kSima = "SIMA ファイル（.sim）";

TEST(VantorInputKindsTest, AFileIsOfTheKindOfItsExtensionInAnyCaseElseAFieldCsv) {
  struct Case {
    const char* path;
    std::string_view kind;
  };
  const Case cases[] = {
      {"a.Xyz", kPointFile},
      {"B.XYZ", kPointFile},
      {"c.xyz", kPointFile},
      {"/survey/day1/d.Xyz", kPointFile},
      {"l.sim", kSima},
      {"M.SIM", kSima},
      {"C:\\survey\\n.Sim", kSima},
      {"o.sim.csv", kFieldCsv},
      {"C:\\survey\\e.xYz", kPointFile},
      {"f.csv", kFieldCsv},
      {"GM012.DAT", kFieldCsv},
      {"g.dat", kFieldCsv},
      // Any other file is read as a field CSV.
      {"h.txt", kFieldCsv},
      {"i", kFieldCsv},
      {"j.Xyz.bak", kFieldCsv},
      {"folder.Xyz/k", kFieldCsv},
      // A name that only begins with a dot has no extension, for the run as for a drop.
      {".Xyz", kFieldCsv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(VantorInputKindOf(c.path).what, c.kind);
  }
}

TEST(VantorInputKindsTest, TheDropCheckChooserAndUsageReadTheTable) {
  EXPECT_EQ(VantorDropExtensions(), (std::vector<std::string>{".Xyz", ".csv", ".DAT", ".sim"}));
  EXPECT_EQ(VantorDropRefusal(),
            "座標ファイル（.Xyz）でも CSV ファイル（.csv、メニュー参照の .DAT）でも SIMA "
            "ファイル（.sim）でもありません");
  // The field CSV takes files of any name: the chooser lists every file.
  EXPECT_EQ(VantorChooserPattern(), "");
  EXPECT_EQ(VantorUsage(), "Vantor <ファイル.csv | ファイル.Xyz | ファイル.sim>");
}

// What a new row must keep: a reader for the run and one for the preview, a namer, its
// own extensions, and one kind (no more) for files of other names.
TEST(VantorInputKindsTest, EveryRowIsCompleteAndOneTakesTheOtherFiles) {
  int takes_other_files = 0;
  std::set<std::string> extensions;
  for (const VantorInputKind& kind : VantorInputKinds()) {
    SCOPED_TRACE(kind.what);
    EXPECT_FALSE(kind.what.empty());
    EXPECT_NE(kind.convert, nullptr);
    EXPECT_NE(kind.name_output, nullptr);
    EXPECT_NE(kind.preview, nullptr);
    ASSERT_FALSE(kind.extensions.empty());
    for (const std::string& extension : kind.extensions) {
      EXPECT_EQ(extension.front(), '.');
      EXPECT_TRUE(extensions.insert(AsciiUpper(extension)).second) << extension;
    }
    if (kind.takes_other_files) ++takes_other_files;
  }
  EXPECT_EQ(takes_other_files, 1);
}

}  // namespace
}  // namespace survey
