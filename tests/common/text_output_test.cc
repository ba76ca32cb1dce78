// Tests of the programs' standard error: the bytes given are the bytes the process writes,
// each write reaches the file at once, and Windows keeps the C library's CR LF line ends.
#include "common/text_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "support/test_files.h"

namespace survey {
namespace {

// Each platform's descriptor calls; Dup2 gives 0 on success on both.
#ifdef _WIN32
int Dup(int fd) { return _dup(fd); }
int Dup2(int from, int to) { return _dup2(from, to) == 0 ? 0 : -1; }
int Close(int fd) { return _close(fd); }
// Text mode, as the standard error a Windows program is started with.
int OpenForWriting(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE);
}
// The C library writes each "\n" of standard error as CR LF on Windows.
constexpr std::string_view kLineEnd = "\r\n";
#else
int Dup(int fd) { return dup(fd); }
int Dup2(int from, int to) { return dup2(from, to) == to ? 0 : -1; }
int Close(int fd) { return close(fd); }
int OpenForWriting(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}
constexpr std::string_view kLineEnd = "\n";
#endif

// The process's standard error sent into a file for the length of a test, with the C
// library holding back what is written to it (fully buffered) until it is flushed: what
// the file holds is what a write has handed on.
class StandardErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stderr);
    saved_ = Dup(fileno(stderr));
    ASSERT_GE(saved_, 0);
    const int file = OpenForWriting(dir_.path() / "stderr.txt");
    ASSERT_GE(file, 0);
    ASSERT_EQ(Dup2(file, fileno(stderr)), 0);
    Close(file);
    ASSERT_EQ(std::setvbuf(stderr, buffer_, _IOFBF, sizeof buffer_), 0);
  }

  void TearDown() override {
    if (saved_ < 0) return;
    std::fflush(stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    Dup2(saved_, fileno(stderr));
    Close(saved_);
  }

  // What has reached the file so far.
  std::string Written() const { return testing::ReadBytes(dir_.path() / "stderr.txt"); }

  testing::TempDir dir_;
  int saved_ = -1;
  char buffer_[4096];
};

TEST_F(StandardErrorTest, EachWriteReachesStandardErrorAtOnceAndWhole) {
  const std::string line_end(kLineEnd);
  // A view into a longer text, ending before its NUL: only the view is written.
  const std::string longer = "Vantor: 途中まで\nの続き";
  struct Case {
    std::string_view text;
    std::string expected;  // what the file holds once the text has been written
  };
  const Case cases[] = {
      {"Zobrin: 変換できません\n", "Zobrin: 変換できません" + line_end},
      {"", "Zobrin: 変換できません" + line_end},
      {std::string_view(longer).substr(0, longer.find('\n') + 1),
       "Zobrin: 変換できません" + line_end + "Vantor: 途中まで" + line_end},
      // Bytes pass as they are, a NUL and a line that is not yet ended included.
      {std::string_view("a\0b", 3), "Zobrin: 変換できません" + line_end + "Vantor: 途中まで" +
                                        line_end + std::string("a\0b", 3)},
      {"\n", "Zobrin: 変換できません" + line_end + "Vantor: 途中まで" + line_end +
                 std::string("a\0b", 3) + line_end},
  };
  StandardErrorOutput out;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    out.Write(c.text);
    EXPECT_EQ(Written(), c.expected);
  }
}

TEST_F(StandardErrorTest, TheSharedStandardErrorWritesThere) {
  StandardError().Write("SetZobrin: 設定ファイルがありません\n");
  EXPECT_EQ(Written(), "SetZobrin: 設定ファイルがありません" + std::string(kLineEnd));
}

}  // namespace
}  // namespace survey
