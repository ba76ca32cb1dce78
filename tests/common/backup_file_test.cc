// Tests of writing a converted file while keeping the file it replaces as "<name>.bak".
#include "common/backup_file.h"

#include <gtest/gtest.h>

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
    std::optional<std::string> copy_after;  // the .bak expected afterwards
  } kCases[] = {
      {"new file", std::nullopt, std::nullopt, std::nullopt},
      {"same bytes", "new\r\n", std::nullopt, std::nullopt},
      {"same bytes, older copy untouched", "new\r\n", "old0\r\n", "old0\r\n"},
      {"other bytes", "old1\r\n", std::nullopt, "old1\r\n"},
      {"other bytes, older copy replaced", "old2\r\n", "old0\r\n", "old2\r\n"},
      {"empty earlier file", "", std::nullopt, ""},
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
    const bool made_copy = c.earlier && *c.earlier != "new\r\n";
    EXPECT_EQ(backup_path, made_copy ? dir.File("field.csv.bak") : "");
    if (c.copy_after) {
      EXPECT_EQ(ReadBytes(dir.File("field.csv.bak")), *c.copy_after);
    } else {
      EXPECT_FALSE(fs::exists(dir.File("field.csv.bak")));
    }
  }
}

TEST(BackupFileTest, ReplacesNothingWhenTheCopyCannotBeMade) {
  TempDir dir;
  const std::string path = dir.File("a.Xyz");
  WriteBytes(path, "field data\r\n");
  fs::create_directory(dir.File("a.Xyz.bak"));  // a folder stands where the copy goes
  std::string backup_path;
  const Status status = WriteFileKeepingBackup(path, "converted\r\n", &backup_path);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("a.Xyz"), std::string::npos) << status.reason();
  EXPECT_EQ(ReadBytes(path), "field data\r\n");
  EXPECT_EQ(backup_path, "");
  EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"a.Xyz", "a.Xyz.bak"}));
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
