// The file chooser of both converters.
#include "common/ui/file_select_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <utility>

#include "common/ui/credit_window.h"
#include "common/ui/form_builder.h"
#include "common/ui/twips.h"

namespace survey {

// Builds the form and finds its five controls by name (a missing one is a fatal error), then wires
// them. The signals are connected before the load steps below, because OpenFolder raises
// FolderChanged and OnFolderChanged must already be listening to fill the file list.
FileSelectWindow::FileSelectWindow(const LauncherConfig& config, WindowPlace place,
                                   const QString& start_folder, std::vector<Drive> drives,
                                   QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), pattern_(QString::fromStdString(config.file_pattern)) {
  BuildForm(*config.chooser_form, this);
  drive_list_ = FormControlOf<DriveList>(this, "drvDriveList");
  folder_list_ = FormControlOf<FolderList>(this, "dirFolderList");
  file_list_ = FormControlOf<FileList>(this, "filFileList");
  auto* cancel = FormControlOf<QPushButton>(this, "cmdCancel");
  auto* ok = FormControlOf<QPushButton>(this, "cmdOK");

  connect(drive_list_, &DriveList::DriveChosen, this, &FileSelectWindow::OnDriveChosen);
  connect(folder_list_, &FolderList::FolderChanged, this, &FileSelectWindow::OnFolderChanged);
  connect(file_list_, &FileList::FileChosen, this, &FileSelectWindow::OnFileChosen);
  // OnFileChosen runs first so that source_path_ holds the double-clicked file when Confirmed
  // carries it.
  connect(file_list_, &FileList::FileDoubleClicked, this, [this](const QString& name) {
    OnFileChosen(name);
    emit Confirmed(source_path_);
  });
  connect(ok, &QPushButton::clicked, this, [this] { emit Confirmed(source_path_); });
  connect(cancel, &QPushButton::clicked, this, &FileSelectWindow::Cancelled);

  // Load: place the window, then open the start folder on its drive.
  MoveFrameToTwips(this, place);
  drive_list_->SetDrives(std::move(drives));
  const QString folder = NativeFolder(start_folder);
  // The drive list must hold its drives before this lookup; for example, start folder "C:\data\x"
  // among roots "C:\" and "D:\" gives "C:\".
  const QString root = DriveRootOf(folder, drive_list_->drives());
  drive_list_->ShowDrive(root);
  file_list_->SetPattern(pattern_);
  folder_list_->OpenFolder(root, folder);
  folder_list_->setFocus();
}

void FileSelectWindow::OnDriveChosen(const QString& root) {
  // A drive not opened before opens at its root; otherwise it opens at its last folder, so going
  // from "C:\data" to "D:\" and back reopens "C:\data".
  const QString folder = drive_folders_.value(root, root);
  folder_list_->OpenFolder(root, folder);
}

void FileSelectWindow::OnFolderChanged(const QString& folder) {
  drive_folders_.insert(folder_list_->root(), folder);
  // ShowDrive raises no DriveChosen, so following a folder change here cannot loop back into
  // OnDriveChosen.
  drive_list_->ShowDrive(folder_list_->root());
  file_list_->SetPattern(pattern_);
  file_list_->ShowFolder(folder);
}

void FileSelectWindow::OnFileChosen(const QString& name) {
  source_path_ = JoinFolderAndName(file_list_->folder(), name);
  emit FileSelected(source_path_);
}

void FileSelectWindow::closeEvent(QCloseEvent* event) {
  // The window always closes; the owner only learns of it through ClosedByUser.
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
