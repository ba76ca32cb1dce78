// The file chooser of both converters.
#include "common/ui/file_select_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <utility>

#include "common/ui/controls.h"
#include "common/ui/credit_window.h"
#include "common/ui/fonts.h"
#include "common/ui/pictures.h"
#include "common/ui/twips.h"

namespace survey {
namespace {

constexpr int kChooserWidthTwips = 6135;
constexpr int kChooserHeightTwips = 4455;

void PaintLightYellow(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, LightYellow());
  palette.setColor(QPalette::Button, LightYellow());
  widget->setPalette(palette);
}

}  // namespace

FileSelectWindow::FileSelectWindow(const LauncherConfig& config, FramePlace place,
                                   const QString& start_folder, std::vector<Drive> drives,
                                   QWidget* parent)
    : QWidget(parent, FixedDialogFlags()), pattern_(QString::fromStdString(config.file_pattern)) {
  SetUpApplication();
  setObjectName(QString::fromStdString(config.chooser_name));
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setWindowTitle(QStringLiteral("ファイル選択"));
  setWindowIcon(SvgIcon(QString::fromStdString(config.icon_resource)));
  setFont(GothicFont(9));
  SetFixedClientSizeTwips(this, kChooserWidthTwips, kChooserHeightTwips);

  drive_list_ = new DriveList(this);
  drive_list_->setObjectName(QStringLiteral("drvDriveList"));
  PaintLightYellow(drive_list_);
  PlaceTwips(drive_list_, 120, 120, 2775, 300);

  folder_list_ = new FolderList(this);
  folder_list_->setObjectName(QStringLiteral("dirFolderList"));
  PaintLightYellow(folder_list_);
  PlaceTwips(folder_list_, 120, 480, 2775, 3870);

  file_list_ = new FileList(this);
  file_list_->setObjectName(QStringLiteral("filFileList"));
  file_list_->setFont(GothicFont(9));
  PaintLightYellow(file_list_);
  PlaceTwips(file_list_, 3000, 120, 3015, 3690);

  auto* cancel = new QPushButton(QStringLiteral("中　　止"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setFont(GothicFont(12, /*bold=*/true));
  cancel->setAutoDefault(false);
  PlaceTwips(cancel, 3120, 3960, 1335, 375);
  auto* ok = new QPushButton(QStringLiteral("決　　定"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setFont(GothicFont(12, /*bold=*/true));
  ok->setAutoDefault(false);
  PlaceTwips(ok, 4560, 3960, 1335, 375);

  connect(drive_list_, &DriveList::DriveChosen, this, &FileSelectWindow::OnDriveChosen);
  connect(folder_list_, &FolderList::FolderChanged, this, &FileSelectWindow::OnFolderChanged);
  connect(file_list_, &FileList::FileChosen, this, &FileSelectWindow::OnFileChosen);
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
  const QString root = DriveRootOf(folder, drive_list_->drives());
  drive_list_->ShowDrive(root);
  file_list_->SetPattern(pattern_);
  folder_list_->OpenFolder(root, folder);
  folder_list_->setFocus();
}

void FileSelectWindow::OnDriveChosen(const QString& root) {
  const QString folder = drive_folders_.value(root, root);
  folder_list_->OpenFolder(root, folder);
}

void FileSelectWindow::OnFolderChanged(const QString& folder) {
  drive_folders_.insert(folder_list_->root(), folder);
  drive_list_->ShowDrive(folder_list_->root());
  file_list_->SetPattern(pattern_);
  file_list_->ShowFolder(folder);
}

void FileSelectWindow::OnFileChosen(const QString& name) {
  source_path_ = JoinFolderAndName(file_list_->folder(), name);
}

void FileSelectWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey
