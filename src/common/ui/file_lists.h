// The drive list, folder list and file list of the choosers.
//
// Folder texts are absolute paths with the platform's separators ("C:\data",
// "/home/user/data"); a drive root ends with its separator ("C:\", "/"). A drive or
// folder that cannot be read shows nothing; no operation here fails.
#ifndef SURVEY_COMMON_UI_FILE_LISTS_H_
#define SURVEY_COMMON_UI_FILE_LISTS_H_

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QTreeWidget>
#include <vector>

namespace survey {

// One entry of the drive list.
struct Drive {
  QString root;   // "C:\", "/", "/media/usb"
  QString label;  // the text shown: "c: [SYSTEM]", "/", "/media/usb"
};

// The drives of this machine: on Windows the drive letters; elsewhere the mounted
// volumes that hold files, the root first, then by path. Pseudo file systems (proc,
// sysfs, cgroup, ...) and the mounts under /proc, /sys, /dev and /run are left
// out, except the volume that holds `keep_folder` (for example the working
// directory), which is always listed.
std::vector<Drive> ListDrives(const QString& keep_folder);

// The root of the drive that holds `folder`: the longest drive root of `drives` that
// contains it, or the top of its path ("C:\", "/") when none does.
QString DriveRootOf(const QString& folder, const std::vector<Drive>& drives);

// `folder` made absolute and clean, with the platform's separators.
QString NativeFolder(const QString& folder);

// `folder`, a separator unless the folder already ends in one, and `name`.
QString JoinFolderAndName(const QString& folder, const QString& name);

// True when `name` matches the wildcard `pattern` ("*.Xyz") without regard to case;
// an empty pattern matches every name.
bool MatchesPattern(const QString& name, const QString& pattern);

// The drive list: one drive chosen at a time.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent);

  // Replaces the entries; none is chosen until ChooseDrive.
  void SetDrives(std::vector<Drive> drives);
  const std::vector<Drive>& drives() const { return drives_; }

  // Chooses the entry whose root is `root` (nothing when there is none) without
  // raising DriveChosen.
  void ShowDrive(const QString& root);

  // The root of the chosen drive; empty when none is chosen.
  QString ChosenRoot() const;

 signals:
  // A drive was chosen in the list.
  void DriveChosen(const QString& root);

 private:
  std::vector<Drive> drives_;
  bool showing_ = false;
};

// The folder list: the folders from a drive root down to the current folder, then the
// current folder's subfolders. A double-click opens a folder.
class FolderList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent);

  // Opens `folder` on the drive rooted at `root` and raises FolderChanged.
  void OpenFolder(const QString& root, const QString& folder);

  // The folder now open (empty before the first OpenFolder).
  const QString& folder() const { return folder_; }
  const QString& root() const { return root_; }

  // The path shown by the entry `item`.
  static QString PathOf(const QTreeWidgetItem* item);

 signals:
  void FolderChanged(const QString& folder);

 protected:
  // Enter opens the highlighted folder, as a double-click does.
  void keyPressEvent(QKeyEvent* event) override;
  // Every folder on the way down is always open: no branch marks are drawn.
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void Fill();

  QString root_;
  QString folder_;
};

// The file list: the files of one folder that match a pattern.
class FileList : public QListWidget {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent);

  // Sets the wildcard pattern ("" lists every file); takes effect at the next ShowFolder.
  void SetPattern(const QString& pattern) { pattern_ = pattern; }
  const QString& pattern() const { return pattern_; }

  // Lists the files of `folder`, sorted by name without regard to case.
  void ShowFolder(const QString& folder);
  const QString& folder() const { return folder_; }

  // The names listed, in order.
  QStringList Names() const;

 signals:
  // A file was chosen (by click or keyboard), or double-clicked.
  void FileChosen(const QString& name);
  void FileDoubleClicked(const QString& name);

 private:
  QString pattern_;
  QString folder_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_FILE_LISTS_H_
