// The launcher window of both converters.
#include "common/ui/credit_window.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "common/forms/launcher_config.h"
#include "common/forms/launcher_forms.h"
#include "common/ui/form_builder.h"

namespace survey {

QString LauncherAuthorLine() { return QString::fromStdString(std::string(kLauncherAuthor)); }

QString LauncherContactLine() { return QString::fromStdString(std::string(kLauncherContact)); }

// JapaneseLongDate builds the text from the year, month and day, so the system locale plays no
// part.
QString LauncherDateText(const QDate& date) {
  return QString::fromStdString(JapaneseLongDate(date.year(), date.month(), date.day()));
}

QString LauncherDateLine() { return LauncherDateText(QDate::currentDate()); }

QString SettingsFileTip(const std::string& settings_file) {
  // A relative settings path is resolved against the current working directory; the separators
  // become backslashes on Windows.
  const QString path = QFileInfo(QString::fromStdString(settings_file)).absoluteFilePath();
  return QStringLiteral("設定ファイル: ") + QDir::toNativeSeparators(path);
}

CreditWindow::CreditWindow(const LauncherConfig& config, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()) {
  // BuildForm creates the controls from the launcher form; the FormControlOf lookups below depend
  // on that form naming them "txtDate", "cmdSeting", "cmdLoadFile" and "cmdEnd".
  BuildForm(*config.launcher_form, this);
  auto* date = FormControlOf<QLineEdit>(this, "txtDate");
  date->setText(LauncherDateLine());
  // setText leaves the cursor at the end; position 0 shows the date from its start if the box is
  // too narrow.
  date->setCursorPosition(0);
  auto* settings = FormControlOf<QPushButton>(this, "cmdSeting");
  settings->setToolTip(SettingsFileTip(config.settings_file));

  connect(FormControlOf<QPushButton>(this, "cmdLoadFile"), &QPushButton::clicked, this,
          &CreditWindow::FileButtonClicked);
  connect(settings, &QPushButton::clicked, this, &CreditWindow::SettingsClicked);
  connect(FormControlOf<QPushButton>(this, "cmdEnd"), &QPushButton::clicked, this,
          &CreditWindow::EndClicked);
  // Without this, no drag events reach the window and dropping files does nothing.
  setAcceptDrops(true);
}

void CreditWindow::closeEvent(QCloseEvent* event) {
  // The close is always accepted; what follows is left to whoever receives ClosedByUser.
  event->accept();
  emit ClosedByUser();
}

QStringList DroppedLocalFiles(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    // Addresses that are not local files are skipped; the paths get the platform's separators.
    if (url.isLocalFile()) paths.push_back(QDir::toNativeSeparators(url.toLocalFile()));
  }
  return paths;
}

void CreditWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that carries no local file is not accepted, so the cursor shows that it cannot be
  // dropped here.
  if (!DroppedLocalFiles(event->mimeData()->urls()).isEmpty()) event->acceptProposedAction();
}

void CreditWindow::dragMoveEvent(QDragMoveEvent* event) {
  // The same check is repeated on each move while the drag passes over the window.
  if (!DroppedLocalFiles(event->mimeData()->urls()).isEmpty()) event->acceptProposedAction();
}

void CreditWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedLocalFiles(event->mimeData()->urls());
  if (paths.isEmpty()) return;
  // The drop is accepted at once, and the signal is queued until control returns to the event
  // loop, after the drag-and-drop handling has ended.
  event->acceptProposedAction();
  // The conversion may show message boxes: not inside the drop.
  QMetaObject::invokeMethod(
      this, [this, paths] { emit FilesDropped(paths); }, Qt::QueuedConnection);
}

}  // namespace survey
