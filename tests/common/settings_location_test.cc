// Tests of where a program finds its settings file.
#include "common/settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/paths.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::ReadBytes;
using ::survey::testing::ScopedWorkingDir;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// Each test gets a fresh temporary folder holding a working folder and a program folder whose name
// is not ASCII, so every path into the code under test passes through FromFsPath.
class SettingsLocationTest : public ::testing::Test {
 protected:
  // Both folders must exist before a test starts, because the tests change into work() and write
  // settings files straight into either folder.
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
  // With the program folder distinct from the working folder, two places are searched: the working
  // folder first, the program folder second.
  const std::vector<SettingsFolder> folders = SettingsFolders(FromFsPath(program()));
  ASSERT_EQ(folders.size(), 2u);
  struct Case {
    bool in_work;
    bool in_program;
    std::string expected;
  };
  // A file found in the working folder comes back as the bare name, relative to the current
  // folder; one found in the program folder is joined to that folder. When both exist, the working
  // folder wins.
  const Case cases[] = {
      {true, true, "Zobrin.ini"},
      {true, false, "Zobrin.ini"},
      {false, true, JoinPath(FromFsPath(program()), "Zobrin.ini")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both files are removed first, so a file written by an earlier case cannot decide a later
    // one.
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
  // The preset value checks that a failed search leaves the output path untouched.
  std::string path = "unchanged";
  const Status status =
      FindSettingsFile("Vantor.ini", SettingsFolders(FromFsPath(program())), &path);
  ASSERT_FALSE(status.ok());
  // The reason names each place in search order, with the program folder's path, then says where
  // to put the shipped file; the folder named Vantor.ini is passed over.
  EXPECT_EQ(
      status.reason(),
      "Vantor.ini: ファイルが見つかりません（探した場所: 作業フォルダー、プログラムのフォルダー " +
          FromFsPath(program()) +
          "）。配布の Vantor.ini を作業フォルダーかプログラムのフォルダーに置いてください");
  EXPECT_EQ(path, "unchanged");
}

TEST_F(SettingsLocationTest, AProgramInTheWorkingFolderIsLookedInOnce) {
  // When the program runs from its own folder, that folder is searched only once; an empty program
  // folder likewise leaves only the working folder.
  ScopedWorkingDir working(program());
  EXPECT_EQ(SettingsFolders(FromFsPath(program())).size(), 1u);
  EXPECT_EQ(SettingsFolders("").size(), 1u);
}

// The places of a program installed under `usr` (templates in usr/share/survey-tools)
// with the user's settings folder `user`.
SettingsPlaces Places(const fs::path& program, const fs::path& user, const fs::path& shipped) {
  // The user folder becomes the third place searched, and the shipped folder is the only place a
  // template is copied from.
  SettingsPlaces places;
  places.user_folder = FromFsPath(user);
  places.folders = SettingsFolders(FromFsPath(program), places.user_folder);
  places.template_folders = {FromFsPath(shipped)};
  return places;
}

TEST_F(SettingsLocationTest, TheUsersFolderComesThirdAndAFirstStartCopiesTheTemplate) {
  ScopedWorkingDir working(work());
  const fs::path user = dir_.path() / "config" / "survey-tools";
  const fs::path shipped = dir_.path() / "share";
  SettingsPlaces places = Places(program(), user, shipped);
  ASSERT_EQ(places.folders.size(), 3u);
  EXPECT_EQ(places.folders[2].label, "ユーザーの設定フォルダー " + FromFsPath(user));

  // Nothing anywhere, no template: nothing is made.
  std::string path;
  std::string note = "old";
  // The note starts as "old" to show that every call resets it, even a failing one.
  Status status = FindSettingsFile("Vantor.ini", places, &path, &note);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("、ユーザーの設定フォルダー " + FromFsPath(user) + "）"),
            std::string::npos)
      << status.reason();
  EXPECT_EQ(note, "");
  // A failed search with no template must not create the user's folder.
  EXPECT_FALSE(fs::exists(user));

  // With the template: copied into the user's folder (made for it), said once.
  WriteBytes(shipped / "Vantor.ini", "template");
  const std::string copy = JoinPath(FromFsPath(user), "Vantor.ini");
  // The template is copied into the user's folder, which is created for it, and the copy's path is
  // returned with a one-time note.
  ASSERT_TRUE(FindSettingsFile("Vantor.ini", places, &path, &note).ok());
  EXPECT_EQ(path, copy);
  EXPECT_EQ(note, "Vantor.ini がなかったため、配布のひな形 " +
                      JoinPath(FromFsPath(shipped), "Vantor.ini") + " を " + copy +
                      " に写しました。設定はこのファイルに保存されます");
  EXPECT_EQ(ReadBytes(user / "Vantor.ini"), "template");

  // The next start finds the copy; the template is not copied again.
  WriteBytes(shipped / "Vantor.ini", "newer template");
  // The copy is now found as the third place, so a changed template is not copied again and the
  // note is empty.
  ASSERT_TRUE(FindSettingsFile("Vantor.ini", places, &path, &note).ok());
  EXPECT_EQ(path, copy);
  EXPECT_EQ(note, "");
  EXPECT_EQ(ReadBytes(user / "Vantor.ini"), "template");

  // A file in the working folder still comes first.
  WriteBytes(work() / "Vantor.ini", "here");
  ASSERT_TRUE(FindSettingsFile("Vantor.ini", places, &path, &note).ok());
  EXPECT_EQ(path, "Vantor.ini");
}

TEST_F(SettingsLocationTest, AFileThatCannotBeWrittenIsUsedThroughItsCopy) {
  ScopedWorkingDir working(work());
  const fs::path user = dir_.path() / "config" / "survey-tools";
  SettingsPlaces places = Places(program(), user, dir_.path() / "share");
  const std::string installed = JoinPath(FromFsPath(program()), "Zobrin.ini");
  // Any path except the installed file counts as replaceable, which makes the program folder's
  // file the one that cannot be written.
  places.can_replace = [&installed](std::string_view path) { return path != installed; };
  WriteBytes(program() / "Zobrin.ini", "installed");

  std::string path;
  std::string note;
  ASSERT_TRUE(FindSettingsFile("Zobrin.ini", places, &path, &note).ok());
  const std::string copy = JoinPath(FromFsPath(user), "Zobrin.ini");
  EXPECT_EQ(path, copy);
  EXPECT_EQ(note, installed + " は書き込めない場所にあるため、写しを " + copy +
                      " に作りました。これからはこちらを使います");
  EXPECT_EQ(ReadBytes(user / "Zobrin.ini"), "installed");

  // The copy keeps what was saved into it; later starts read it, not the installed file.
  WriteBytes(user / "Zobrin.ini", "saved by the user");
  // Although the installed file still stands in the program folder, which is searched before the
  // user's folder, the existing copy is returned and left as saved.
  ASSERT_TRUE(FindSettingsFile("Zobrin.ini", places, &path, &note).ok());
  EXPECT_EQ(path, copy);
  EXPECT_EQ(note, "");
  EXPECT_EQ(ReadBytes(user / "Zobrin.ini"), "saved by the user");
}

TEST(UserSettingsFolderTest, FollowsThePlatformsConvention) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  const Case cases[] = {
#ifdef _WIN32
      {{{"APPDATA", "C:\\Users\\a\\AppData\\Roaming"}},
       "C:\\Users\\a\\AppData\\Roaming\\survey-tools"},
      {{}, ""},
#else
      {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/a"}}, "/x/conf/survey-tools"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/a"}}, "/home/a/.config/survey-tools"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.config/survey-tools"},
      {{{"HOME", "/home/a"}}, "/home/a/.config/survey-tools"},
      {{}, ""},
#endif
  };
  for (const Case& c : cases) {
    // The lookup stands in for the environment: an unset name gives nullptr. On POSIX, a relative
    // or empty XDG_CONFIG_HOME falls back to HOME/.config, and no variables at all gives an empty
    // folder.
    EXPECT_EQ(UserSettingsFolder([&c](const char* name) -> const char* {
                const auto it = c.env.find(name);
                return it == c.env.end() ? nullptr : it->second.c_str();
              }),
              c.expected);
  }
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningTest) {
  // The folder of the running test binary must be found and must exist.
  const fs::path folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
}  // namespace survey
