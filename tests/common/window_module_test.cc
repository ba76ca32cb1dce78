// Tests of the deferred window module: nothing is loaded without a display, and a
// module that cannot be loaded is reported once.
#include "common/window_module.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_output.h"

namespace survey {
namespace {

TEST(DeferredMessageSinkTest, LoadsNothingWhereNoDisplayIsReachable) {
  if (MessageBoxPlatform()) GTEST_SKIP() << "a display is reachable here";
  StringOutput err;
  DeferredMessageSink sink("no_such_module", "Kestrano", "Zobrin", err);
  sink.ShowMessage("変換成功！！", "");
  EXPECT_EQ(err.str(), "");
}

TEST(DeferredMessageSinkTest, AModuleThatCannotBeLoadedIsReportedOnce) {
  StringOutput err;
  DeferredMessageSink sink("no_such_module", "Kestrano", "Zobrin", err, kShowWithoutDisplay);
  sink.ShowMessage("変換成功！！", "");
  sink.ShowMessage("変換できません！！", "reason");
  const std::string text = err.str();
  EXPECT_EQ(text.rfind("Zobrin: 画面の部品 no_such_module.", 0), 0u) << text;
  EXPECT_NE(text.find("を読み込めません（探した場所: "), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

}  // namespace
}  // namespace survey
