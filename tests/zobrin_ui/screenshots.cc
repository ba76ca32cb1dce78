// Takes pictures of the settings dialog, the layer dialog and the folder chooser for
// the documentation: zobrin_ui_screenshots <output folder>. Run it on a real display
// or under Xvfb (QT_QPA_PLATFORM=xcb); with a window manager running, the pictures
// include the windows' frames and captions.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/messages.h"
#include "support/test_files.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/ui/settings_windows.h"
#include "zobrin_ui/settings_fixture_support.h"

namespace survey {
namespace {

class SilentSink : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(25);
  }
}

// Saves the window with its frame where the window system draws one.
bool Save(QWidget* window, const QString& path) {
  window->show();
  window->raise();
  window->activateWindow();
  Settle();
  QPixmap picture;
  const QRect frame = window->frameGeometry();
  QScreen* screen = window->screen();
  if (screen != nullptr && frame != window->geometry()) {
    picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  }
  if (picture.isNull()) picture = window->grab();
  const bool saved = picture.save(path, "PNG");
  std::fprintf(stderr, "%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(path),
               picture.width(), picture.height());
  window->hide();
  return saved;
}

int Main(const QString& out) {
  testing::SettingsFixture fixture;
  // A few folders for the folder chooser to show.
  for (const char* name : {"JWW", "P_UtilW", "現場データ", "測量成果"}) {
    std::filesystem::create_directories(std::filesystem::path(fixture.top()) /
                                        std::filesystem::u8path(name));
  }
  QDir().mkpath(out);
  SilentSink sink;
  SettingsEditor editor(&sink, std::string(kKestranoDisplayName), fixture.ini_path());
  ZobrinSettingsWindows windows(&editor, &sink);
  if (!windows.ShowSettingsDialog().ok()) return 1;
  bool ok = Save(windows.settings_dialog(), out + QStringLiteral("/settings-dialog.png"));

  windows.settings_dialog()->findChild<QPushButton*>(QStringLiteral("cmdLayerSet"))->click();
  if (windows.layer_dialog() == nullptr) return 1;
  ok &= Save(windows.layer_dialog(), out + QStringLiteral("/layer-dialog.png"));

  windows.settings_dialog()->findChild<QPushButton*>(QStringLiteral("cmdPathFolderCf_0"))->click();
  if (windows.folder_chooser() == nullptr) return 1;
  // Down to the fixture's folder, its subfolders shown, one of them highlighted.
  FolderList* folders = windows.folder_chooser_binding()->folder_list();
  folders->OpenFolder(folders->root(),
                      QDir::toNativeSeparators(QString::fromStdString(fixture.top())));
  if (QTreeWidgetItem* current = folders->currentItem(); current && current->childCount() > 2) {
    folders->setCurrentItem(current->child(2));
  }
  ok &= Save(windows.folder_chooser(), out + QStringLiteral("/folder-chooser.png"));
  windows.CloseAll();
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace survey

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zobrin_ui_screenshots <output folder>\n");
    return 2;
  }
  return survey::Main(QString::fromLocal8Bit(argv[1]));
}
