// The folder chooser frmZobrin_FolderSelect.
#include "zobrin/ui/folder_select.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <utility>

#include "common/ui/credit_window.h"
#include "common/ui/form_builder.h"
#include "common/ui/twips.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"

namespace survey {

QString StartFolderOf(const std::vector<Drive>& drives) {
  for (const Drive& drive : drives) {
    if (drive.root.startsWith(QStringLiteral("C:"), Qt::CaseInsensitive)) return drive.root;
  }
  if (!drives.empty()) return drives.front().root;
  return QDir::toNativeSeparators(QDir::rootPath());
}

frmZobrin_FolderSelect::frmZobrin_FolderSelect(SettingsEditor* editor, std::vector<Drive> drives,
                                               const QString& current_folder, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), editor_(editor) {
  BuildForm(ZobrinFolderForm(), this);
  drv_drive_list_ = FormControlOf<DriveList>(this, "drvDriveList");
  dir_folder_list_ = FormControlOf<FolderList>(this, "dirFolderList");
  cmd_cancel_ = FormControlOf<QPushButton>(this, "cmdCancel");
  cmd_ok_ = FormControlOf<QPushButton>(this, "cmdOK");

  connect(drv_drive_list_, &DriveList::DriveChosen, this, &frmZobrin_FolderSelect::OnDriveChosen);
  connect(dir_folder_list_, &FolderList::FolderChanged, this,
          &frmZobrin_FolderSelect::OnFolderChanged);
  connect(cmd_ok_, &QPushButton::clicked, this, [this] {
    const WindowPlace place = FrameTopLeftTwips(this);
    editor_->FolderChooserOk(place.left, place.top, Folder().toStdString());
    emit Finished();
  });
  connect(cmd_cancel_, &QPushButton::clicked, this, [this] {
    const WindowPlace place = FrameTopLeftTwips(this);
    editor_->FolderChooserCancel(place.left, place.top);
    emit Finished();
  });

  // Load: the list starts on the current folder and is then set to the root of the
  // first drive standing for "c:\".
  drv_drive_list_->SetDrives(std::move(drives));
  const QString current = NativeFolder(current_folder);
  drive_folders_.insert(DriveRootOf(current, drv_drive_list_->drives()), current);
  const QString start = StartFolderOf(drv_drive_list_->drives());
  dir_folder_list_->OpenFolder(DriveRootOf(start, drv_drive_list_->drives()), start);
  if (start != current) load_move_ = start;
  dir_folder_list_->setFocus();
  loaded_ = true;
}

void frmZobrin_FolderSelect::Place(WindowPlace place) { MoveFrameToTwips(this, place); }

QString frmZobrin_FolderSelect::Folder() const { return dir_folder_list_->folder(); }

void frmZobrin_FolderSelect::OnDriveChosen(const QString& root) {
  dir_folder_list_->OpenFolder(root, drive_folders_.value(root, root));
}

void frmZobrin_FolderSelect::OnFolderChanged(const QString& folder) {
  drive_folders_.insert(dir_folder_list_->root(), folder);
  drv_drive_list_->ShowDrive(dir_folder_list_->root());
  // The load's own move reaches the editor through FolderChooserOpened.
  if (loaded_) editor_->FolderChanged(folder.toStdString());
}

void frmZobrin_FolderSelect::closeEvent(QCloseEvent* event) {
  event->accept();
  editor_->FolderChooserClosed();
  emit ClosedByUser();
}

}  // namespace survey
