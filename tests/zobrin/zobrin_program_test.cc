// Tests of the Zobrin and SetZobrin programs as a user starts them: exit codes, the
// standard error line, files written or left alone, and no need for a display.
#include <gtest/gtest.h>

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

TEST_F(ZobrinProgramTest, WithoutAnInputSaysWhatItExpects) {
  WriteSettings(Settings(1, "0"));
  ProgramResult result = Run({});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "Zobrin: a point file path is expected\n");
  result = Run({"  "});
  EXPECT_EQ(result.exit_code, 2);

  ZobrinSettings link = Settings(3, "0");
  link.link_file_path = "";
  WriteSettings(link);
  result = Run({"ignored.Xyz"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Zobrin: a point file path is expected (LinkFilePath in Zobrin.ini is empty)\n");
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Zobrin.ini"});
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

TEST_F(ZobrinProgramTest, SetZobrinStartsAsZobrinForNow) {
  if (!fs::exists(Program("SetZobrin"))) GTEST_SKIP() << "SetZobrin is not built";
  WriteSettings(Settings(1, "1"));
  WriteBytes(dir_.File("a.Xyz"), CrLfLines(rows_));
  const ProgramResult result = Run({"a.Xyz"}, kNoDisplay, "SetZobrin");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadBytes(dir_.File("a.txt")), converted_);
}

}  // namespace
}  // namespace survey
