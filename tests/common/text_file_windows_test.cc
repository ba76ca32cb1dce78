// Tests of the file layer on Windows: drive-letter paths joined with "\", Unicode names,
// files that another program holds open for a moment or longer, and read-only files.
#include <gtest/gtest.h>

#ifdef _WIN32

#include <windows.h>
#undef DeleteFile  // survey::DeleteFile, not the system's macro

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/paths.h"
#include "common/text_file.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What the user reads of a file another program keeps open, and of a read-only one.
std::string HeldText(const std::string& path) {
  // The path comes first in the message, and tests compare whole reasons against this text.
  return path +
         " をほかのプログラムが使用しています（ウイルス対策ソフト、Windows の検索、OneDrive "
         "などの同期が開いていることがあります。少し待ってからもう一度試してください）";
}
// Unlike HeldText, this text carries no path, so callers put the path and its prefix before it.
const std::string kReadOnly =
    "読み取り専用のファイルです（エクスプローラーでファイルのプロパティを開き、"
    "「読み取り専用」のチェックを外してください）";

// Names of the entries of a folder as UTF-8, sorted.
std::vector<std::string> Utf8Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Names are turned back into UTF-8 so they compare with the std::string literals. Sorting
    // makes the order independent of the directory listing.
    names.push_back(FromFsPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowsTextFileTest, DriveLetterPathWithBackslashesAndJapaneseNames) {
  TempDir dir;
  const std::string root = FromFsPath(dir.path());
  // Characters 1 and 2 being ":\" show that the root starts with a drive letter.
  ASSERT_EQ(root.substr(1, 2), ":\\") << root;  // a drive-letter path
  const std::string folder = JoinPath(root, "調査");
  ASSERT_TRUE(fs::create_directory(ToFsPath(folder)));
  const std::string path = JoinPath(folder, "杭.Xyz");
  EXPECT_EQ(GetFolderPart(path), folder);
  // GetBaseName must drop both the folder and the extension.
  EXPECT_EQ(GetBaseName(path), "杭");

  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  ASSERT_TRUE(WriteFileAtomically(path, "new\r\n").ok());
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "new\r\n");
  // Only the target is left after two atomic writes, with no temporary beside it.
  EXPECT_EQ(Utf8Names(ToFsPath(folder)), std::vector<std::string>{"杭.Xyz"});

  // "/" separates folders as well.
  const std::string slashed = root + "/調査/杭.Xyz";
  ASSERT_TRUE(ReadWholeFile(slashed, &data).ok());
  EXPECT_EQ(data, "new\r\n");

  // SiblingPath gives a path to the new name in the same folder as path.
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
    EXPECT_EQ(written.reason(), path + ": 置き換えられません: " + HeldText(path));
    const Status renamed = RenameFile(other, path);
    EXPECT_FALSE(renamed.ok());
    // The rename's reason wraps the held-file text in more context, so only containment is
    // checked.
    EXPECT_NE(renamed.reason().find(HeldText(path)), std::string::npos) << renamed.reason();
    const Status deleted = DeleteFile(path);
    EXPECT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.reason(), path + ": 削除できません: " + HeldText(path));
  }
  // The stream closes at the end of the block. The file must still hold its old bytes, and no
  // temporary may remain.
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "old\r\n");
  EXPECT_EQ(Utf8Names(dir.path()), (std::vector<std::string>{"held.txt", "other.txt"}));
}

TEST(WindowsTextFileTest, AReadOnlyFileFailsAtOnceWithItsOwnReason) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  const std::string other = dir.File("other.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  ASSERT_TRUE(WriteFileAtomically(other, "other\r\n").ok());
  // The file is made read-only. Unlike a held file, this must fail at once with its own reason.
  fs::permissions(ToFsPath(path), fs::perms::all, fs::perm_options::remove);  // read-only
  const auto start = std::chrono::steady_clock::now();
  const Status status = WriteFileAtomically(path, "new\r\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(), path + ": 書き込めません: " + kReadOnly);
  const Status deleted = DeleteFile(path);
  EXPECT_EQ(deleted.reason(), path + ": 削除できません: " + kReadOnly);
  const Status renamed = RenameFile(other, path);
  // The rename reason nests: the source, then the target phrase, then the target path with the
  // read-only reason.
  EXPECT_EQ(renamed.reason(), other + ": " + path + " へ名前を変えられません: " + path + ": " +
                                  kReadOnly);
  // Not one of them waited for the file as for one that another program holds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "old\r\n");
  EXPECT_EQ(Utf8Names(dir.path()), (std::vector<std::string>{"other.txt", "out.txt"}));
}

// Holds `path` open the way a virus scanner may, sharing nothing, and lets go after `hold`.
class HeldFile {
 public:
  // A share mode of 0 refuses every other open, even for reading, until the handle is closed. The
  // thread closes it after `hold`, so the operation under test runs while the file is locked. If
  // CreateFileW fails, no thread is started and held() is false.
  HeldFile(const std::string& path, std::chrono::milliseconds hold) {
    handle_ = CreateFileW(ToFsPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      release_ = std::thread([this, hold] {
        std::this_thread::sleep_for(hold);
        CloseHandle(handle_);
      });
    }
  }
  ~HeldFile() {
    // Joining waits out the rest of the hold, so the handle is closed before the checks after the
    // block and before the temporary folder is removed.
    if (release_.joinable()) release_.join();
  }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::thread release_;
};

TEST(WindowsTextFileTest, AFileHeldForAMomentIsWaitedFor) {
  using std::chrono::milliseconds;
  const struct {
    const char* name;
    std::function<Status(const std::string& path, const std::string& other)> operation;
    const char* after;  // the held file's bytes afterwards; nullptr: it is gone
  } kCases[] = {
      {"replace", [](auto& path, auto&) { return WriteFileAtomically(path, "new\r\n"); },
       "new\r\n"},
      {"rename over", [](auto& path, auto& other) { return RenameFile(other, path); },
       "other\r\n"},
      {"rename away", [](auto& path, auto& other) { return RenameFile(path, other); }, nullptr},
      {"delete", [](auto& path, auto&) { return DeleteFile(path); }, nullptr},
      {"read",
       [](auto& path, auto&) {
         std::string data;
         Status s = ReadWholeFile(path, &data);
         // Content other than "old\r\n" becomes an error, so the single status check covers both
         // the read and its bytes.
         return s.ok() && data != "old\r\n" ? Status::Error("read " + data) : s;
       },
       "old\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("held.txt");
    const std::string other = dir.File("other.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
    ASSERT_TRUE(WriteFileAtomically(other, "other\r\n").ok());
    {
      // The hold lasts 500 ms and every operation must succeed, so each one must wait for the file
      // rather than fail at once.
      HeldFile held(path, milliseconds(500));
      ASSERT_TRUE(held.held());
      const Status status = c.operation(path, other);
      EXPECT_TRUE(status.ok()) << status.reason();
    }
    // The hold has ended by now, since the destructor joined, so the outcome can be read.
    if (c.after != nullptr) {
      std::string data;
      ASSERT_TRUE(ReadWholeFile(path, &data).ok());
      EXPECT_EQ(data, c.after);
    } else {
      EXPECT_FALSE(fs::exists(ToFsPath(path)));
    }
  }
}

TEST(WindowsTextFileTest, AFileHeldLongerFailsWithTheReasonAndStaysAsItWas) {
  TempDir dir;
  const std::string path = dir.File("held.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "old\r\n").ok());
  {
    // The hold of 6000 ms outlasts the waiting. The write must keep trying for at least 1.5 s
    // before it gives up with the held-file reason.
    HeldFile held(path, std::chrono::milliseconds(6000));
    ASSERT_TRUE(held.held());
    const auto start = std::chrono::steady_clock::now();
    const Status written = WriteFileAtomically(path, "new\r\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(written.reason(), path + ": 置き換えられません: " + HeldText(path));
    std::string data;
    const Status read = ReadWholeFile(path, &data);
    // The read fails the same way, with the open phrase in front of the held-file text.
    EXPECT_EQ(read.reason(), path + ": 開けません: " + HeldText(path));
  }
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, &data).ok());
  EXPECT_EQ(data, "old\r\n");
  // The failed replacement leaves no temporary behind.
  EXPECT_EQ(Utf8Names(dir.path()), std::vector<std::string>{"held.txt"});
}

}  // namespace
}  // namespace survey

#endif  // _WIN32
