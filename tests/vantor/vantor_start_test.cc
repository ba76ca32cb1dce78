// Tests of Vantor's start-up in process: settings failures, the launcher hook and the
// reason line.
#include "vantor/vantor_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_output.h"
#include "support/test_files.h"
#include "vantor/vantor_run.h"
#include "vantor_test_support.h"

namespace survey::testing {
namespace {

// Runs StartVantor in process with a temporary working folder, a recording sink and a string error
// output, so each test can check the exit code, what was shown, what went to standard error and
// which files exist. Start puts the program name in front of the arguments and passes an optional
// launcher. cwd_ makes the relative "Vantor.ini" resolve inside dir_. Without a readable settings
// file the start ends with 2 before any launcher runs; with no input the launcher decides the
// code, and a failed conversion writes a single line.
class VantorStartTest : public ::testing::Test {
 protected:
  int Start(const std::vector<const char*>& args, const VantorLauncher& launcher = nullptr) {
    std::vector<const char*> argv = {"Vantor"};
    argv.insert(argv.end(), args.begin(), args.end());
    return StartVantor(static_cast<int>(argv.size()), argv.data(), &sink_, err_, launcher);
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  RecordingSink sink_;
  StringOutput err_;
};

TEST_F(VantorStartTest, AnUnloadableVantorIniIsShownAndWritten) {
  bool launched = false;
  EXPECT_EQ(Start({},
                  [&](VantorSettings*, const std::string&, int* code) {
                    launched = true;
                    *code = 0;
                    return Status::Ok();
                  }),
            2);
  EXPECT_FALSE(launched);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].text, "Vantor.ini を読み込めません。");
  EXPECT_NE(sink_.shown[0].detail.find("Vantor.ini"), std::string::npos);
  EXPECT_EQ(err_.str(), "Vantor: " + sink_.shown[0].detail + "\n");
  // A failed load creates nothing, not even a new Vantor.ini.
  EXPECT_TRUE(ListFolder(dir_.path()).empty());
}

TEST_F(VantorStartTest, WithoutAnInputTheLauncherGetsTheLoadedSettings) {
  VantorSettings saved = QuietSettings();
  saved.naming_mode = "2";
  ASSERT_TRUE(SaveVantorSettings("Vantor.ini", saved).ok());
  VantorSettings seen;
  // A blank argument counts as no input, so the launcher receives the loaded settings and its code
  // 7 becomes the exit code.
  EXPECT_EQ(Start({" "},
                  [&](VantorSettings* settings, const std::string&, int* code) {
                    seen = *settings;
                    *code = 7;
                    return Status::Ok();
                  }),
            7);
  EXPECT_EQ(seen, saved);
  EXPECT_EQ(err_.str(), "");
  // Without a launcher there is nothing to show, so the start ends with 2 and prints the usage
  // line.
  EXPECT_EQ(Start({}), 2);
  EXPECT_EQ(err_.str(),
            "Vantor: 変換するファイルが指定されていません。Vantor <ファイル.csv | ファイル.Xyz | ファイル.sim> "
            "の形で起動してください\n");
}

TEST_F(VantorStartTest, ALauncherThatCannotBeShownEndsWithTwoAndSaysWhy) {
  ASSERT_TRUE(SaveVantorSettings("Vantor.ini", QuietSettings()).ok());
  // The launcher's failure reason is added to the usage line, and nothing goes to the sink.
  EXPECT_EQ(Start({}, [](VantorSettings*, const std::string&,
                         int*) { return Status::Error("no display is reachable"); }),
            2);
  EXPECT_EQ(err_.str(),
            "Vantor: 変換するファイルが指定されていません。Vantor <ファイル.csv | ファイル.Xyz | ファイル.sim> "
            "の形で起動してください。起動画面を表示できません: no display is reachable\n");
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(ListFolder(dir_.path()), std::vector<std::string>{"Vantor.ini"});
}

TEST_F(VantorStartTest, AQuotedPathIsConvertedAndAFailureWritesOneLine) {
  ASSERT_TRUE(SaveVantorSettings("Vantor.ini", QuietSettings()).ok());
  WriteBytes(dir_.path() / "a b.csv", "P,1,2,3,0100,r\r\n");
  // The quoted path arrives split across two arguments and is joined back with a space into "a
  // b.csv". A missing input then ends with 1.
  EXPECT_EQ(Start({"\"a", "b.csv\""}), 0);
  EXPECT_EQ(ReadBytes(dir_.path() / "a b.Xyz").size(), 118u);
  EXPECT_EQ(Start({"missing.csv"}), 1);
  EXPECT_EQ(err_.str().rfind("Vantor: missing.csv", 0), 0u) << err_.str();
  EXPECT_EQ(err_.str().find('\n'), err_.str().size() - 1);
  EXPECT_TRUE(sink_.shown.empty());
}

}  // namespace
}  // namespace survey::testing
