// Tests of the file layer on Windows: drive-letter paths joined with "\", Unicode names, and
// files that another program holds open.
#include <gtest/gtest.h>

#ifdef _WIN32

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/text_file.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Names of the entries of a folder as UTF-8, sorted.
std::vector<std::string> Utf8Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(FromFsPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowsTextFileTest, DriveLetterPathWithBackslashesAndJapaneseNames) {
  TempDir dir;
  const std::string root = FromFsPath(dir.path());
  ASSERT_EQ(root.substr(1, 2), ":\\") << root;  // a drive-letter path
  const std::string folder = JoinPath(root, "調査");
  ASSERT_TRUE(fs::create_directory(ToFsPath(folder)));
  const std::string path = JoinPath(folder, "杭.Xyz");
  EXPECT_EQ(GetFolderPart(path), folder);
  EXPECT_EQ(GetBaseName(path), "杭");

  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  ASSERT_TRUE(WriteFileAtomically(path, "new\r\n").ok());
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "new\r\n");
  EXPECT_EQ(Utf8Names(ToFsPath(folder)), std::vector<std::string>{"杭.Xyz"});

  // "/" separates folders as well.
  const std::string slashed = root + "/調査/杭.Xyz";
  ASSERT_TRUE(ReadWholeFile(slashed, &data).ok());
  EXPECT_EQ(data, "new\r\n");

  const std::string renamed = SiblingPath(path, "SU_temp.txt");
  ASSERT_TRUE(RenameFile(path, renamed).ok());
  EXPECT_EQ(Utf8Names(ToFsPath(folder)), std::vector<std::string>{"SU_temp.txt"});
  ASSERT_TRUE(DeleteFile(renamed).ok());
  EXPECT_TRUE(fs::is_empty(ToFsPath(folder)));
}

TEST(WindowsTextFileTest, AFileHeldOpenIsNeitherReplacedNorRenamedOver) {
  TempDir dir;
  const std::string path = dir.File("held.txt");
  const std::string other = dir.File("other.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  ASSERT_TRUE(WriteFileAtomically(other, "other\r\n").ok());
  {
    // The C runtime opens files without letting others delete or replace them.
    std::ifstream held(ToFsPath(path), std::ios::binary);
    ASSERT_TRUE(held.is_open());
    const Status written = WriteFileAtomically(path, "new\r\n");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.reason().rfind(path + ": ", 0), 0u) << written.reason();
    EXPECT_FALSE(RenameFile(other, path).ok());
  }
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "old\r\n");
  EXPECT_EQ(Utf8Names(dir.path()), (std::vector<std::string>{"held.txt", "other.txt"}));
}

TEST(WindowsTextFileTest, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  fs::permissions(ToFsPath(path), fs::perms::all, fs::perm_options::remove);  // read-only
  const Status status = WriteFileAtomically(path, "new\r\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(), path + ": 書き込めません: アクセスが許可されていません");
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "old\r\n");
  EXPECT_EQ(Utf8Names(dir.path()), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace survey

#endif  // _WIN32
