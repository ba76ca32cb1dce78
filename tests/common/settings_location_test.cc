// Tests of where a program finds its settings file.
#include "common/settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/paths.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::ScopedWorkingDir;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work());
    fs::create_directories(program());
  }
  fs::path work() const { return dir_.path() / "work"; }
  fs::path program() const { return dir_.path() / "プログラム"; }

  TempDir dir_;
};

TEST_F(SettingsLocationTest, TheWorkingFolderComesFirstThenTheProgramFolder) {
  ScopedWorkingDir working(work());
  const std::vector<SettingsFolder> folders = SettingsFolders(FromFsPath(program()));
  ASSERT_EQ(folders.size(), 2u);
  struct Case {
    bool in_work;
    bool in_program;
    std::string expected;
  };
  const Case cases[] = {
      {true, true, "Zobrin.ini"},
      {true, false, "Zobrin.ini"},
      {false, true, JoinPath(FromFsPath(program()), "Zobrin.ini")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    fs::remove(work() / "Zobrin.ini");
    fs::remove(program() / "Zobrin.ini");
    if (c.in_work) WriteBytes(work() / "Zobrin.ini", "w");
    if (c.in_program) WriteBytes(program() / "Zobrin.ini", "p");
    std::string path;
    ASSERT_TRUE(FindSettingsFile("Zobrin.ini", folders, &path).ok());
    EXPECT_EQ(path, c.expected);
  }
}

TEST_F(SettingsLocationTest, NoFileFailsNamingEveryPlaceLookedIn) {
  ScopedWorkingDir working(work());
  // A folder of that name is no settings file.
  fs::create_directories(program() / "Vantor.ini");
  std::string path = "unchanged";
  const Status status =
      FindSettingsFile("Vantor.ini", SettingsFolders(FromFsPath(program())), &path);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(
      status.reason(),
      "Vantor.ini: ファイルが見つかりません（探した場所: 作業フォルダー、プログラムのフォルダー " +
          FromFsPath(program()) +
          "）。配布の Vantor.ini を作業フォルダーかプログラムのフォルダーに置いてください");
  EXPECT_EQ(path, "unchanged");
}

TEST_F(SettingsLocationTest, AProgramInTheWorkingFolderIsLookedInOnce) {
  ScopedWorkingDir working(program());
  EXPECT_EQ(SettingsFolders(FromFsPath(program())).size(), 1u);
  EXPECT_EQ(SettingsFolders("").size(), 1u);
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningTest) {
  const fs::path folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace survey
