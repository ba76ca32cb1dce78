// Tests of writing a converted file while keeping the file it replaces as "<name>.bak",
// "<name>.2.bak" and so on.
#include "common/backup_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/backup_file_support.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

TEST(BackupFileTest, KeepsTheEarlierBytesOnlyWhenTheyDiffer) {
  const struct {
    const char* name;
    std::optional<std::string> earlier;     // the output before the write, if any
    std::optional<std::string> older_copy;  // a .bak from an earlier run, if any
    const char* copy;                       // the name of the new copy, or ""
  } kCases[] = {
      {"new file", std::nullopt, std::nullopt, ""},
      {"same bytes", "new\r\n", std::nullopt, ""},
      {"same bytes, older copy untouched", "new\r\n", "old0\r\n", ""},
      {"other bytes", "old1\r\n", std::nullopt, "field.csv.bak"},
      {"other bytes, older copy kept", "old2\r\n", "old0\r\n", "field.csv.2.bak"},
      {"empty earlier file", "", std::nullopt, "field.csv.bak"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // An ASCII name: the test's own file helpers take paths in the system's code page on
    // Windows; the programs' tests cover Japanese names.
    const std::string path = dir.File("field.csv");
    if (c.earlier) WriteBytes(path, *c.earlier);
    if (c.older_copy) WriteBytes(dir.File("field.csv.bak"), *c.older_copy);
    std::string backup_path = "stale";
    ASSERT_TRUE(WriteFileKeepingBackup(path, "new\r\n", &backup_path).ok());
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    const std::string copy = c.copy;
    EXPECT_EQ(backup_path, copy.empty() ? "" : dir.File(copy));
    std::vector<std::string> files = {"field.csv"};
    if (c.older_copy) {
      files.push_back("field.csv.bak");
      EXPECT_EQ(ReadBytes(dir.File("field.csv.bak")), *c.older_copy);  // never replaced
    }
    if (!copy.empty()) {
      EXPECT_EQ(ReadBytes(dir.File(copy)), *c.earlier);
      if (copy != "field.csv.bak") files.push_back(copy);
    }
    if (!c.older_copy && !copy.empty()) files.push_back(copy);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(ListFolder(dir.path()), files);
  }
}

// Every earlier version stays, whatever number of writes come one after the other; a name
// that something else already has is passed over.
TEST(BackupFileTest, EveryEarlierVersionStaysUnderANameOfItsOwn) {
  TempDir dir;
  const std::string path = dir.File("a.Xyz");
  fs::create_directory(dir.File("a.Xyz.2.bak"));  // a folder stands where a copy could go
  std::vector<std::string> copies;
  for (int version = 0; version <= 4; ++version) {
    std::string backup_path;
    ASSERT_TRUE(
        WriteFileKeepingBackup(path, "v" + std::to_string(version) + "\r\n", &backup_path).ok());
    if (version > 0) copies.push_back(backup_path);
  }
  EXPECT_EQ(copies, (std::vector<std::string>{dir.File("a.Xyz.bak"), dir.File("a.Xyz.3.bak"),
                                              dir.File("a.Xyz.4.bak"), dir.File("a.Xyz.5.bak")}));
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_EQ(ReadBytes(copies[i]), "v" + std::to_string(i) + "\r\n");
  }
  EXPECT_EQ(ReadBytes(path), "v4\r\n");
  EXPECT_TRUE(fs::is_directory(dir.File("a.Xyz.2.bak")));
  EXPECT_EQ(BackupPath("x.csv"), "x.csv.bak");
  EXPECT_EQ(BackupPath("x.csv", 12), "x.csv.12.bak");
}

TEST(BackupFileTest, ReplacesNothingThatCannotBeRead) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  fs::create_directory(path);  // not a file: it cannot be read, so it is not replaced
  std::string backup_path;
  EXPECT_FALSE(WriteFileKeepingBackup(path, "x\r\n", &backup_path).ok());
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"out.txt"}));
}

}  // namespace
}  // namespace survey
