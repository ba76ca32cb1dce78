// The file chooser of both converters in Qt (frmZobrin_FileSelect, frmVantor_FileSelect):
// the drive, folder and file lists are Qt's own; the buttons and the close box are bound
// once for both front ends (FileChooserBinding).
#ifndef SURVEY_COMMON_UI_FILE_CHOOSER_QT_H_
#define SURVEY_COMMON_UI_FILE_CHOOSER_QT_H_

#include <QHash>
#include <QString>
#include <vector>

#include "common/forms/launcher_bindings.h"
#include "common/ui/file_lists.h"

namespace survey {

class QtFileChooserBinding : public FileChooserBinding {
 public:
  // Loads the chooser drawn in `controls` (a window of QtFormHost): the lists show
  // `start_folder` among `drives`, the file list filtered by `pattern` ("*.Xyz", or ""
  // for every file); the folder list has the focus.
  QtFileChooserBinding(FormControls& controls, LauncherController* launcher,
                       const QString& pattern, const QString& start_folder,
                       std::vector<Drive> drives);

  DriveList* drive_list() const { return drive_list_; }
  FolderList* folder_list() const { return folder_list_; }
  FileList* file_list() const { return file_list_; }

 private:
  void OnDriveChosen(const QString& root);
  void OnFolderChanged(const QString& folder);
  void OnFileChosen(const QString& name);

  QString pattern_;
  // The folder last open on each drive, by drive root.
  QHash<QString, QString> drive_folders_;
  DriveList* drive_list_;
  FolderList* folder_list_;
  FileList* file_list_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FILE_CHOOSER_QT_H_
