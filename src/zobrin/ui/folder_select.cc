// The folder chooser frmZobrin_FolderSelect.
#include "zobrin/ui/folder_select.h"

#include <QCloseEvent>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <utility>

#include "common/ui/controls.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "zobrin/settings_editor.h"
#include "zobrin/ui/window_layout.h"

namespace survey {
namespace {

// Client area, twips: room for the lists and the buttons with even margins.
constexpr int kClientWidth = 3990;
constexpr int kClientHeight = 3600;

void PaintLightYellow(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, LightYellow());
  palette.setColor(QPalette::Button, LightYellow());
  widget->setPalette(palette);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(GothicFont(12, /*bold=*/true));
  // Neither button answers Enter or Esc by itself.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

QString StartFolderOf(const std::vector<Drive>& drives) {
  for (const Drive& drive : drives) {
    if (drive.root.startsWith(QStringLiteral("C:"), Qt::CaseInsensitive)) return drive.root;
  }
  if (!drives.empty()) return drives.front().root;
  return QDir::toNativeSeparators(QDir::rootPath());
}

frmZobrin_FolderSelect::frmZobrin_FolderSelect(SettingsEditor* editor, std::vector<Drive> drives,
                                               const QString& current_folder, QWidget* parent)
    : QWidget(parent, SettingsWindowFlags()), editor_(editor) {
  SetUpApplication();
  setObjectName(QStringLiteral("frmZobrin_FolderSelect"));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QStringLiteral("フォルダ選択"));
  setWindowIcon(SvgIcon(QString::fromLatin1(kKestranoIcon)));
  setFont(GothicFont(9));
  FixClientSizeInTwips(this, kClientWidth, kClientHeight);

  drv_drive_list_ = new DriveList(this);
  drv_drive_list_->setObjectName(QStringLiteral("drvDriveList"));
  drv_drive_list_->setFont(GothicFont(9));
  PaintLightYellow(drv_drive_list_);
  PlaceInTwips(drv_drive_list_, 120, 120, 3735, 300);

  dir_folder_list_ = new FolderList(this);
  dir_folder_list_->setObjectName(QStringLiteral("dirFolderList"));
  dir_folder_list_->setFont(GothicFont(9));
  PaintLightYellow(dir_folder_list_);
  PlaceInTwips(dir_folder_list_, 120, 480, 3735, 2610);

  cmd_cancel_ = MakeButton(this, "cmdCancel", QStringLiteral("中　止"));
  PlaceInTwips(cmd_cancel_, 600, 3120, 1215, 375);
  cmd_ok_ = MakeButton(this, "cmdOK", QStringLiteral("決　定"));
  PlaceInTwips(cmd_ok_, 2280, 3120, 1215, 375);

  setTabOrder(dir_folder_list_, drv_drive_list_);
  setTabOrder(drv_drive_list_, cmd_ok_);
  setTabOrder(cmd_ok_, cmd_cancel_);

  connect(drv_drive_list_, &DriveList::DriveChosen, this, &frmZobrin_FolderSelect::OnDriveChosen);
  connect(dir_folder_list_, &FolderList::FolderChanged, this,
          &frmZobrin_FolderSelect::OnFolderChanged);
  connect(cmd_ok_, &QPushButton::clicked, this, [this] {
    const TwipsPoint place = FrameTopLeftInTwips(this);
    editor_->FolderChooserOk(place.left, place.top, Folder().toStdString());
    emit Finished();
  });
  connect(cmd_cancel_, &QPushButton::clicked, this, [this] {
    const TwipsPoint place = FrameTopLeftInTwips(this);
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

void frmZobrin_FolderSelect::Place(int16_t left, int16_t top) { MoveFrameInTwips(this, left, top); }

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
