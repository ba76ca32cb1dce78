// Two programs saving the same settings file at the same moment (Zobrin and SetZobrin share
// Zobrin.ini without locking): every read of the file, at any moment, is one whole saved
// version, never a mix, and no temporary file is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "reliability_support.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

constexpr int kSavesPerWriter = 150;

// Starts a process that saves version `version` of the file `kSavesPerWriter` times through
// `save`; it exits 0 when every save succeeded.
pid_t StartWriter(const std::function<bool(int)>& save, int version) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int failures = 0;
    for (int i = 0; i < kSavesPerWriter; ++i) failures += save(version) ? 0 : 1;
    ::_exit(failures == 0 ? 0 : 1);
  }
  return pid;
}

// Runs two writers of versions 1 and 2 while reading `path` (which holds version 0) until
// both have ended; every read must be one of `versions` exactly.
void SaveFromTwoProcesses(const std::filesystem::path& folder, const std::string& path,
                          const std::vector<std::string>& versions,
                          const std::function<bool(int)>& save) {
  ASSERT_TRUE(save(0));
  ASSERT_EQ(ReadBytes(path), versions[0]);
  const pid_t writers[2] = {StartWriter(save, 1), StartWriter(save, 2)};
  ASSERT_GT(writers[0], 0);
  ASSERT_GT(writers[1], 0);
  std::set<int> seen;
  int reads = 0;
  int mixed = 0;
  int running = 2;
  int statuses[2] = {-1, -1};
  while (running > 0) {
    const std::string now = ReadBytes(path);
    ++reads;
    bool whole = false;
    for (size_t v = 0; v < versions.size(); ++v) {
      if (now == versions[v]) {
        seen.insert(static_cast<int>(v));
        whole = true;
      }
    }
    if (!whole && ++mixed <= 3) ADD_FAILURE() << "read " << reads << " is no whole version";
    for (int w = 0; w < 2; ++w) {
      if (statuses[w] != -1) continue;
      int status = 0;
      if (::waitpid(writers[w], &status, WNOHANG) == writers[w]) {
        statuses[w] = status;
        --running;
      }
    }
  }
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  for (int w = 0; w < 2; ++w) {
    EXPECT_TRUE(WIFEXITED(statuses[w]) && WEXITSTATUS(statuses[w]) == 0)
        << "writer " << w + 1 << " had failed saves";
  }
  EXPECT_TRUE(seen.count(1) + seen.count(2) > 0) << "no save was seen in " << reads << " reads";
  const std::string last = ReadBytes(path);
  EXPECT_TRUE(last == versions[1] || last == versions[2]);
  EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{});
}

TEST(ConcurrentSaveTest, VantorIniIsAlwaysOneWholeVersion) {
  TempDir dir;
  const std::string path = dir.File("Vantor.ini");
  std::vector<VantorSettings> records(3, QuietVantorSettings());
  records[1].naming_mode = "1";
  records[1].window_positions = {-32768, 32767, 1, 2};
  records[2].source_columns = {"6", "5", "4", "3", "2", "1"};
  records[2].csv_extension = Sj(".ＣＳＶ");
  std::vector<std::string> versions;
  for (const VantorSettings& record : records) versions.push_back(FormatVantorSettings(record));
  SaveFromTwoProcesses(dir.path(), path, versions, [&](int version) {
    return SaveVantorSettings(path, records[static_cast<size_t>(version)]).ok();
  });
}

TEST(ConcurrentSaveTest, ZobrinIniIsAlwaysOneWholeVersion) {
  TempDir dir;
  const std::string path = dir.File("Zobrin.ini");
  // Zobrin's file chooser remembers its place; SetZobrin saves the whole dialog.
  std::vector<ZobrinSettings> records(3, QuietZobrinSettings(1, "/jw", "/link/IN.TXT"));
  records[1].window_positions.chooser_left = -720;
  records[1].window_positions.chooser_top = 32767;
  records[2].pfox_mode = 3;
  records[2].jw_cad_path = Sj("/測量/JWW");
  for (size_t n = 31; n < 100; ++n) records[2].line_type_layers[n] = "A";
  std::vector<std::string> versions;
  for (const ZobrinSettings& record : records) versions.push_back(FormatZobrinSettings(record));
  SaveFromTwoProcesses(dir.path(), path, versions, [&](int version) {
    return SaveZobrinSettings(path, records[static_cast<size_t>(version)]).ok();
  });
}

}  // namespace
}  // namespace survey::testing
