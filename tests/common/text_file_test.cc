// Tests of whole-file reading, line splitting, atomic replacement, deleting and renaming.
#include "common/text_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// Each case pairs input bytes with the lines SplitLines must return. CR LF, a lone LF and a lone
// CR each end a line, and a final line end adds no empty line after it. For example, "a\r\r\nb"
// splits as "a" ended by CR, then an empty line ended by CR LF, then "b" with no ending.
// CountLinesIn must agree with the number of lines split.
TEST(SplitLinesTest, EveryLineEnd) {
  const struct {
    std::string_view data;
    std::vector<std::string_view> lines;
  } kCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd\r\n", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"\n\r", {"", ""}},  // LF then a lone CR: two empty lines
      {"a\r\r\nb", {"a", "", "b"}},
      {" a \t\r\n", {" a \t"}},
      {"\x95\x5C\r\n\x83\x5C", {"\x95\x5C", "\x83\x5C"}},
  };
  for (const auto& c : kCases) {
    // The cases share one loop, so the input is printed with any failure to show which case broke.
    SCOPED_TRACE(::testing::PrintToString(c.data));
    EXPECT_EQ(SplitLines(c.data), c.lines);
    // The expected count is cast because CountLinesIn is compared as int32_t.
    EXPECT_EQ(CountLinesIn(c.data), static_cast<int32_t>(c.lines.size()));
  }
}

// Every line gets CR LF, so an empty list joins to an empty string while one empty line gives a
// lone CR LF. AppendLine adds to the text already there rather than replacing it.
TEST(JoinLinesTest, EveryLineEndsInCrLf) {
  EXPECT_EQ(JoinLinesCrLf({}), "");
  EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
  EXPECT_EQ(JoinLinesCrLf({"a", "b"}), "a\r\nb\r\n");
  std::string out = "x";
  AppendLine("y", &out);
  EXPECT_EQ(out, "xy\r\n");
}

TEST(ReadWholeFileTest, ReadsBytesAndNamesMissingFile) {
  TempDir dir;
  std::string bytes;
  // 200000 bytes cycle through the values 0 to 250, so NUL, CR and LF all occur, and any
  // translation of bytes on reading would fail the comparison.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i % 251));
  WriteBytes(dir.path() / "data.bin", bytes);
  // The output starts non-empty to show that a read replaces the old content rather than appending
  // to it.
  std::string data = "old";
  ASSERT_TRUE(ReadWholeFile(dir.File("data.bin"), &data).ok());
  EXPECT_EQ(data, bytes);

  const std::string missing = dir.File("missing.txt");
  const Status status = ReadWholeFile(missing, &data);
  ASSERT_FALSE(status.ok());
  // rfind with position 0 returns 0 only when the reason starts with the path followed by ": ".
  EXPECT_EQ(status.reason().rfind(missing + ": ", 0), 0u) << status.reason();
  EXPECT_FALSE(ReadWholeFile(dir.File(""), &data).ok());  // a folder
}

TEST(ReadWholeFileTest, RefusesAFileFarLargerThanAnyInput) {
  TempDir dir;
  // A sparse file: no disk space is used, but reading it whole would exhaust memory.
  const fs::path big = dir.path() / "big.csv";
  // A one-byte file is written first so that resize_file has a file to extend.
  WriteBytes(big, "x");
  std::error_code ec;
  // One byte past the limit, the smallest size that must be refused.
  fs::resize_file(big, kMaxTextFileBytes + 1, ec);
  // Some file systems cannot extend a file this way, so the test is skipped rather than failed.
  if (ec) GTEST_SKIP() << "cannot make a sparse file here: " << ec.message();
  std::string data = "old";
  const Status status = ReadWholeFile(dir.File("big.csv"), &data);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find("ファイルが大きすぎます"), std::string::npos) << status.reason();

  // An ordinary file still reads whole.
  WriteBytes(big, std::string(1 << 20, 'a'));
  // The same path read at 1 MiB shows that the refusal depends on size alone.
  ASSERT_TRUE(ReadWholeFile(dir.File("big.csv"), &data).ok());
  EXPECT_EQ(data.size(), size_t{1} << 20);
}

// Shorter and empty replacements must truncate the old content. After all three writes, only the
// target may be in the folder, with no temporary left beside it.
TEST(WriteFileAtomicallyTest, CreatesAndReplaces) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "first\r\n").ok());
  EXPECT_EQ(ReadBytes(path), "first\r\n");
  ASSERT_TRUE(WriteFileAtomically(path, "second").ok());
  EXPECT_EQ(ReadBytes(path), "second");
  ASSERT_TRUE(WriteFileAtomically(path, "").ok());
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(WriteFileAtomicallyTest, UnicodeNameAndBackslashFolder) {
  TempDir dir;
  fs::create_directory(dir.path() / u8"調査");
  // The file part is joined with a backslash, and the read below expects the file inside the new
  // folder, so the backslash must separate folders on every platform.
  const std::string path = dir.File("調査") + "\\杭.txt";
  ASSERT_TRUE(WriteFileAtomically(path, "x").ok());
  EXPECT_EQ(ReadBytes(dir.path() / u8"調査" / u8"杭.txt"), "x");
}

TEST(WriteFileAtomicallyTest, MissingFolderFailsAndLeavesNothing) {
  TempDir dir;
  const std::string path = dir.File("missing") + "/out.txt";
  const Status status = WriteFileAtomically(path, "data");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason().rfind(path + ": ", 0), 0u) << status.reason();
  // Nothing may be created, not even a temporary, when the parent folder is missing.
  EXPECT_TRUE(ListFolder(dir.path()).empty());
}

TEST(WriteFileAtomicallyTest, TargetThatIsAFolderFailsAndLeavesNoTemporary) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  EXPECT_FALSE(WriteFileAtomically(dir.File("sub"), "data").ok());
  // The failed write must leave the folder in place and add no temporary next to it.
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_directory(dir.path() / "sub"));
}

#ifndef _WIN32

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits of st_mode.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(WriteFileAtomicallyTest, ReadOnlyFolderLeavesOldFileIntact) {
  // The superuser bypasses permission checks, so the failure under test could not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into read-only folders";
  TempDir dir;
  const fs::path folder = dir.path() / "locked";
  fs::create_directory(folder);
  WriteBytes(folder / "out.txt", "old\r\n");
  // Read and search permission without write: the old file stays readable, but no new entry, such
  // as a temporary, can be made in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string path = (folder / "out.txt").string();
  const Status status = WriteFileAtomically(path, "new\r\n");
  // Write permission is restored before any ASSERT can return early, so that the temporary folder
  // can still be removed.
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(path), std::string::npos) << status.reason();
  EXPECT_NE(status.reason().find("アクセスが許可されていません"), std::string::npos)
      << status.reason();
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"out.txt"});
}

TEST(WriteFileAtomicallyTest, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write read-only files";
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "old\r\n");
  ::chmod(path.c_str(), 0444);
  // Here the folder is writable and only the file is read-only, so the write must be refused
  // anyway.
  const Status status = WriteFileAtomically(path, "new\r\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(), path + ": 書き込めません: アクセスが許可されていません");
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(WriteFileAtomicallyTest, FailedWriteLeavesOldFileAndNoTemporary) {
  // A file-size limit makes the write itself fail part-way (as a full disk would).
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "old\r\n");
  struct rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 1000;
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it makes
  // the write return an error instead.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Status status = WriteFileAtomically(path, std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(path), std::string::npos) << status.reason();
  // The reason is the same too-large text that an oversized read gives.
  EXPECT_NE(status.reason().find("ファイルが大きすぎます"), std::string::npos) << status.reason();
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

// Two different modes are checked, so a fixed default mode on the new file cannot pass both.
TEST(WriteFileAtomicallyTest, KeepsPermissionsOfReplacedFile) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
  EXPECT_EQ(ModeOf(path), 0640u);
  ::chmod(path.c_str(), 0604);
  ASSERT_TRUE(WriteFileAtomically(path, "newer").ok());
  EXPECT_EQ(ModeOf(path), 0604u);
  EXPECT_EQ(ReadBytes(path), "newer");
}

TEST(WriteFileAtomicallyTest, NewFileGetsUsualPermissions) {
  TempDir dir;
  // A umask of 027 clears group write and every bit for others, so a file created with the usual
  // 0666 ends up as 0666 & ~027 = 0640.
  const mode_t old_mask = ::umask(027);
  const Status status = WriteFileAtomically(dir.File("new.txt"), "x");
  ::umask(old_mask);
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(ModeOf(dir.File("new.txt")), 0640u);
}

#endif  // _WIN32

TEST(DeleteFileTest, DeletesAndFailsOnMissingFile) {
  TempDir dir;
  WriteBytes(dir.path() / "a.txt", "a");
  ASSERT_TRUE(DeleteFile(dir.File("a.txt")).ok());
  EXPECT_FALSE(fs::exists(dir.path() / "a.txt"));
  // Deleting a file that is already gone is an error, and its reason names the path.
  const Status status = DeleteFile(dir.File("a.txt"));
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(dir.File("a.txt")), std::string::npos);
}

TEST(RenameFileTest, ReplacesTargetAndReportsFailure) {
  TempDir dir;
  WriteBytes(dir.path() / "from.txt", "new");
  WriteBytes(dir.path() / "to.txt", "old");
  // The flag starts true so that the test can see RenameFile clear it for a same-device result.
  bool cross_device = true;
  ASSERT_TRUE(RenameFile(dir.File("from.txt"), dir.File("to.txt"), &cross_device).ok());
  EXPECT_FALSE(cross_device);
  EXPECT_EQ(ReadBytes(dir.path() / "to.txt"), "new");
  EXPECT_FALSE(fs::exists(dir.path() / "from.txt"));

  cross_device = true;
  // The source no longer exists, so this rename fails, but not as a cross-device one.
  const Status status = RenameFile(dir.File("from.txt"), dir.File("to.txt"), &cross_device);
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(cross_device);
  EXPECT_EQ(ReadBytes(dir.path() / "to.txt"), "new");
  // The flag argument may be left out.
  EXPECT_FALSE(RenameFile(dir.File("from.txt"), dir.File("to.txt")).ok());
}

#ifndef _WIN32
TEST(RenameFileTest, ReportsCrossDeviceRename) {
  TempDir dir;
  // /dev/shm is used only if stat shows it on another device and it is writable. Otherwise the
  // test is skipped.
  const fs::path other = "/dev/shm";
  struct stat here, there;
  if (::stat(dir.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev || ::access(other.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system";
  }
  WriteBytes(dir.path() / "from.txt", "x");
  // The process id in the name keeps test runs that happen at the same time apart.
  const fs::path target = other / ("survey-rename-test-" + std::to_string(::getpid()));
  bool cross_device = false;
  const Status status = RenameFile(dir.File("from.txt"), target.string(), &cross_device);
  std::error_code ec;
  // The target is removed in case the rename did move the file. The error_code form does not throw
  // when the target is absent.
  fs::remove(target, ec);
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(cross_device);
  // A failed cross-device rename must report it through the flag and leave the source where it
  // was.
  EXPECT_TRUE(fs::exists(dir.path() / "from.txt"));
}
#endif  // _WIN32

}  // namespace
}  // namespace survey
