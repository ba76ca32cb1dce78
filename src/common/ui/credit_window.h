// The launcher window of both converters (frmZobrin_Credit, frmVantor_Credit): the
// program's name, version, date and picture, and the buttons that pick a file, open
// the settings or end the program. Files dropped onto it are forwarded too. It shows
// and forwards; LauncherFlow acts.
#ifndef SURVEY_COMMON_UI_CREDIT_WINDOW_H_
#define SURVEY_COMMON_UI_CREDIT_WINDOW_H_

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

#include "common/forms/launcher_config.h"

class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace survey {

// The author line and the contact line (empty: there is no contact address) of the
// launcher.
QString LauncherAuthorLine();
QString LauncherContactLine();
// `date` as the Japanese long date ("2026年12月13日"), whatever the system's locale.
QString LauncherDateText(const QDate& date);
// Today's date as LauncherDateText gives it.
QString LauncherDateLine();
// The tooltip of the settings button: which settings file the program uses, as an
// absolute path ("設定ファイル: /home/a/.config/survey-tools/Zobrin.ini").
QString SettingsFileTip(const std::string& settings_file);

class CreditWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds and fills the window (its load); it is not shown yet.
  explicit CreditWindow(const LauncherConfig& config, QWidget* parent = nullptr);

 signals:
  void FileButtonClicked();  // cmdLoadFile
  void SettingsClicked();    // cmdSeting
  void EndClicked();         // cmdEnd
  void ClosedByUser();       // the window's close box
  // Local files were dropped onto the window: their paths, in the order given. Sent
  // after the drop has finished, so that what it starts may show message boxes.
  void FilesDropped(const QStringList& paths);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// The local files among the addresses of a drop, in their order.
QStringList DroppedLocalFiles(const QList<QUrl>& urls);


}  // namespace survey

#endif  // SURVEY_COMMON_UI_CREDIT_WINDOW_H_
