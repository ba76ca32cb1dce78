// The launcher window of both converters.
#include "common/ui/credit_window.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "common/ui/controls.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common/ui/twips.h"

namespace survey {
namespace {

constexpr int kLauncherWidthTwips = 4710;

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFont(GothicFont(12, /*bold=*/true));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

QString LauncherAuthorLine() { return QStringLiteral("測量ツール開発チーム"); }

// The programs have no contact address of their own: the line stays empty.
QString LauncherContactLine() { return QString(); }

QString LauncherDateText(const QDate& date) {
  return QLocale(QLocale::Japanese, QLocale::Japan).toString(date, QStringLiteral("yyyy年M月d日"));
}

QString LauncherDateLine() { return LauncherDateText(QDate::currentDate()); }

QString SettingsFileTip(const std::string& settings_file) {
  const QString path = QFileInfo(QString::fromStdString(settings_file)).absoluteFilePath();
  return QStringLiteral("設定ファイル: ") + QDir::toNativeSeparators(path);
}

Qt::WindowFlags FixedDialogFlags() {
  return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

CreditWindow::CreditWindow(const LauncherConfig& config, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()) {
  SetUpApplication();
  setObjectName(QString::fromStdString(config.launcher_name));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QString::fromStdString(config.display_name));
  setWindowIcon(SvgIcon(QString::fromStdString(config.icon_resource)));
  setFont(GothicFont(9));
  SetFixedClientSizeTwips(this, kLauncherWidthTwips, config.launcher_height_twips);

  auto* program_frame = new CaptionFrame(QString(), this);
  program_frame->setObjectName(QStringLiteral("fraPrgname"));
  PlaceTwips(program_frame, 120, 0, 4455, 1815);

  auto* picture = new PictureBox(QString::fromStdString(config.picture_resource), program_frame);
  picture->setObjectName(QString::fromStdString(config.picture_name));
  if (!config.picture_tooltip.empty()) {
    picture->setToolTip(QString::fromStdString(config.picture_tooltip));
  }
  PlaceTwips(picture, 120, 240, 1440, 1440);

  QLineEdit* name =
      MakeDisplayBox(program_frame, QStringLiteral("txtProgramName"),
                     QString::fromStdString(config.display_name), GothicFont(15.75, /*bold=*/true));
  SetTextColour(name, DarkRedText());
  PlaceTwips(name, 1680, 480, 2655, 375);

  QLineEdit* version = MakeDisplayBox(program_frame, QStringLiteral("txtVerNo"),
                                      QStringLiteral("Ver.1.0"), GothicFont(12, true));
  SetTextColour(version, DarkRedText());
  PlaceTwips(version, 1680, 1200, 2655, 375);

  auto* credit_frame = new CaptionFrame(QString(), this);
  credit_frame->setObjectName(QStringLiteral("fraCredit"));
  PlaceTwips(credit_frame, 120, 1800, 4455, 1335);

  QLineEdit* author = MakeDisplayBox(credit_frame, QStringLiteral("txtAuthor"),
                                     LauncherAuthorLine(), GothicFont(12, true, true));
  PlaceTwips(author, 120, 240, 4215, 270);
  QLineEdit* contact = MakeDisplayBox(credit_frame, QStringLiteral("txtMailAddress"),
                                      LauncherContactLine(), GothicFont(9));
  PlaceTwips(contact, 120, 600, 4215, config.contact_box_height_twips);
  QLineEdit* date = MakeDisplayBox(credit_frame, QStringLiteral("txtDate"), LauncherDateLine(),
                                   GothicFont(12, true, true));
  PlaceTwips(date, 120, 960, 4215, 270);

  QPushButton* load_file =
      MakeButton(this, QStringLiteral("cmdLoadFile"), QStringLiteral("ファイル"));
  PlaceTwips(load_file, 120, 3240, 1455, 495);
  QPushButton* settings = MakeButton(this, QStringLiteral("cmdSeting"), QStringLiteral("環境設定"));
  PlaceTwips(settings, 1680, 3240, 1455, 495);
  settings->setToolTip(SettingsFileTip(config.settings_file));
  QPushButton* end = MakeButton(this, QStringLiteral("cmdEnd"), QStringLiteral("終　了"));
  PlaceTwips(end, 3240, 3240, 1335, 495);

  connect(load_file, &QPushButton::clicked, this, &CreditWindow::FileButtonClicked);
  connect(settings, &QPushButton::clicked, this, &CreditWindow::SettingsClicked);
  connect(end, &QPushButton::clicked, this, &CreditWindow::EndClicked);
}

void CreditWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
