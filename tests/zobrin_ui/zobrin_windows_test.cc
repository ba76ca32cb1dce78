// What only the Qt front end has of Zobrin's windows: the preview beside the file chooser
// paints its area. What the windows do is tested for both front ends in
// zobrin_windows_shared_test.cc.
#include "zobrin/ui/zobrin_windows.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "common/text_output.h"
#include "common/ui/file_lists.h"
#include "common/ui/preview_area.h"
#include "common_ui/ui_test_support.h"
#include "support/test_files.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

using testing::Child;
using testing::Click;
using testing::RecordingSink;
using testing::SettingsFixture;

// Copies the example file in, opens the chooser through the launcher's cmdLoadFile button, and
// checks that the preview paints both while empty and after site.Xyz is highlighted.
TEST(ZobrinWindowsTest, ThePreviewPaintsTheHighlightedFile) {
  SettingsFixture fixture;
  // The chooser below starts at the data folder, so it lists the sample under the name site.Xyz.
  testing::WriteBytes(
      fixture.dir().path() / "data" / "site.Xyz",
      testing::ReadBytes(std::filesystem::path(SURVEY_EXAMPLES_DIR) / "sample.Xyz"));
  RecordingSink sink;
  StringOutput err;
  SettingsEditor editor(&sink, "", fixture.ini_path(), &err);
  // The editor's settings are overwritten with the fixture's before any window is built from the
  // editor.
  editor.mutable_settings() = fixture.settings();
  ZobrinSettingsWindows settings_windows(&editor, &sink);
  auto windows =
      std::make_unique<ZobrinWindows>(&editor, &settings_windows, fixture.ini_path(), &sink, err);
  // The start folder is set before the launcher opens, so the chooser that cmdLoadFile opens
  // starts in data.
  windows->flow().set_start_folder(QString::fromStdString(fixture.dir().File("data")));
  windows->ShowLauncher();
  Click(Child<QPushButton>(windows->flow().launcher(), QStringLiteral("cmdLoadFile")));
  QWidget* chooser = windows->flow().chooser();
  PreviewArea* preview = windows->flow().preview_area();
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(preview, nullptr);
  // Before any file is highlighted, the empty preview already yields a non-null grab.
  EXPECT_FALSE(preview->grab().isNull());
  testing::ClickItem(Child<FileList>(chooser, QStringLiteral("filFileList")),
                     QStringLiteral("site.Xyz"));
  // Highlighting the file must fill the layout with points, or the second grab would only repeat
  // the empty case.
  ASSERT_FALSE(preview->Layout().points.empty());
  EXPECT_FALSE(preview->grab().isNull());
  // The windows are destroyed before DeleteClosedWindows runs, so the widgets they closed are
  // deleted within the test.
  windows.reset();
  testing::DeleteClosedWindows();
}

}  // namespace
}  // namespace survey
