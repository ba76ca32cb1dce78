// A writer killed in the middle of a write (SIGKILL at random moments): the target is always
// the earlier or the new file, whole, never a part. A killed writer may leave its temporary
// file behind (nothing runs after SIGKILL to remove it); such files carry only the writer's
// hidden temporary name, and the tests count them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/backup_file.h"
#include "common/text_file.h"
#include "reliability_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// Checks the folder after a kill: the target is one of `versions`, the first copy of the earlier
// output ("<target>.bak"), when there is one, holds the first version whole and each later copy
// ("<target>.2.bak", ...) a whole version; every entry but the target, its copies and `keep` is
// a temporary of one of them or of `scratch_name` (removed, and counted in `*leftovers`).
void CheckAfterKill(const fs::path& folder, const std::string& target_name,
                    const std::vector<std::string>& versions, const std::vector<std::string>& keep,
                    int round, int* leftovers, const std::string& scratch_name = "") {
  const std::string now = ReadBytes(folder / target_name);
  bool whole = false;
  for (const std::string& version : versions) whole = whole || now == version;
  EXPECT_TRUE(whole) << "round " << round << ": the target holds " << now.size()
                     << " bytes, no whole version";
  const fs::path copy = folder / (target_name + ".bak");
  if (fs::exists(copy)) {
    EXPECT_EQ(ReadBytes(copy), versions[0]) << "round " << round << ": the .bak is not whole";
  }
  // The later copies (.2.bak, .3.bak, ...) each hold a whole version.
  constexpr int kCopiesLookedAt = 200;
  std::vector<std::string> copies;
  for (int n = 1; n <= kCopiesLookedAt; ++n) copies.push_back(BackupPath(target_name, n));
  for (const std::string& name : ListFolder(folder)) {
    if (name == target_name || std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
    if (std::find(copies.begin(), copies.end(), name) != copies.end()) {
      const std::string bytes = ReadBytes(folder / name);
      EXPECT_TRUE(std::find(versions.begin(), versions.end(), bytes) != versions.end())
          << "round " << round << ": " << name << " is not whole";
      continue;
    }
    bool temporary = IsTemporaryName(name, target_name) ||
                     (!scratch_name.empty() && IsTemporaryName(name, scratch_name));
    for (const std::string& copy_name : copies) {
      temporary = temporary || IsTemporaryName(name, copy_name);
    }
    EXPECT_TRUE(temporary) << "round " << round << ": " << name;
    ++*leftovers;
    fs::remove(folder / name);
  }
}

TEST(KilledWriterTest, WriteFileAtomicallyLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string target = dir.File("output.txt");
  const std::vector<std::string> versions = {std::string(400 * 1024, 'a') + "\r\n",
                                             std::string(600 * 1024, 'b') + "\r\n"};
  ASSERT_TRUE(WriteFileAtomically(target, versions[0]).ok());
  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  int leftovers = 0;
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (size_t i = 1;; ++i) WriteFileAtomically(target, versions[i % 2]).ok();
    }
    std::this_thread::sleep_for(microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    CheckAfterKill(dir.path(), "output.txt", versions, {}, round, &leftovers);
  }
  std::cout << "[ killed   ] " << leftovers << " of " << kRounds
            << " kills left a temporary file behind\n";
  RecordProperty("temporaries_left", leftovers);
}

// Starts `program` in `folder` with `args`, its output thrown away and no display.
pid_t Start(const std::string& program, const std::vector<std::string>& args,
            const fs::path& folder) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int null_fd = ::open("/dev/null", O_RDWR);
  ::dup2(null_fd, 0);
  ::dup2(null_fd, 1);
  ::dup2(null_fd, 2);
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// Runs `program` once whole (its output is the new version and its time the range of the
// kills), then `rounds` times killed at a random moment within that time, the target set back
// to `earlier` before each run. After each kill the target must be whole; other new entries
// may only be `scratch_name` (SU_temp.txt) and temporaries of the writer (counted as
// leftovers).
void KillDuringRuns(const std::string& program, const std::vector<std::string>& args,
                    const fs::path& folder, const fs::path& target, const std::string& earlier,
                    const std::vector<std::string>& keep, const std::string& scratch_name,
                    int rounds) {
  WriteBytes(target, earlier);
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult full = RunWithoutDisplay(program, args, folder);
  const auto duration =
      std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_EQ(full.exit_code, 0) << full.err;
  const std::vector<std::string> versions = {earlier, ReadBytes(target)};
  ASSERT_NE(versions[0], versions[1]);
  const std::string target_name = target.filename().string();

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  int leftovers = 0;
  int killed = 0;
  for (int round = 0; round < rounds; ++round) {
    WriteBytes(target, earlier);
    const pid_t pid = Start(program, args, folder);
    ASSERT_GT(pid, 0);
    const auto wait = std::uniform_int_distribution<int64_t>(0, duration.count())(random);
    std::this_thread::sleep_for(microseconds(wait));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) ++killed;
    if (!scratch_name.empty() && fs::exists(target.parent_path() / scratch_name)) {
      ++leftovers;
      fs::remove(target.parent_path() / scratch_name);
    }
    CheckAfterKill(target.parent_path(), target_name, versions, keep, round, &leftovers,
                   scratch_name);
  }
  std::cout << "[ killed   ] " << killed << " of " << rounds << " runs killed (a run takes "
            << duration.count() / 1000 << " ms); " << leftovers
            << " left a temporary file behind\n";
}

// A point file at the row limit, with polyline runs.
std::string BigPointFile() {
  std::string rows;
  for (int i = 1; i <= 27000; ++i) {
    const std::string code = (i % 10 == 0) ? "0100" : "3" + std::to_string(1 + (i / 10) % 9) + "01";
    rows +=
        PointLine("P" + std::to_string(i), std::to_string(i) + ".125", "2", "3", code, Sj("備考")) +
        "\r\n";
  }
  return rows;
}

TEST(KilledWriterTest, VantorKilledWhileWritingLeavesTheOldOrTheNewOutput) {
  const std::string program = BuiltProgram("Vantor");
  if (program.empty()) GTEST_SKIP() << "Vantor is not built";
  TempDir dir;
  ASSERT_TRUE(SaveVantorSettings(dir.File("Vantor.ini"), QuietVantorSettings()).ok());
  std::string csv;
  for (int i = 1; i <= 32766; ++i) {
    csv +=
        "P" + std::to_string(i) + "," + std::to_string(i) + ".125,2,3,3101," + Sj("備考") + "\r\n";
  }
  WriteBytes(dir.File("big.csv"), csv);
  KillDuringRuns(program, {"big.csv"}, dir.path(), dir.path() / "big.Xyz", "the earlier output\r\n",
                 {"Vantor.ini", "big.csv"}, "", 12);
}

TEST(KilledWriterTest, ZobrinKilledWhileWritingLeavesTheOldOrTheNewOutput) {
  const std::string program = BuiltProgram("Zobrin");
  if (program.empty()) GTEST_SKIP() << "Zobrin is not built";
  TempDir dir;
  ASSERT_TRUE(SaveZobrinSettings(dir.File("Zobrin.ini"), QuietZobrinSettings(1)).ok());
  WriteBytes(dir.File("big.Xyz"), BigPointFile());
  KillDuringRuns(program, {"big.Xyz"}, dir.path(), dir.path() / "big.txt", "the earlier output\r\n",
                 {"Zobrin.ini", "big.Xyz"}, "", 12);
}

// Link mode: the link file is the source and the target. Killed at any moment it holds the
// point file or the converted text, whole; SU_temp.txt may be left in the JW-CAD folder.
TEST(KilledWriterTest, ZobrinKilledInLinkModeLeavesTheOldOrTheNewLinkFile) {
  const std::string program = BuiltProgram("Zobrin");
  if (program.empty()) GTEST_SKIP() << "Zobrin is not built";
  TempDir dir;
  const fs::path link_folder = dir.path() / "link";
  fs::create_directory(link_folder);
  ASSERT_TRUE(SaveZobrinSettings(dir.File("Zobrin.ini"),
                                 QuietZobrinSettings(3, (dir.path() / "link").string(),
                                                     (link_folder / "IN.TXT").string()))
                  .ok());
  KillDuringRuns(program, {}, dir.path(), link_folder / "IN.TXT", BigPointFile(), {}, "SU_temp.txt",
                 12);
}

}  // namespace
}  // namespace survey::testing
