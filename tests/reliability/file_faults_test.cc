// File-system faults met by a run: an output path that is a folder, a read-only folder, a
// source that is gone or can be read only once. Each run fails cleanly with its reason and
// changes nothing, or, for the source read once, converts it completely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "common/text_file.h"
#include "reliability_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCsvLine = "P1,1,2,3,3101,R";
const std::string kPointLine = PointLine("P1", "1", "2", "3", "3101", "R");

class VantorFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = BuiltProgram("Vantor");
    if (program_.empty()) GTEST_SKIP() << "Vantor is not built";
    SaveSettings(QuietVantorSettings());
  }
  void SaveSettings(const VantorSettings& settings) {
    ASSERT_TRUE(SaveVantorSettings(dir_.File("Vantor.ini"), settings).ok());
  }
  ProgramResult Vantor(const std::string& source, const fs::path& cwd) {
    return RunWithoutDisplay(program_, {source}, cwd);
  }
  // One reason line on standard error, naming `file` and holding `what`.
  static void ExpectFailure(const ProgramResult& result, const std::string& file,
                            std::string_view what) {
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(result.err.starts_with("Vantor: " + file)) << result.err;
    EXPECT_NE(result.err.find(what), std::string::npos) << result.err;
    EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
  }

  std::string program_;
  TempDir dir_;
};

TEST_F(VantorFaultTest, AnOutputPathThatIsAFolderFailsAndLeavesTheFolder) {
  struct Case {
    std::string source;
    std::string source_bytes;
    std::string output;
  };
  const Case cases[] = {
      {"field.csv", kCsvLine + "\r\n", "field.Xyz"},
      {"points.Xyz", kPointLine + "\r\n", "points.csv"},
  };
  VantorSettings settings = QuietVantorSettings();
  settings.delete_switch = "1";
  SaveSettings(settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    WriteBytes(dir_.File(c.source), c.source_bytes);
    WriteBytes(dir_.path() / c.output / "inside.txt", "kept");
    const auto before = Snapshot(dir_.path());
    ExpectFailure(Vantor(c.source, dir_.path()), c.output,
                  "フォルダーです（ファイルではありません）");
    EXPECT_EQ(Snapshot(dir_.path()), before);
    EXPECT_EQ(ListFolder(dir_.path() / c.output), std::vector<std::string>{"inside.txt"});
  }
}

TEST_F(VantorFaultTest, AReadOnlyFolderFailsAndChangesNothing) {
  // Root ignores permission bits, so as root the folder is a read-only file system.
  const fs::path folder = dir_.path() / "readonly";
  std::unique_ptr<TmpfsMount> mount;
  if (IsRoot()) {
    mount = std::make_unique<TmpfsMount>(folder, 256);
    if (!mount->ok()) GTEST_SKIP() << mount->error();
  } else {
    fs::create_directory(folder);
  }
  VantorSettings settings = QuietVantorSettings();
  settings.delete_switch = "1";
  SaveSettings(settings);
  WriteBytes(folder / "field.csv", kCsvLine + "\r\n");
  WriteBytes(folder / "field.Xyz", "the earlier output\r\n");
  WriteBytes(folder / "points.Xyz", kPointLine + "\r\n");
  if (mount) {
    ASSERT_TRUE(mount->MakeReadOnly()) << mount->error();
  } else {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const auto before = Snapshot(folder);
  const std::string reason = mount ? "読み取り専用の場所です" : "アクセスが許可されていません";
  ExpectFailure(Vantor((folder / "field.csv").string(), dir_.path()),
                (folder / "field.Xyz").string(), reason);
  ExpectFailure(Vantor((folder / "points.Xyz").string(), dir_.path()),
                (folder / "points.csv").string(), reason);
  EXPECT_EQ(Snapshot(folder), before);

  // Vantor.ini in a read-only folder cannot be saved either; the file stays.
  const std::string ini = (folder / "Vantor.ini").string();
  const Status status = SaveVantorSettings(ini, settings);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(reason), std::string::npos) << status.reason();
  EXPECT_EQ(Snapshot(folder), before);
  mount.reset();
}

// "消去する" on a file system other than the home trash's: the source goes to the trash at
// the top of its own file system; where no trash can be made there, it stays where it is
// and the run says so (the output is written all the same).
TEST_F(VantorFaultTest, ASourceOnAnotherFileSystemGoesToItsTrashOrStays) {
  const fs::path disk = dir_.path() / "disk";
  TmpfsMount mount(disk, 512);
  if (!mount.ok()) GTEST_SKIP() << mount.error();
  // The home trash lies on the file system of the test's folder, not on the mounted one.
  const fs::path data_home = dir_.path() / "data";
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string saved_value = saved != nullptr ? saved : "";
  ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
  VantorSettings settings = QuietVantorSettings();
  settings.delete_switch = "1";
  SaveSettings(settings);
  const std::string trash = ".Trash-" + std::to_string(::getuid());

  WriteBytes(disk / "field.csv", kCsvLine + "\r\n");
  ProgramResult result = Vantor((disk / "field.csv").string(), dir_.path());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ListFolder(disk), (std::vector<std::string>{trash, "field.Xyz"}));
  EXPECT_EQ(ReadBytes(disk / trash / "files" / "field.csv"), kCsvLine + "\r\n");
  const std::string info = ReadBytes(disk / trash / "info" / "field.csv.trashinfo");
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=field.csv\nDeletionDate=")) << info;
  EXPECT_FALSE(fs::exists(data_home / "Trash" / "files" / "field.csv"));

  // A file where the trash folder would be: no trash can be made on that file system.
  fs::remove_all(disk / trash);
  fs::remove(disk / "field.Xyz");
  WriteBytes(disk / trash, "not a folder");
  WriteBytes(disk / "field.csv", kCsvLine + "\r\n");
  result = Vantor((disk / "field.csv").string(), dir_.path());
  ExpectFailure(result, (disk / "field.csv").string(), "ごみ箱に移せません");
  EXPECT_NE(result.err.find("元ファイルはそのまま残しています"), std::string::npos) << result.err;
  EXPECT_EQ(ReadBytes(disk / "field.csv"), kCsvLine + "\r\n");
  EXPECT_TRUE(fs::exists(disk / "field.Xyz"));

  if (saved != nullptr) {
    ::setenv("XDG_DATA_HOME", saved_value.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(VantorFaultTest, AVanishedSourceIsACleanFailure) {
  for (const std::string source : {"gone.csv", "gone.Xyz"}) {
    SCOPED_TRACE(source);
    WriteBytes(dir_.File(source), source == "gone.csv" ? kCsvLine : kPointLine);
    fs::remove(dir_.File(source));
    const auto before = Snapshot(dir_.path());
    ExpectFailure(Vantor(source, dir_.path()), source, "ファイルまたはフォルダーがありません");
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
}

// A source that can be read only once (a named pipe): the run reads it in one go, so the
// rows it counts are the rows it converts, and it cannot see a file that changes between a
// count and a read.
TEST_F(VantorFaultTest, TheSourceIsReadOnceAndConvertedWhole) {
  struct Case {
    std::string source;
    std::string data;
    std::string output;
    std::string expected;
  };
  std::string csv;
  std::string points;
  std::string csv_back;
  for (int i = 0; i < 2000; ++i) {
    // Each point a name of its own: a name used twice would be warned about.
    const std::string name = "P" + std::to_string(i);
    csv += name + ",1,2,3,3101,R\r\n";
    points += PointLine(name, "1", "2", "3", "3101", "R") + "\r\n";
    csv_back += name + ",1,2,3,3101,R\r\n";
  }
  const Case cases[] = {
      {"pipe.csv", csv, "pipe.Xyz", points},
      {"pipe.Xyz", points, "pipe.csv", csv_back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_EQ(::mkfifo(dir_.File(c.source).c_str(), 0644), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
      // Opens the pipe once the program has opened it for reading, writes it whole, closes.
      int fd = -1;
      const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
      while (!done && std::chrono::steady_clock::now() < deadline) {
        fd = ::open(dir_.File(c.source).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, 0);
      size_t at = 0;
      while (at < c.data.size()) {
        const ssize_t n = ::write(fd, c.data.data() + at, c.data.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(fd);
    });
    const ProgramResult result = Vantor(c.source, dir_.path());
    done = true;
    writer.join();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File(c.output)), c.expected);
    fs::remove(dir_.File(c.source));
    fs::remove(dir_.File(c.output));
  }
}

// The same faults met by Zobrin, standalone and in link mode.
class ZobrinFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = BuiltProgram("Zobrin");
    if (program_.empty()) GTEST_SKIP() << "Zobrin is not built";
    rows_ = PointLine("P1", "1", "2", "3", "0100", "R") + "\r\n" +
            PointLine("P2", "4", "5", "6", "3101", "R") + "\r\n" +
            PointLine("P3", "7", "8", "9", "3101", "R") + "\r\n";
    converted_ = PointLine("P1", "1", "2", "3", "0100", "R") + "\r\nSOL 5\r\n" +
                 PointLine("P2", "4", "5", "6", "3101", "R") + "\r\n" +
                 PointLine("P3", "7", "8", "9", "3101", "R") + "\r\nEOL\r\n";
  }
  void SaveSettings(const ZobrinSettings& settings) {
    ASSERT_TRUE(SaveZobrinSettings(dir_.File("Zobrin.ini"), settings).ok());
  }
  ProgramResult Zobrin(const std::vector<std::string>& args) {
    return RunWithoutDisplay(program_, args, dir_.path());
  }
  static void ExpectFailure(const ProgramResult& result, std::string_view what) {
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(result.err.starts_with("Zobrin: ")) << result.err;
    EXPECT_NE(result.err.find(what), std::string::npos) << result.err;
    EXPECT_EQ(CountLinesIn(result.err), 1) << result.err;
  }

  std::string program_;
  TempDir dir_;
  std::string rows_;
  std::string converted_;
};

TEST_F(ZobrinFaultTest, AnOutputPathThatIsAFolderFailsAndLeavesTheFolder) {
  // Standalone: the output beside the source is a folder.
  SaveSettings(QuietZobrinSettings(1));
  WriteBytes(dir_.File("points.Xyz"), rows_);
  WriteBytes(dir_.path() / "points.txt" / "inside.txt", "kept");
  auto before = Snapshot(dir_.path());
  // It cannot be read, so it is neither kept as a copy nor replaced.
  ExpectFailure(Zobrin({"points.Xyz"}), "points.txt: ");
  EXPECT_EQ(Snapshot(dir_.path()), before);

  // Link mode: SU_temp.txt in the JW-CAD folder is a folder.
  const fs::path jw = dir_.path() / "jw";
  WriteBytes(jw / "SU_temp.txt" / "inside.txt", "kept");
  WriteBytes(dir_.File("IN.TXT"), rows_);
  SaveSettings(QuietZobrinSettings(3, jw.string(), dir_.File("IN.TXT")));
  before = Snapshot(dir_.path());
  ExpectFailure(Zobrin({}),
                "SU_temp.txt: 書き込めません: フォルダーです（ファイルではありません）");
  EXPECT_EQ(Snapshot(dir_.path()), before);
}

TEST_F(ZobrinFaultTest, AReadOnlyFolderFailsAndChangesNothing) {
  const fs::path folder = dir_.path() / "readonly";
  std::unique_ptr<TmpfsMount> mount;
  if (IsRoot()) {
    mount = std::make_unique<TmpfsMount>(folder, 256);
    if (!mount->ok()) GTEST_SKIP() << mount->error();
  } else {
    fs::create_directory(folder);
  }
  WriteBytes(folder / "points.Xyz", rows_);
  WriteBytes(folder / "points.txt", "the earlier output\r\n");
  WriteBytes(folder / "IN.TXT", rows_);
  if (mount) {
    ASSERT_TRUE(mount->MakeReadOnly()) << mount->error();
  } else {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::string reason = mount ? "読み取り専用の場所です" : "アクセスが許可されていません";
  const auto before = Snapshot(folder);

  SaveSettings(QuietZobrinSettings(1));
  ExpectFailure(Zobrin({(folder / "points.Xyz").string()}), reason);
  // Link mode with a writable JW-CAD folder and the link file in the read-only folder: the
  // converted text cannot take the link file's place, SU_temp.txt is removed again.
  const fs::path jw = dir_.path() / "jw";
  fs::create_directory(jw);
  SaveSettings(QuietZobrinSettings(3, jw.string(), (folder / "IN.TXT").string()));
  ExpectFailure(Zobrin({}), reason);
  EXPECT_EQ(ListFolder(jw), std::vector<std::string>{});
  // Link mode with the JW-CAD folder read-only: SU_temp.txt cannot be written.
  SaveSettings(QuietZobrinSettings(3, folder.string(), (folder / "IN.TXT").string()));
  ExpectFailure(Zobrin({}), reason);
  EXPECT_EQ(Snapshot(folder), before);

  const Status status =
      SaveZobrinSettings((folder / "Zobrin.ini").string(), QuietZobrinSettings(1));
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.reason().find(reason), std::string::npos) << status.reason();
  EXPECT_EQ(Snapshot(folder), before);
  mount.reset();
}

TEST_F(ZobrinFaultTest, AVanishedSourceIsACleanFailure) {
  const fs::path jw = dir_.path() / "jw";
  fs::create_directory(jw);
  SaveSettings(QuietZobrinSettings(1));
  auto before = Snapshot(dir_.path());
  ExpectFailure(Zobrin({"gone.Xyz"}), "gone.Xyz: 開けません: ファイルまたはフォルダーがありません");
  EXPECT_EQ(Snapshot(dir_.path()), before);
  // In link mode the link file is read before SU_temp.txt is written.
  SaveSettings(QuietZobrinSettings(3, jw.string(), dir_.File("IN.TXT")));
  before = Snapshot(dir_.path());
  ExpectFailure(Zobrin({}), "IN.TXT: 開けません: ファイルまたはフォルダーがありません");
  EXPECT_EQ(Snapshot(dir_.path()), before);
}

TEST_F(ZobrinFaultTest, TheSourceIsReadOnceAndConvertedWhole) {
  SaveSettings(QuietZobrinSettings(1));
  ASSERT_EQ(::mkfifo(dir_.File("pipe.Xyz").c_str(), 0644), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    int fd = -1;
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    while (!done && std::chrono::steady_clock::now() < deadline) {
      fd = ::open(dir_.File("pipe.Xyz").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    const bool written =
        ::write(fd, rows_.data(), rows_.size()) == static_cast<ssize_t>(rows_.size());
    EXPECT_TRUE(written);
    ::close(fd);
  });
  const ProgramResult result = Zobrin({"pipe.Xyz"});
  done = true;
  writer.join();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(ReadBytes(dir_.File("pipe.txt")), converted_);
}

// The link file and the JW-CAD folder on different file systems, both ways round: the link
// file takes the converted text (by an atomic copy, since one rename cannot cross file
// systems) and SU_temp.txt is gone.
TEST_F(ZobrinFaultTest, ALinkFileOnAnotherFileSystemThanTheCadFolder) {
  OtherFileSystemFolder other(dir_.path() / "other");
  if (!other.ok()) GTEST_SKIP() << other.error();
  const fs::path here = dir_.path() / "here";
  fs::create_directory(here);
  ASSERT_TRUE(OnDifferentFileSystems(here, other.path()));
  struct Case {
    std::string name;
    fs::path jw_cad;
    fs::path link_folder;
  };
  const Case cases[] = {
      {"link file on the other file system", here, other.path()},
      {"JW-CAD folder on the other file system", other.path(), here},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path link = c.link_folder / "IN.TXT";
    WriteBytes(link, rows_);
    SaveSettings(QuietZobrinSettings(3, c.jw_cad.string(), link.string()));
    const ProgramResult result = Zobrin({});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(link), converted_);
    EXPECT_EQ(ListFolder(c.link_folder), std::vector<std::string>{"IN.TXT"});
    EXPECT_EQ(ListFolder(c.jw_cad), std::vector<std::string>{});
    fs::remove(link);
  }
}

}  // namespace
}  // namespace survey::testing
