// The file chooser of both converters (frmZobrin_FileSelect, frmVantor_FileSelect):
// drive, folder and file lists and the buttons that confirm or cancel. It shows and
// forwards; LauncherFlow acts.
#ifndef SURVEY_COMMON_UI_FILE_SELECT_WINDOW_H_
#define SURVEY_COMMON_UI_FILE_SELECT_WINDOW_H_

#include <QHash>
#include <QString>
#include <QWidget>
#include <vector>

#include "common/forms/launcher_config.h"
#include "common/ui/file_lists.h"

class QCloseEvent;

namespace survey {

class FileSelectWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and loads it: placed at `place`, the lists showing
  // `start_folder` among `drives`, the file list filtered by the config's pattern.
  FileSelectWindow(const LauncherConfig& config, WindowPlace place, const QString& start_folder,
                   std::vector<Drive> drives, QWidget* parent = nullptr);

  // SourcePath as the chooser holds it: empty until a file is chosen.
  const QString& source_path() const { return source_path_; }

  DriveList* drive_list() const { return drive_list_; }
  FolderList* folder_list() const { return folder_list_; }
  FileList* file_list() const { return file_list_; }

 signals:
  // A file was double-clicked or cmdOK clicked; `source_path` may be empty.
  void Confirmed(const QString& source_path);
  void Cancelled();  // cmdCancel
  // A file was chosen in the file list (clicked, or reached with the keys): its path.
  void FileSelected(const QString& source_path);
  void ClosedByUser();  // the window's close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnDriveChosen(const QString& root);
  void OnFolderChanged(const QString& folder);
  void OnFileChosen(const QString& name);

  QString pattern_;
  QString source_path_;
  // The folder last open on each drive, by drive root.
  QHash<QString, QString> drive_folders_;
  DriveList* drive_list_;
  FolderList* folder_list_;
  FileList* file_list_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FILE_SELECT_WINDOW_H_
