// A writer killed in the middle of a write (SIGKILL at random moments): the target is always
// the earlier or the new file, whole, never a part. A killed writer may leave its temporary
// file behind (nothing runs after SIGKILL to remove it); such files carry only the writer's
// hidden temporary name, and the tests count them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/text_file.h"
#include "reliability_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// Checks the folder after a kill: the target is one of `versions`, every other entry is a
// temporary of the target (removed, and counted in `*leftovers`).
void CheckAfterKill(const fs::path& folder, const std::string& target_name,
                    const std::vector<std::string>& versions, const std::vector<std::string>& keep,
                    int round, int* leftovers) {
  const std::string now = ReadBytes(folder / target_name);
  bool whole = false;
  for (const std::string& version : versions) whole = whole || now == version;
  EXPECT_TRUE(whole) << "round " << round << ": the target holds " << now.size()
                     << " bytes, no whole version";
  for (const std::string& name : ListFolder(folder)) {
    if (name == target_name || std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
    EXPECT_TRUE(IsTemporaryName(name, target_name)) << "round " << round << ": " << name;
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
  // The new output, from a run that is not stopped, and how long such a run takes.
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult full = RunWithoutDisplay(program, {"big.csv"}, dir.path());
  const auto duration =
      std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_EQ(full.exit_code, 0) << full.err;
  const std::vector<std::string> versions = {"the earlier output\r\n",
                                             ReadBytes(dir.File("big.Xyz"))};

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  int leftovers = 0;
  int finished = 0;
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    WriteBytes(dir.File("big.Xyz"), versions[0]);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int null_fd = ::open("/dev/null", O_RDWR);
      ::dup2(null_fd, 0);
      ::dup2(null_fd, 1);
      ::dup2(null_fd, 2);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("QT_QPA_PLATFORM");
      ::execl(program.c_str(), program.c_str(), "big.csv", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto wait = std::uniform_int_distribution<int64_t>(0, duration.count())(random);
    std::this_thread::sleep_for(microseconds(wait));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) ++finished;
    CheckAfterKill(dir.path(), "big.Xyz", versions, {"Vantor.ini", "big.csv"}, round, &leftovers);
  }
  std::cout << "[ killed   ] " << kRounds - finished << " runs killed (a run takes "
            << duration.count() / 1000 << " ms); " << leftovers
            << " left a temporary file behind\n";
}

}  // namespace
}  // namespace survey::testing
