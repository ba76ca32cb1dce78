// The file chooser's lists in Qt.
#include "common/ui/file_chooser_qt.h"

#include <QWidget>
#include <utility>

#include "common/ui/form_builder.h"
#include "common/ui/form_host_qt.h"

namespace survey {

QtFileChooserBinding::QtFileChooserBinding(FormControls& controls, LauncherController* launcher,
                                           const QString& pattern, const QString& start_folder,
                                           std::vector<Drive> drives)
    : FileChooserBinding(controls, launcher), pattern_(pattern) {
  // The lists are looked up by name in the window that holds the controls, so the chooser's form
  // must contain "drvDriveList", "dirFolderList" and "filFileList".
  QWidget* window = QtControlsOf(controls).window();
  drive_list_ = FormControlOf<DriveList>(window, "drvDriveList");
  folder_list_ = FormControlOf<FolderList>(window, "dirFolderList");
  file_list_ = FormControlOf<FileList>(window, "filFileList");

  // The window is the connections' context, so Qt drops them when the window is destroyed; the
  // lambdas capture this binding and would otherwise outlive it.
  QObject::connect(drive_list_, &DriveList::DriveChosen, window,
                   [this](const QString& root) { OnDriveChosen(root); });
  QObject::connect(folder_list_, &FolderList::FolderChanged, window,
                   [this](const QString& folder) { OnFolderChanged(folder); });
  QObject::connect(file_list_, &FileList::FileChosen, window,
                   [this](const QString& name) { OnFileChosen(name); });
  // A double click first chooses the file exactly as a single click does, then confirms the
  // choice.
  QObject::connect(file_list_, &FileList::FileDoubleClicked, window, [this](const QString& name) {
    OnFileChosen(name);
    Confirm();
  });

  // Load: open the start folder on its drive.
  drive_list_->SetDrives(std::move(drives));
  // The start folder is made absolute and cleaned; DriveRootOf picks the longest listed root that
  // contains it.
  const QString folder = NativeFolder(start_folder);
  const QString root = DriveRootOf(folder, drive_list_->drives());
  // ShowDrive only shows the drive without emitting DriveChosen; the pattern is set before
  // OpenFolder because OpenFolder emits FolderChanged, and OnFolderChanged fills the file list at
  // once.
  drive_list_->ShowDrive(root);
  file_list_->SetPattern(pattern_);
  folder_list_->OpenFolder(root, folder);
  folder_list_->setFocus();
}

void QtFileChooserBinding::OnDriveChosen(const QString& root) {
  // Returns to the folder last open on that drive, or to the drive's root when none has been
  // opened there.
  folder_list_->OpenFolder(root, drive_folders_.value(root, root));
}

void QtFileChooserBinding::OnFolderChanged(const QString& folder) {
  // The folder list's root may have changed in OpenFolder when the folder lay outside the old
  // root, so the folder is filed under the new root and the drive list is moved to match.
  drive_folders_.insert(folder_list_->root(), folder);
  drive_list_->ShowDrive(folder_list_->root());
  file_list_->SetPattern(pattern_);
  file_list_->ShowFolder(folder);
}

void QtFileChooserBinding::OnFileChosen(const QString& name) {
  // The file list's folder and the chosen name are joined into a full path.
  FileChosen(JoinFolderAndName(file_list_->folder(), name).toStdString());
}

}  // namespace survey
