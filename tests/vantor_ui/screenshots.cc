// Takes pictures of the launcher windows, the file choosers and Vantor's settings
// dialog for the documentation: ui_screenshots <output folder>. Run it on a real
// display or under Xvfb (QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "common/ui/file_select_window.h"
#include "common/ui/launcher_flow.h"
#include "vantor/ui/vantor_windows.h"

namespace survey {
namespace {

class SilentSink : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

// A folder of field data for the choosers to show.
QString MakeSampleFolder(const QString& top) {
  const QString folder = top + QStringLiteral("/現場データ");
  QDir().mkpath(folder + QStringLiteral("/2024年度"));
  QDir().mkpath(folder + QStringLiteral("/整理済み"));
  for (const char* name :
       {"測点一覧.Xyz", "A工区.XYZ", "b工区.xyz", "観測.csv", "メモ.txt", "GM.DAT"}) {
    QFile file(folder + QLatin1Char('/') + QString::fromUtf8(name));
    file.open(QIODevice::WriteOnly);
  }
  return folder;
}

bool Save(QWidget* window, const QString& path) {
  window->show();
  window->raise();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const bool saved = window->grab().save(path, "PNG");
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

// Opens the chooser of `flow` in `folder`, highlights the first file and saves it.
bool ShootChooser(LauncherFlow* flow, const QString& folder, const QString& path) {
  flow->set_start_folder(folder);
  flow->ShowChooser();
  FileList* files = flow->chooser()->file_list();
  if (files->count() > 0) files->setCurrentRow(0);
  return Save(flow->chooser(), path);
}

int Main(const QString& out) {
  QTemporaryDir temp;
  if (!temp.isValid()) return 1;
  const QString folder = MakeSampleFolder(temp.path());
  QDir().mkpath(out);
  SilentSink sink;
  bool ok = true;

  LauncherFlow zobrin(ZobrinLauncherConfig(), LauncherCallbacks{}, &sink);
  zobrin.ShowLauncher();
  ok &= Save(zobrin.launcher(), out + QStringLiteral("/launcher-zobrin.png"));
  ok &= ShootChooser(&zobrin, folder, out + QStringLiteral("/chooser-zobrin.png"));
  zobrin.Finish(0);

  VantorSettings settings;
  settings.message_switch = "0";
  settings.delete_switch = "1";
  settings.naming_mode = "2";
  settings.source_columns = {"1", "3", "2", "4", "5", "6"};
  settings.csv_extension = ".csv";
  VantorWindows vantor(&settings, (temp.path() + QStringLiteral("/Vantor.ini")).toStdString(),
                       &sink, [](const std::string&) { return 0; });
  vantor.ShowLauncher();
  ok &= Save(vantor.flow().launcher(), out + QStringLiteral("/launcher-vantor.png"));
  ok &= ShootChooser(&vantor.flow(), folder, out + QStringLiteral("/chooser-vantor.png"));
  vantor.ShowSettingsDialog();
  ok &= Save(vantor.settings_dialog(), out + QStringLiteral("/settings-vantor.png"));
  vantor.flow().Finish(0);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace survey

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: ui_screenshots <output folder>\n", stderr);
    return 2;
  }
  return survey::Main(QString::fromLocal8Bit(argv[1]));
}
