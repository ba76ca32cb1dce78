// The folder chooser frmZobrin_FolderSelect in Qt.
#include "zobrin/ui/folder_select.h"

#include <QDir>
#include <QWidget>
#include <utility>

#include "common/ui/form_builder.h"
#include "common/ui/form_host_qt.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/settings_flow.h"

namespace survey {

// Picks the first drive whose root begins with "C:" in either case, so drives {"D:\", "c:\"} give
// "c:\"; with no such drive it takes the first drive's root, and with no drives at all it takes
// QDir::rootPath() in native separators.
QString StartFolderOf(const std::vector<Drive>& drives) {
  for (const Drive& drive : drives) {
    if (drive.root.startsWith(QStringLiteral("C:"), Qt::CaseInsensitive)) return drive.root;
  }
  if (!drives.empty()) return drives.front().root;
  return QDir::toNativeSeparators(QDir::rootPath());
}

FolderChooserBinding::FolderChooserBinding(FormControls& controls, SettingsEditor* editor,
                                           ZobrinSettingsFlow* flow, std::vector<Drive> drives,
                                           const QString& current_folder)
    : controls_(controls), editor_(editor) {
  // Both lists are found by their form names in the window that the form host built, so they must
  // exist in that form.
  QWidget* window = QtControlsOf(controls).window();
  drv_drive_list_ = FormControlOf<DriveList>(window, "drvDriveList");
  dir_folder_list_ = FormControlOf<FolderList>(window, "dirFolderList");

  // The window is the context of each connection, so these lambdas, which capture this, are
  // disconnected once the window is destroyed.
  QObject::connect(drv_drive_list_, &DriveList::DriveChosen, window,
                   [this](const QString& root) { OnDriveChosen(root); });
  QObject::connect(dir_folder_list_, &FolderList::FolderChanged, window,
                   [this](const QString& folder) { OnFolderChanged(folder); });
  // OK hands the frame's place and the open folder to the editor first, and only then tells the
  // flow that the chooser is closed.
  controls_.OnClick("cmdOK", [this, flow] {
    const WindowPlace place = controls_.FramePlace();
    editor_->FolderChooserOk(place.left, place.top, Folder().toStdString());
    flow->FolderChooserClosed();
  });
  controls_.OnClick("cmdCancel", [this, flow] {
    const WindowPlace place = controls_.FramePlace();
    editor_->FolderChooserCancel(place.left, place.top);
    flow->FolderChooserClosed();
  });
  // The close box tells the editor and then the flow, and it passes no place or folder.
  controls_.OnClose([this, flow] {
    editor_->FolderChooserClosed();
    flow->FolderChooserClosed();
  });

  // Load: the list starts on the current folder and is then set to the root of the
  // first drive standing for "c:\".
  drv_drive_list_->SetDrives(std::move(drives));
  const QString current = NativeFolder(current_folder);
  // Remembers the starting folder under its own drive root, so choosing that drive later reopens
  // it instead of the drive's root.
  drive_folders_.insert(DriveRootOf(current, drv_drive_list_->drives()), current);
  const QString start = StartFolderOf(drv_drive_list_->drives());
  // Any FolderChanged that this opening emits still has loaded_ false, so it is stored per drive
  // but not forwarded to the editor.
  dir_folder_list_->OpenFolder(DriveRootOf(start, drv_drive_list_->drives()), start);
  // load_move_ stays empty when the start folder is the current one; for example, current
  // "D:\work" and start "C:\" give load_move_ = "C:\".
  if (start != current) load_move_ = start;
  dir_folder_list_->setFocus();
  // Set last, so that from here on every folder change reaches the editor.
  loaded_ = true;
}

QString FolderChooserBinding::Folder() const { return dir_folder_list_->folder(); }

void FolderChooserBinding::OnDriveChosen(const QString& root) {
  // Reopens the folder last open on that drive; a drive not yet visited opens at its root, which
  // is the default of value().
  dir_folder_list_->OpenFolder(root, drive_folders_.value(root, root));
}

void FolderChooserBinding::OnFolderChanged(const QString& folder) {
  // Keyed by the folder list's own root, not by parsing `folder`.
  drive_folders_.insert(dir_folder_list_->root(), folder);
  // Keeps the drive list showing the drive that the folder list is now on.
  drv_drive_list_->ShowDrive(dir_folder_list_->root());
  // The load's own move reaches the editor through FolderChooserOpened.
  if (loaded_) editor_->FolderChanged(folder.toStdString());
}

}  // namespace survey
