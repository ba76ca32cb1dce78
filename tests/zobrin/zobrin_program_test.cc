// Tests of the Zobrin and SetZobrin programs as a user starts them: exit codes, the
// standard error line, files written or left alone, and no need for a display.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "support/run_program.h"
#include "support/test_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::CrLfLines;
using ::survey::testing::ListFolder;
using ::survey::testing::ProgramResult;
using ::survey::testing::ReadBytes;
using ::survey::testing::RunProgram;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

// No window system at all: the programs must not need one.
const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// Full path of a built program (an absolute path is used as it stands by RunProgram).
std::string Program(const std::string& name) { return (fs::path(SURVEY_BIN_DIR) / name).string(); }

std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp932(utf8, &out).ok());
  return out;
}

std::string PointLine(const std::string& name, const std::string& code) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto right = [](const std::string& text) { return std::string(20 - text.size(), ' ') + text; };
  return pad(name, 16) + right("-12.5") + right("30.25") + right("1") + pad(code, 20) +
         pad(Cp932("備考"), 20);
}

class ZobrinProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Program("Zobrin"))) GTEST_SKIP() << "Zobrin is not built";
    rows_ = {PointLine(Cp932("点1"), "0100"), PointLine(Cp932("杭1"), "3101"),
             PointLine(Cp932("杭2"), "3101"), PointLine("P4", "0500")};
    converted_ = CrLfLines({rows_[0], "SOL 5", rows_[1], rows_[2], "EOL", rows_[3]});
  }

  ZobrinSettings Settings(int16_t mode, const std::string& message_switch) {
    ZobrinSettings s;
    s.jw_cad_path = dir_.path().string();
    s.p_util_w_path = "C:\\P_UtilW";
    s.message_switch = message_switch;
    s.pfox_mode = mode;
    s.layer_group_no = "0";
    s.line_type_layers[31] = "5";
    s.link_file_path = dir_.File("IN.TXT");
    return s;
  }

  void WriteSettings(const ZobrinSettings& s) {
    ASSERT_TRUE(SaveZobrinSettings(dir_.File("Zobrin.ini"), s).ok());
  }

  ProgramResult Run(const std::vector<std::string>& args,
                    const std::vector<std::string>& env = kNoDisplay,
                    const std::string& program = "Zobrin") {
    return RunProgram(Program(program), args, dir_.path(), env);
  }

  TempDir dir_;
  std::vector<std::string> rows_;
  std::string converted_;
};

TEST_F(ZobrinProgramTest, ConvertsWithoutADisplay) {
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("my points.Xyz"), CrLfLines(rows_));
  // The arguments together are one path; surrounding quotes are removed.
  const ProgramResult result = Run({"\"" + dir_.File("my"), "points.Xyz\""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("my points.txt")), converted_);
  EXPECT_EQ(ListFolder(dir_.path()),
            (std::vector<std::string>{"Zobrin.ini", "my points.Xyz", "my points.txt"}));
}

TEST_F(ZobrinProgramTest, AnEarlierOutputIsKeptAsBakButALinkFileIsReplaced) {
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  WriteBytes(dir_.File("a.txt"), "earlier text\r\n");
  const ProgramResult result = Run({"a.Xyz"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "Zobrin: 以前の a.txt は a.txt.bak に残しました。\n");
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), converted_);
  EXPECT_EQ(ReadBytes(dir_.File("a.txt.bak")), "earlier text\r\n");

  // Link mode converts the link file in place: that is its job, so no copy is kept.
  WriteSettings(Settings(3, "1"));
  WriteBytes(dir_.File("IN.TXT"), CrLfLines(rows_));
  const ProgramResult link = Run({});
  EXPECT_EQ(link.exit_code, 0) << link.err;
  EXPECT_EQ(link.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), converted_);
  EXPECT_EQ(ListFolder(dir_.path()),
            (std::vector<std::string>{"IN.TXT", "Zobrin.ini", "a.Xyz", "a.txt", "a.txt.bak"}));
}

TEST_F(ZobrinProgramTest, MessagesOnNeverWaitWhereNoOneCanSeeThem) {
  WriteSettings(Settings(0, "0"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  for (const auto& env :
       {std::vector<std::string>{}, kNoDisplay,
        std::vector<std::string>{"QT_QPA_PLATFORM=minimal", "DISPLAY"},
        // A display that cannot be reached.
        std::vector<std::string>{"QT_QPA_PLATFORM", "DISPLAY=:65001", "WAYLAND_DISPLAY"}}) {
    const ProgramResult result = Run({"a.Xyz"}, env);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), CrLfLines(rows_));
  }
}

TEST_F(ZobrinProgramTest, AFailedRunExitsWithOneAndOneLineAndWritesNothing) {
  WriteSettings(Settings(1, "0"));
  std::vector<std::string> bad = rows_;
  bad[2] = PointLine("P", "XY01");
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(bad));
  const ProgramResult result = Run({dir_.File("a.Xyz")}, {});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Zobrin: " + dir_.File("a.Xyz") +
                            ": line 3: the code \"XY01\" does not begin with a line-type number\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));

  const ProgramResult missing = Run({"nothing.Xyz"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "Zobrin: nothing.Xyz: cannot open: No such file or directory\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));
}

TEST_F(ZobrinProgramTest, WithoutUsableSettingsExitsWithTwoAndCreatesNothing) {
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  ProgramResult result = Run({"a.Xyz"}, {});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: Zobrin.ini: cannot open: No such file or directory\n");
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"a.Xyz"});

  const std::string short_file = CrLfLines({"****", "Kestrano"});
  WriteBytes(dir_.File("Zobrin.ini"), short_file);
  result = Run({"a.Xyz"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: Zobrin.ini: the file ends after line 2; it must have 114 lines\n");
  EXPECT_EQ(ReadBytes(dir_.File("Zobrin.ini")), short_file);
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));
}

// Without an input Zobrin shows its launcher; where no display is reachable it says
// what it expects and why no launcher came, and ends.
TEST_F(ZobrinProgramTest, WithoutAnInputOrADisplaySaysWhatItExpects) {
  WriteSettings(Settings(1, "0"));
  ProgramResult result = Run({});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Zobrin: a point file path is expected; the launcher cannot be shown: no display is "
            "reachable\n");
  result = Run({"  "});
  EXPECT_EQ(result.exit_code, 2);

  ZobrinSettings link = Settings(3, "0");
  link.link_file_path = "";
  WriteSettings(link);
  result = Run({"ignored.Xyz"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Zobrin: a point file path is expected (LinkFilePath in Zobrin.ini is empty); the "
            "launcher cannot be shown: no display is reachable\n");
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
}

// A display that is named but cannot be reached: the launcher is not waited for.
TEST_F(ZobrinProgramTest, WithADisplayThatCannotBeReachedTheLauncherIsNotWaitedFor) {
  WriteSettings(Settings(1, "0"));
  for (const char* program : {"Zobrin", "SetZobrin"}) {
    SCOPED_TRACE(program);
    const ProgramResult result = RunProgram(
        Program(program), {}, dir_.path(), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"},
        std::chrono::seconds(60));
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.err.find("cannot be shown: no display can be opened"), std::string::npos)
        << result.err;
    EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
  }
}

// A conversion with messages off loads neither the window module nor Qt; a message
// that may be seen (a display is named) loads both, which shows the check works.
TEST_F(ZobrinProgramTest, AConversionLoadsNoWindowLibraries) {
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  struct Case {
    ZobrinSettings settings;
    std::vector<std::string> env;
    bool loads_windows;
  };
  const std::vector<Case> cases = {
      {Settings(1, "1"), kNoDisplay, false},
      {Settings(1, "1"), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"}, false},
      {Settings(1, "0"), kNoDisplay, false},
      {Settings(1, "0"), {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=:65001"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.message_switch + " " + c.env.back());
    WriteSettings(c.settings);
    std::string loaded;
    const ProgramResult result = testing::RunProgramTracingLibraries(Program("Zobrin"), {"a.Xyz"},
                                                                     dir_.path(), c.env, &loaded);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir_.File("a.txt")), converted_);
    if (loaded.find("libc.so") == std::string::npos) {
      GTEST_SKIP() << "the dynamic loader does not report what it loads here";
    }
    EXPECT_EQ(loaded.find("zobrin_windows") != std::string::npos, c.loads_windows);
    EXPECT_EQ(loaded.find("libQt6") != std::string::npos, c.loads_windows);
  }
}

TEST_F(ZobrinProgramTest, LinkModeConvertsTheLinkFileInPlace) {
  TempDir jw;
  ZobrinSettings s = Settings(3, "0");
  s.jw_cad_path = jw.path().string();
  WriteSettings(s);
  WriteBytes(dir_.File("IN.TXT"), CrLfLines(rows_));
  const ProgramResult result = Run({"ignored.Xyz"}, {});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), converted_);
  EXPECT_TRUE(ListFolder(jw.path()).empty());
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"IN.TXT", "Zobrin.ini"}));

  // A failed link run leaves the link file as it was; no message is waited for.
  const std::string bad = CrLfLines({rows_[0], PointLine("P", "")});
  WriteBytes(dir_.File("IN.TXT"), bad);
  const ProgramResult failed = Run({});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(ReadBytes(dir_.File("IN.TXT")), bad);
  EXPECT_TRUE(ListFolder(jw.path()).empty());
}

// SetZobrin starts on its settings dialog whatever its command line holds: without a
// display it converts nothing and says why.
TEST_F(ZobrinProgramTest, SetZobrinShowsItsSettingsDialogOrSaysWhyNot) {
  if (!fs::exists(Program("SetZobrin"))) GTEST_SKIP() << "SetZobrin is not built";
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  ProgramResult result = Run({"a.Xyz"}, kNoDisplay, "SetZobrin");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: the settings dialog cannot be shown: no display is reachable\n");
  EXPECT_EQ(ListFolder(dir_.path()), (std::vector<std::string>{"Zobrin.ini", "a.Xyz"}));

  fs::remove(dir_.path() / "Zobrin.ini");
  result = Run({}, kNoDisplay, "SetZobrin");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: Zobrin.ini: cannot open: No such file or directory\n");
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"a.Xyz"});
}

}  // namespace
}  // namespace survey
