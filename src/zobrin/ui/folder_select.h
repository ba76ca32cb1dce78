// The folder chooser frmZobrin_FolderSelect: a drive list and a folder list from which
// the user picks the folder of JW-CAD or P_UtilW for the settings dialog. It forwards
// every folder it opens, OK, Cancel and its close box to the settings editor.
#ifndef SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_
#define SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_

#include <QHash>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/ui/file_lists.h"
#include "common/window_place.h"

class QCloseEvent;
class QPushButton;

namespace survey {

class SettingsEditor;

// The folder the chooser opens when it loads, for the drive named "c:\": the root of
// drive C where `drives` has one, else the root of the first drive (the root "/"
// elsewhere than on Windows); "/" when `drives` is empty.
QString StartFolderOf(const std::vector<Drive>& drives);

class frmZobrin_FolderSelect : public QWidget {
  Q_OBJECT

 public:
  // Builds and loads the window: the drive list holds `drives`, the folder list
  // opens StartFolderOf(drives). `current_folder` is the folder the list starts on
  // before that (the process's working directory). Nothing is forwarded to `editor`
  // yet: load_move() tells whether the list moved during the load, for
  // SettingsEditor::FolderChooserOpened. `editor` must outlive the window.
  frmZobrin_FolderSelect(SettingsEditor* editor, std::vector<Drive> drives,
                         const QString& current_folder, QWidget* parent = nullptr);

  // The folder the list moved to during the load; nothing when it stayed on the
  // current folder.
  const std::optional<QString>& load_move() const { return load_move_; }

  // Places the window's frame at `place`.
  void Place(WindowPlace place);

  // The folder now open in the folder list.
  QString Folder() const;

  DriveList* drive_list() const { return drv_drive_list_; }
  FolderList* folder_list() const { return dir_folder_list_; }

 signals:
  // OK or Cancel ran: the editor has closed the chooser.
  void Finished();
  // The window's close box; the editor has closed the chooser.
  void ClosedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnDriveChosen(const QString& root);
  void OnFolderChanged(const QString& folder);

  SettingsEditor* editor_;
  DriveList* drv_drive_list_;
  FolderList* dir_folder_list_;
  QPushButton* cmd_ok_;
  QPushButton* cmd_cancel_;
  // The folder last open on each drive, by drive root.
  QHash<QString, QString> drive_folders_;
  std::optional<QString> load_move_;
  bool loaded_ = false;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_UI_FOLDER_SELECT_H_
