// Takes pictures of the launcher windows, the file choosers with their previews and
// Vantor's settings dialog for the documentation: ui_screenshots <output folder>. Run it
// on a real display or under Xvfb (QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/ui/file_chooser_qt.h"
#include "common/ui/launcher_flow.h"
#include "vantor/ui/vantor_windows.h"
#include "zobrin/forms/zobrin_launcher_forms.h"
#include "zobrin/forms/zobrin_preview.h"

namespace survey {
namespace {

class SilentSink : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

// One surveyed point of the sample site: name (UTF-8), X, Y and code.
struct SitePoint {
  const char* name;
  double x;
  double y;
  const char* code;
};

// A small site in plane coordinates: control points, a lot boundary, a road edge and a
// building outline, in the order a field book holds them.
std::vector<SitePoint> SitePoints() {
  constexpr double kX = -35420.0;
  constexpr double kY = -8120.0;
  std::vector<SitePoint> points = {
      {"T1", kX + 2, kY - 4, "0100"},          {"T2", kX + 58, kY + 3, "0100"},
      {"境界1", kX + 8, kY + 6, "3101"},       {"境界2", kX + 36, kY + 4, "3101"},
      {"境界3", kX + 41, kY + 31, "3101"},     {"境界4", kX + 30, kY + 52, "3101"},
      {"境界5", kX + 10, kY + 47, "3101"},     {"境界6", kX + 8, kY + 6, "3101"},
      {"道路1", kX - 2, kY + 2, "3201"},       {"道路2", kX - 1, kY + 20, "3201"},
      {"道路3", kX + 1, kY + 38, "3201"},      {"道路4", kX + 5, kY + 58, "3201"},
      {"建物1", kX + 16, kY + 15, "4001"},     {"建物2", kX + 27, kY + 14, "4001"},
      {"建物3", kX + 28, kY + 29, "4001"},     {"建物4", kX + 17, kY + 30, "4001"},
      {"建物5", kX + 16, kY + 15, "4001"},     {"T3", kX + 50, kY + 60, "0100"},
      {"マンホール", kX + 3, kY + 28, "0500"},
  };
  return points;
}

std::string Cp932(const char* utf8) {
  std::string text;
  if (!Utf8ToCp932(utf8, &text).ok()) text = "?";
  return text;
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The site as a point file.
std::string SitePointFile() {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return std::string(20 - std::string(text).size(), ' ') + text;
  };
  std::string file;
  for (const SitePoint& p : SitePoints()) {
    file += pad(Cp932(p.name), 16) + number(p.x) + number(p.y) + number(12.5) + pad(p.code, 20) +
            pad("", 20) + "\r\n";
  }
  return file;
}

// The site as a field CSV of name, Y, X, Z, code and remark.
std::string SiteCsv() {
  std::string file;
  for (const SitePoint& p : SitePoints()) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ",%.3f,%.3f,12.5,", p.y, p.x);
    file += Cp932(p.name) + numbers + p.code + ",\r\n";
  }
  return file;
}

// The site as a SIMA file from a data collector: its points (Z blank but for the control
// points), then the lot and the building as two parcels.
std::string SiteSima() {
  std::string file = Cp932("G00,01,現況区画,\r\nZ00,座標データ,\r\nA00,\r\n");
  std::vector<std::string> names;
  for (const SitePoint& p : SitePoints()) {
    const std::string name = p.name;
    if (name == "境界6" || name == "建物5") continue;  // the closing repeats
    names.push_back(name);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ", %.3f, %.3f,%s,", p.x, p.y,
                  std::string(p.code) == "0100" ? " 12.500" : "");
    file += "A01, " + std::to_string(names.size()) + "," + Cp932(p.name) + numbers + "\r\n";
  }
  file += Cp932("A99,\r\nZ00,区画データ,\r\n");
  const auto parcel = [&](const char* number, const char* name, const char* prefix) {
    file += std::string("D00,") + number + "," + Cp932(name) + ",\r\n";
    for (size_t k = 0; k < names.size(); ++k) {
      if (names[k].starts_with(prefix)) {
        file += "B01," + std::to_string(k + 1) + "," + Cp932(names[k].c_str()) + ",\r\n";
      }
    }
    file += "D99,\r\n";
  };
  parcel("1", "宅地", "境界");
  parcel("2", "建物", "建物");
  return file;
}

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
  WriteFile(folder + QStringLiteral("/現況測量.Xyz"), SitePointFile());
  WriteFile(folder + QStringLiteral("/現況観測.csv"), SiteCsv());
  WriteFile(folder + QStringLiteral("/現況区画.sim"), SiteSima());
  // A point file saved from a spreadsheet with its heading line.
  WriteFile(folder + QStringLiteral("/見出し付き.Xyz"),
            Cp932("点名            X                   Y") + "\r\n" + SitePointFile());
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
  FileList* files = flow->chooser_binding()->file_list();
  if (files->count() > 0) files->setCurrentRow(0);
  return Save(flow->chooser(), path);
}

// Opens the chooser of `flow` in `folder`, chooses `name` and saves the chooser and the
// preview beside it as one picture.
bool ShootPreview(LauncherFlow* flow, const QString& folder, const QString& name,
                  const QString& path) {
  flow->set_start_folder(folder);
  flow->ShowChooser();
  FileList* files = flow->chooser_binding()->file_list();
  for (int i = 0; i < files->count(); ++i) {
    if (files->item(i)->text() == name) files->setCurrentRow(i);
  }
  if (flow->preview() == nullptr) return false;
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QPixmap chooser = flow->chooser()->grab();
  const QPixmap preview = flow->preview()->grab();
  constexpr int kGap = 8;
  QPixmap both(chooser.width() + kGap + preview.width(),
               std::max(chooser.height(), preview.height()));
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, chooser);
  painter.drawPixmap(chooser.width() + kGap, 0, preview);
  painter.end();
  const bool saved = both.save(path, "PNG");
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

int Main(const QString& out) {
  QTemporaryDir temp;
  if (!temp.isValid()) return 1;
  const QString folder = MakeSampleFolder(temp.path());
  QDir().mkpath(out);
  SilentSink sink;
  bool ok = true;

  ZobrinSettings zobrin_settings;
  zobrin_settings.pfox_mode = 1;
  LauncherCallbacks zobrin_side;
  zobrin_side.preview = [&zobrin_settings](const std::string& path) {
    return ZobrinPreview(zobrin_settings, path);
  };
  LauncherFlow zobrin(ZobrinLauncherConfig(), zobrin_side, &sink);
  zobrin.ShowLauncher();
  ok &= Save(zobrin.launcher(), out + QStringLiteral("/launcher-zobrin.png"));
  ok &= ShootChooser(&zobrin, folder, out + QStringLiteral("/chooser-zobrin.png"));
  ok &= ShootPreview(&zobrin, folder, QStringLiteral("現況測量.Xyz"),
                     out + QStringLiteral("/preview-zobrin.png"));
  ok &= ShootPreview(&zobrin, folder, QStringLiteral("見出し付き.Xyz"),
                     out + QStringLiteral("/preview-reason.png"));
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
  ok &= ShootPreview(&vantor.flow(), folder, QStringLiteral("現況観測.csv"),
                     out + QStringLiteral("/preview-vantor.png"));
  ok &= ShootPreview(&vantor.flow(), folder, QStringLiteral("現況区画.sim"),
                     out + QStringLiteral("/preview-sima.png"));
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
