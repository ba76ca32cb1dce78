// Tests of path splitting, joining and the command-line path.
#include "common/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings_text.h"
#include "support/test_files.h"

namespace survey {
namespace {

struct PathCase {
  const char* path;
  const char* folder;
  const char* base;
  const char* extension;
};

void ExpectParts(const PathCase& c) {
  SCOPED_TRACE(c.path);
  EXPECT_EQ(GetFolderPart(c.path), c.folder);
  EXPECT_EQ(GetBaseName(c.path), c.base);
  EXPECT_EQ(GetExtension(c.path), c.extension);
}

TEST(PathPartsTest, BothSeparators) {
  const PathCase kCases[] = {
      {"a.Xyz", "", "a", ".Xyz"},
      {"a", "", "a", ""},
      {"", "", "", ""},
      {"\\data\\a.Xyz", "\\data", "a", ".Xyz"},
      {"/data/a.Xyz", "/data", "a", ".Xyz"},
      {"/data\\sub/a.b.Xyz", "/data\\sub", "a.b", ".Xyz"},
      {"/data/a", "/data", "a", ""},
      {"/data/", "/data", "", ""},
      {"/a.Xyz", "", "a", ".Xyz"},
      {"\\a.b\\file", "\\a.b", "file", ".b\\file"},  // the last dot wins for the extension
      {"/a.b/file", "/a.b", "file", ".b/file"},
      {"data/.hidden", "data", "", ".hidden"},
      {"/home/調査/杭 1.Xyz", "/home/調査", "杭 1", ".Xyz"},
  };
  for (const PathCase& c : kCases) ExpectParts(c);
}

TEST(PathPartsTest, DriveLetters) {
  if constexpr (kHasDriveLetters) {
    const PathCase kCases[] = {
        {"C:\\data\\a.Xyz", "C:\\data", "a", ".Xyz"},
        {"C:a.Xyz", "C:", "a", ".Xyz"},
        {"C:\\a.Xyz", "C:", "a", ".Xyz"},
        {"C:\\data\\a.b.Xyz", "C:\\data", "a.b", ".Xyz"},
        {"C:\\data\\a", "C:\\data", "a", ""},
        {"C:\\data\\", "C:\\data", "", ""},
        {"C:\\a.b\\file", "C:\\a.b", "file", ".b\\file"},
        {"C:a", "C:", "a", ""},
    };
    for (const PathCase& c : kCases) ExpectParts(c);
  } else {
    // Without drive letters ":" is an ordinary character of a file name.
    const PathCase kCases[] = {
        {"C:a.Xyz", "", "C:a", ".Xyz"},
        {"C:\\data\\a.Xyz", "C:\\data", "a", ".Xyz"},
        {"C:\\a.Xyz", "C:", "a", ".Xyz"},
        {"x/b:c.Xyz", "x", "b:c", ".Xyz"},
    };
    for (const PathCase& c : kCases) ExpectParts(c);
  }
}

// Network paths (\\server\share\...), common in offices: the folder part stays the
// network folder, and a file named beside one lies in that folder.
TEST(PathPartsTest, NetworkPaths) {
  const PathCase kCases[] = {
      {"\\\\server\\share\\folder\\a.Xyz", "\\\\server\\share\\folder", "a", ".Xyz"},
      {"\\\\server\\share\\a.Xyz", "\\\\server\\share", "a", ".Xyz"},
      {"\\\\server\\share\\調査 2026\\杭 1.Xyz", "\\\\server\\share\\調査 2026", "杭 1", ".Xyz"},
      {"\\\\server\\share\\v1.2\\a", "\\\\server\\share\\v1.2", "a", ".2\\a"},
      {"\\\\fs.example.jp\\share\\a.b.csv", "\\\\fs.example.jp\\share", "a.b", ".csv"},
      {"//server/share/folder/a.Xyz", "//server/share/folder", "a", ".Xyz"},
  };
  for (const PathCase& c : kCases) ExpectParts(c);
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(SiblingPath("\\\\server\\share\\folder\\a.Xyz", "a.txt"),
            "\\\\server\\share\\folder" + sep + "a.txt");
  EXPECT_EQ(SiblingPath("\\\\server\\share\\a.Xyz", "SU_temp.txt"),
            "\\\\server\\share" + sep + "SU_temp.txt");
  EXPECT_EQ(JoinPath("\\\\server\\share", "Zobrin.ini"), "\\\\server\\share" + sep + "Zobrin.ini");
  if constexpr (kHasDriveLetters) {
    // On Windows the file-system path is the network path as it stands.
    const std::string text = "\\\\server\\share\\調査\\杭.Xyz";
    EXPECT_EQ(FromFsPath(ToFsPath(text)), text);
    EXPECT_EQ(FromFsPath(ToFsPath(text).parent_path()), "\\\\server\\share\\調査");
    EXPECT_EQ(FromFsPath(ToFsPath(text).filename()), "杭.Xyz");
  }
}

TEST(PathJoinTest, JoinAndSibling) {
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(JoinPath("data", "a.txt"), "data" + sep + "a.txt");
  EXPECT_EQ(JoinPath("data/", "a.txt"), "data/" + sep + "a.txt");  // folder used as typed
  EXPECT_EQ(SiblingPath("/data/a.Xyz", "a.txt"), "/data" + sep + "a.txt");
  EXPECT_EQ(SiblingPath("data\\sub\\a.Xyz", "b"), "data\\sub" + sep + "b");
  EXPECT_EQ(SiblingPath("/a.Xyz", "a.txt"), sep + "a.txt");  // stays in the root
  EXPECT_EQ(SiblingPath("a.Xyz", "a.txt"), "a.txt");
  if constexpr (kHasDriveLetters) {
    EXPECT_EQ(SiblingPath("C:\\a.Xyz", "a.txt"), "C:\\a.txt");
    EXPECT_EQ(SiblingPath("C:a.Xyz", "a.txt"), "C:a.txt");
  }
}

TEST(PathFsTest, ToAndFromFileSystemPaths) {
  const std::string text = "data\\調査/杭.Xyz";
  const std::filesystem::path path = ToFsPath(text);
  if constexpr (kHasDriveLetters) {
    EXPECT_EQ(FromFsPath(path), text);
  } else {
    EXPECT_EQ(path.native(), "data/調査/杭.Xyz");
    EXPECT_EQ(FromFsPath(path), "data/調査/杭.Xyz");
    EXPECT_EQ(path.filename().string(), "杭.Xyz");
  }
  EXPECT_EQ(FromFsPath(ToFsPath("")), "");
}

TEST(CommandLinePathTest, JoinsTrimsAndUnquotes) {
  const struct {
    std::vector<const char*> args;
    const char* path;
  } kCases[] = {
      {{"prog"}, ""},
      {{"prog", "a.Xyz"}, "a.Xyz"},
      {{"prog", "/my", "data/a.Xyz"}, "/my data/a.Xyz"},
      {{"prog", "  a.Xyz  "}, "a.Xyz"},
      {{"prog", "\"/my data/a.Xyz\""}, "/my data/a.Xyz"},
      {{"prog", "\"/my", "data/a.Xyz\""}, "/my data/a.Xyz"},
      {{"prog", " \"a b\" "}, "a b"},
      {{"prog", "\"\"a\"\""}, "\"a\""},  // only one pair is removed
      {{"prog", "\"a"}, "\"a"},          // an unpaired quote stays
      {{"prog", "\""}, "\""},
      {{"prog", "", "a"}, "a"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(CommandLinePath(static_cast<int>(c.args.size()), c.args.data()), c.path);
  }
}

// Several files dropped onto a program's icon arrive as several arguments; a path with
// spaces typed without quotes does too, and stays one path.
TEST(CommandLineFilesTest, SeveralExistingFilesOrOnePath) {
  testing::TempDir dir;
  for (const char* name : {"a b.Xyz", "a", "b.Xyz", "杭 1.Xyz", "杭 2.Xyz"}) {
    testing::WriteBytes(ToFsPath(dir.File(name)), "x\r\n");
  }
  const auto file = [&](const char* name) { return dir.File(name); };
  const auto parts_of = [&](const char* name) {
    // A path split where its space is, as a command line without quotes arrives.
    const std::string path = file(name);
    const size_t space = path.rfind(' ');
    return std::vector<std::string>{path.substr(0, space), path.substr(space + 1)};
  };
  const struct {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    std::vector<std::string> files;
  } kCases[] = {
      {"none", {}, {}},
      {"one file", {file("b.Xyz")}, {file("b.Xyz")}},
      {"one file with a space", {file("a b.Xyz")}, {file("a b.Xyz")}},
      {"two files", {file("杭 1.Xyz"), file("杭 2.Xyz")}, {file("杭 1.Xyz"), file("杭 2.Xyz")}},
      {"three, one of another kind",
       {file("杭 1.Xyz"), file("a"), file("杭 2.Xyz")},
       {file("杭 1.Xyz"), file("a"), file("杭 2.Xyz")}},
      // "<dir>/a" and "b.Xyz" both exist as well, but the whole line names a file.
      {"a path with a space, unquoted", parts_of("a b.Xyz"), {file("a b.Xyz")}},
      {"one of them missing", {file("杭 1.Xyz"), file("nothing.Xyz")},
       {file("杭 1.Xyz") + " " + file("nothing.Xyz")}},
      {"an empty argument", {file("杭 1.Xyz"), "", file("杭 2.Xyz")},
       {file("杭 1.Xyz") + "  " + file("杭 2.Xyz")}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> argv = {"prog"};
    for (const std::string& arg : c.args) argv.push_back(arg.c_str());
    EXPECT_EQ(CommandLineFiles(static_cast<int>(argv.size()), argv.data()), c.files);
  }
}

TEST(ValueAfterEqualsTest, TakesTrimmedTextAfterFirstEquals) {
  const struct {
    std::string_view line;
    std::string_view value;
  } kCases[] = {
      {"label=  a=b ", "a=b"},
      {"label=", ""},
      {"label=   ", ""},
      {"  no equals here  ", "no equals here"},
      {"", ""},
      {"=x", "x"},
      {"パス=\x81\x40"
       "C:\\data\x81\x40",
       "C:\\data"},
      {"path=\x95\x5C ", "\x95\x5C"},  // a value ending in a character with a 0x5C trail
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ValueAfterEquals(c.line), c.value) << ::testing::PrintToString(c.line);
  }
}

}  // namespace
}  // namespace survey
