// The Windows programs on a PC where other programs open files for a moment (virus
// scanners, the search indexer, a cloud folder's sync): an output, its older copy or the
// PfOX link file held open while a conversion runs. Held for half a second the conversion
// waits and succeeds; held for ten it fails with the reason, and every file, older copies
// included, is as it was. An older copy is never replaced, so one held is never waited for. A
// read-only output fails at once. A conversion in a folder whose path is longer than 260 characters
// works.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/test_files.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const fs::path kExamples = SURVEY_EXAMPLES_DIR;
const fs::path kExpected = fs::path(SURVEY_TEST_DATA_DIR) / "end_to_end";
constexpr std::chrono::seconds kTimeout(60);

fs::path Utf8Path(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Holds a file open as another program would, from its start until `hold` has passed.
// `share` is what that program lets others do meanwhile: 0 (a scanner that shares nothing)
// or FILE_SHARE_READ (one that lets others read).
class HeldFile {
 public:
  HeldFile(const fs::path& path, milliseconds hold, DWORD share) {
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      release_ = std::thread([this, hold] {
        std::this_thread::sleep_for(hold);
        CloseHandle(handle_);
      });
    }
  }
  ~HeldFile() {
    if (release_.joinable()) release_.join();
  }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::thread release_;
};

// What a run says of a file that another program kept open.
std::string HeldText(const std::string& path) {
  return path + " をほかのプログラムが使用しています";
}

class HeldFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Vantor", "Zobrin"}) {
      if (!fs::exists(ProgramPath(program))) GTEST_SKIP() << program << " is not built";
    }
    VantorSettings vantor;
    ASSERT_TRUE(LoadVantorSettings((kExamples / "Vantor.ini").string(), &vantor).ok());
    vantor.message_switch = "1";
    ASSERT_TRUE(SaveVantorSettings((dir_.path() / "Vantor.ini").string(), vantor).ok());
    ASSERT_TRUE(LoadZobrinSettings((kExamples / "Zobrin.ini").string(), &zobrin_).ok());
    zobrin_.message_switch = "1";
    SaveZobrin();
  }
  void SaveZobrin() {
    ASSERT_TRUE(SaveZobrinSettings((dir_.path() / "Zobrin.ini").string(), zobrin_).ok());
  }
  ProgramResult Run(const std::string& program, const std::vector<std::string>& args) {
    return RunProgram(ProgramPath(program).string(), args, dir_.path(), kNoDisplayEnvironment,
                      kTimeout);
  }

  TempDir dir_;
  ZobrinSettings zobrin_;
};

// A standalone output or its older copy (.bak) held while Vantor or Zobrin replaces the
// output.
struct HeldOutputCase {
  const char* program;
  const char* source;  // a copy of the expected point file (Zobrin) or the sample CSV
  const char* output;
  const char* held;  // the output or its older copy
  DWORD share;       // what the holder lets others do
};

const HeldOutputCase kHeldOutputs[] = {
    {"Zobrin", "杭 データ.Xyz", "杭 データ.txt", "杭 データ.txt", 0},
    {"Zobrin", "杭 データ.Xyz", "杭 データ.txt", "杭 データ.txt", FILE_SHARE_READ},
    {"Zobrin", "杭 データ.Xyz", "杭 データ.txt", "杭 データ.txt.bak", FILE_SHARE_READ},
    {"Vantor", "杭 データ.csv", "杭 データ.Xyz", "杭 データ.Xyz", 0},
    {"Vantor", "杭 データ.csv", "杭 データ.Xyz", "杭 データ.Xyz.bak", 0},
};

// Runs the case with the file held for `hold`: the earlier output goes to a copy of a name of
// its own (.2.bak, beside the older .bak, which is never replaced), so a held older copy is
// never waited for. A held output is waited for: for half a second the run succeeds; for ten
// seconds it fails naming the held file, with the output and the older copy as they were.
void RunHeldOutputCase(const HeldOutputCase& c, milliseconds hold,
                       const std::function<ProgramResult(const std::string& program,
                                                         const std::string& source)>& run) {
  SCOPED_TRACE(std::string(c.program) + " " + c.held + " share " + std::to_string(c.share) +
               " for " + std::to_string(hold.count()) + " ms");
  const bool zobrin = std::string(c.program) == "Zobrin";
  const fs::path source_bytes = zobrin ? kExpected / "sample.Xyz" : kExamples / "sample.csv";
  TempDir folder;
  const fs::path source = folder.path() / Utf8Path(c.source);
  const fs::path output = folder.path() / Utf8Path(c.output);
  const fs::path older_copy = folder.path() / Utf8Path(std::string(c.output) + ".bak");
  const fs::path new_copy = folder.path() / Utf8Path(std::string(c.output) + ".2.bak");
  fs::copy_file(source_bytes, source);
  WriteBytes(output, "earlier output\r\n");
  WriteBytes(older_copy, "older copy\r\n");
  std::vector<std::string> before = ListFolder(folder.path());

  ProgramResult result;
  {
    HeldFile held(folder.path() / Utf8Path(c.held), hold, c.share);
    ASSERT_TRUE(held.held());
    result = run(c.program, Utf8(source));
  }
  ASSERT_FALSE(result.timed_out);
  const bool copy_held = std::string_view(c.held).ends_with(".bak");
  if (copy_held || hold < milliseconds(1000)) {
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(ReadBytes(output),
              ReadBytes(zobrin ? kExpected / "sample.txt" : kExpected / "sample.Xyz"));
    EXPECT_EQ(ReadBytes(new_copy), "earlier output\r\n");
    before.push_back(std::string(c.output) + ".2.bak");
    std::sort(before.begin(), before.end());
  } else {
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.err.find(HeldText(Utf8(folder.path() / Utf8Path(c.held)))), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadBytes(output), "earlier output\r\n");
  }
  EXPECT_EQ(ReadBytes(older_copy), "older copy\r\n");
  EXPECT_EQ(ReadBytes(source), ReadBytes(source_bytes));
  EXPECT_EQ(ListFolder(folder.path()), before);
}

TEST_F(HeldFilesTest, AnOutputHeldForHalfASecondIsWaitedFor) {
  for (const HeldOutputCase& c : kHeldOutputs) {
    RunHeldOutputCase(c, milliseconds(500),
                      [this](auto& program, auto& source) { return Run(program, {source}); });
  }
}

TEST_F(HeldFilesTest, AnOutputHeldForTenSecondsFailsAndChangesNothing) {
  for (const HeldOutputCase& c : kHeldOutputs) {
    RunHeldOutputCase(c, milliseconds(10000),
                      [this](auto& program, auto& source) { return Run(program, {source}); });
  }
}

// Link mode: P_UtilW's import file held while Zobrin converts it in place. Held for half a
// second the conversion completes; held for ten it fails and the import file is as it was,
// with no SU_temp.txt left in the JW-CAD folder.
TEST_F(HeldFilesTest, TheLinkFileHeldIsConvertedOnceFreeOrLeftAsItWas) {
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    for (const milliseconds hold : {milliseconds(500), milliseconds(10000)}) {
      SCOPED_TRACE("share " + std::to_string(share) + " for " + std::to_string(hold.count()) +
                   " ms");
      const fs::path p_util_w = dir_.path() / "P_UtilW";
      const fs::path jw_cad = dir_.path() / "JWW";
      fs::remove_all(p_util_w);
      fs::remove_all(jw_cad);
      fs::create_directories(p_util_w);
      fs::create_directories(jw_cad);
      const fs::path link_file = p_util_w / "IN.TXT";
      fs::copy_file(kExpected / "sample.Xyz", link_file);
      zobrin_.pfox_mode = 3;
      zobrin_.jw_cad_path = Utf8(jw_cad);
      zobrin_.p_util_w_path = Utf8(p_util_w);
      zobrin_.link_file_path = Utf8(link_file);
      SaveZobrin();

      ProgramResult result;
      {
        HeldFile held(link_file, hold, share);
        ASSERT_TRUE(held.held());
        result = Run("Zobrin", {});
      }
      ASSERT_FALSE(result.timed_out);
      if (hold.count() < 1000) {
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(ReadBytes(link_file), ReadBytes(kExpected / "sample.txt"));
      } else {
        EXPECT_EQ(result.exit_code, 1) << result.err;
        EXPECT_NE(result.err.find(HeldText(Utf8(link_file))), std::string::npos) << result.err;
        EXPECT_EQ(ReadBytes(link_file), ReadBytes(kExpected / "sample.Xyz"));
      }
      EXPECT_EQ(ListFolder(p_util_w), std::vector<std::string>{"IN.TXT"});
      EXPECT_TRUE(ListFolder(jw_cad).empty());
    }
  }
}

// A read-only output (its attribute) is not waited for: the run fails at once, saying so.
TEST_F(HeldFilesTest, AReadOnlyOutputFailsAtOnceWithItsOwnReason) {
  const fs::path source = dir_.path() / "a.Xyz";
  const fs::path output = dir_.path() / "a.txt";
  fs::copy_file(kExpected / "sample.Xyz", source);
  WriteBytes(output, "earlier output\r\n");
  ASSERT_TRUE(SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));
  // How long a run takes here that waits for nothing: the same conversion to a new output.
  fs::create_directories(dir_.path() / "free");
  fs::copy_file(source, dir_.path() / "free" / "a.Xyz");
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run("Zobrin", {Utf8(dir_.path() / "free" / "a.Xyz")}).exit_code, 0);
  const auto free_run = std::chrono::steady_clock::now() - start;

  const std::vector<std::string> before = ListFolder(dir_.path());
  start = std::chrono::steady_clock::now();
  const ProgramResult result = Run("Zobrin", {Utf8(source)});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find(Utf8(output) + ": 書き込めません: 読み取り専用のファイルです"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("ほかのプログラム"), std::string::npos) << result.err;
  // It does not wait the two seconds a held file is waited for.
  EXPECT_LT(took, free_run + std::chrono::milliseconds(1500)) << result.err;
  EXPECT_EQ(ReadBytes(output), "earlier output\r\n");
  EXPECT_EQ(ListFolder(dir_.path()), before);
  SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A folder whose path is longer than 260 characters (MAX_PATH): Vantor and then Zobrin
// convert there, each keeping the earlier output as .bak on a second run.
TEST_F(HeldFilesTest, AConversionInAFolderWithAPathOver260CharactersWorks) {
  fs::path folder = dir_.path();
  for (int i = 0; Utf8(folder).size() <= 300; ++i) {
    folder /= Utf8Path("測量データの長いフォルダー名_" + std::to_string(i) +
                       "_abcdefghijklmnopqrstuvwxyz");
  }
  std::error_code error;
  fs::create_directories(folder, error);
  ASSERT_FALSE(error) << error.message();
  const std::string base = Utf8(folder);
  ASSERT_GT(base.size(), 260u);
  fs::copy_file(kExamples / "sample.csv", folder / Utf8Path("現場 1.csv"));

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ProgramResult result = Run("Vantor", {base + "\\現場 1.csv"});
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(ReadBytes(folder / Utf8Path("現場 1.Xyz")), ReadBytes(kExpected / "sample.Xyz"));
    result = Run("Zobrin", {base + "\\現場 1.Xyz"});
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(ReadBytes(folder / Utf8Path("現場 1.txt")), ReadBytes(kExpected / "sample.txt"));
    // A changed source: the second run keeps the earlier output.
    WriteBytes(folder / Utf8Path("現場 1.txt"), "edited\r\n");
  }
  EXPECT_EQ(ReadBytes(folder / Utf8Path("現場 1.txt.bak")), "edited\r\n");
  fs::remove_all(folder, error);
}

}  // namespace
}  // namespace survey::testing

#endif  // _WIN32
