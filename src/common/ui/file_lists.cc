// The drive list, folder list and file list of the choosers.
#include "common/ui/file_lists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace survey {
namespace {

// Each folder item keeps its full path in this role, apart from the text it shows.
constexpr int kPathRole = Qt::UserRole;

#ifdef Q_OS_WIN
// On Windows, paths and drive roots compare without regard to case.
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// `path` with "/" separators and a trailing "/" so that prefixes compare by folder.
QString WithTrailingSlash(const QString& path) {
  // The trailing slash keeps a folder from counting as inside a sibling with a longer name:
  // "/home/ab/" does not start with "/home/a/".
  QString result = QDir::fromNativeSeparators(path);
  if (!result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
  return result;
}

// A folder counts as inside itself, since both sides get the same trailing slash.
bool IsInside(const QString& folder, const QString& root) {
  return WithTrailingSlash(folder).startsWith(WithTrailingSlash(root), kPathCase);
}

#ifndef Q_OS_WIN
// File systems that hold no user files.
bool IsPseudoFileSystem(const QByteArray& type) {
  // File system types are compared by exact name with the mount's reported type.
  static constexpr const char* kPseudo[] = {
      "proc",       "sysfs",      "devtmpfs",  "devpts",  "cgroup",      "cgroup2",
      "securityfs", "pstore",     "debugfs",   "tracefs", "configfs",    "fusectl",
      "mqueue",     "hugetlbfs",  "bpf",       "autofs",  "binfmt_misc", "efivarfs",
      "nsfs",       "rpc_pipefs", "selinuxfs", "ramfs",   "squashfs",    "overlay_proc"};
  for (const char* pseudo : kPseudo) {
    if (type == pseudo) return true;
  }
  return false;
}

bool IsSystemMount(const QString& root) {
  // For example, "/run/user/1000" is inside "/run" and is left out.
  for (const char* top : {"/proc", "/sys", "/dev", "/run"}) {
    if (IsInside(root, QString::fromLatin1(top))) return true;
  }
  return false;
}
#endif

}  // namespace

QString NativeFolder(const QString& folder) {
  // A relative folder is resolved against the current working directory, and cleanPath removes "."
  // and ".." parts and doubled separators.
  return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

QString JoinFolderAndName(const QString& folder, const QString& name) {
  // A root such as "C:\" or "/" already ends in a separator, so none is added.
  if (folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/'))) {
    return folder + name;
  }
  return folder + QDir::separator() + name;
}

bool MatchesPattern(const QString& name, const QString& pattern) {
  // An empty pattern lets every name through.
  if (pattern.isEmpty()) return true;
  // fromWildcard anchors the expression at both ends of the name.
  return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(name).hasMatch();
}

std::vector<Drive> ListDrives(const QString& keep_folder) {
  std::vector<Drive> drives;
#ifdef Q_OS_WIN
  (void)keep_folder;
  for (const QFileInfo& info : QDir::drives()) {
    // Each drive's label is its letter in lower case, with the volume name in brackets when the
    // volume is ready and named: for example, "C:\" gives "c: [name]".
    const QString root = QDir::toNativeSeparators(info.absoluteFilePath());
    QString label = root.left(2).toLower();
    const QStorageInfo storage(info.absoluteFilePath());
    if (storage.isValid() && storage.isReady() && !storage.name().isEmpty()) {
      label += QStringLiteral(" [") + storage.name() + QLatin1Char(']');
    }
    drives.push_back(Drive{root, label});
  }
#else
  // The volume holding `keep_folder` is kept even when the filters below would drop it, so the
  // start folder always has a drive to be shown on.
  const QStorageInfo keep_volume(keep_folder);
  const QString keep_root = keep_volume.isValid() ? keep_volume.rootPath() : QString();
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // A root reported by several mounts is listed once.
    if (root.isEmpty() || roots.contains(root)) continue;
    const bool keep = root == QStringLiteral("/") || root == keep_root;
    if (!keep) {
      if (!volume.isValid() || !volume.isReady()) continue;
      if (IsPseudoFileSystem(volume.fileSystemType()) || IsSystemMount(root)) continue;
      if (!QFileInfo(root).isDir()) continue;  // a single file mounted over another
    }
    roots.push_back(root);
  }
  // "/" is always present, so DriveRootOf always has a root that contains any absolute folder.
  if (!roots.contains(QStringLiteral("/"))) roots.push_back(QStringLiteral("/"));
  // The comparator puts "/" first and orders the other roots by QString's order; two "/" roots
  // compare as not less.
  std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
    if (a == QStringLiteral("/") || b == QStringLiteral("/"))
      return a == QStringLiteral("/") && b != a;
    return a < b;
  });
  // Outside Windows, each root is its own label.
  for (const QString& root : roots) drives.push_back(Drive{root, root});
#endif
  return drives;
}

QString DriveRootOf(const QString& folder, const std::vector<Drive>& drives) {
  QString best;
  for (const Drive& drive : drives) {
    // The longest containing root wins: with roots "/" and "/home", "/home/a" belongs to "/home".
    if (IsInside(folder, drive.root) && drive.root.size() > best.size()) best = drive.root;
  }
  if (!best.isEmpty()) return best;
  // With no containing drive (always the case with an empty list), a drive-letter path gives its
  // letter root, so "D:/data" gives "D:\", and anything else gives "/".
  const QString clean = QDir::fromNativeSeparators(folder);
  if (clean.size() >= 2 && clean[1] == QLatin1Char(':')) {
    return QDir::toNativeSeparators(clean.left(2) + QLatin1Char('/'));
  }
  return QDir::toNativeSeparators(QStringLiteral("/"));
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    // showing_ keeps changes made from code from emitting DriveChosen; index -1 is seen while the
    // list is cleared.
    if (showing_ || index < 0 || index >= static_cast<int>(drives_.size())) return;
    emit DriveChosen(drives_[index].root);
  });
}

void DriveList::SetDrives(std::vector<Drive> drives) {
  showing_ = true;
  drives_ = std::move(drives);
  clear();
  for (const Drive& drive : drives_) addItem(drive.label);
  // No drive is shown until ShowDrive picks one.
  setCurrentIndex(-1);
  showing_ = false;
}

void DriveList::ShowDrive(const QString& root) {
  showing_ = true;
  for (size_t i = 0; i < drives_.size(); ++i) {
    // When no drive matches, the current drive is left as it was.
    if (drives_[i].root.compare(root, kPathCase) == 0) setCurrentIndex(static_cast<int>(i));
  }
  showing_ = false;
}

QString DriveList::ChosenRoot() const {
  const int index = currentIndex();
  // Gives an empty string while no drive is shown.
  if (index < 0 || index >= static_cast<int>(drives_.size())) return QString();
  return drives_[index].root;
}

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  // The tree only shows the path down to the open folder and that folder's subfolders; the user
  // cannot expand or collapse items, and a double click opens an item instead.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(true);
  setIndentation(10);
  connect(this, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OpenFolder(root_, PathOf(item)); });
}

QString FolderList::PathOf(const QTreeWidgetItem* item) {
  return item == nullptr ? QString() : item->data(0, kPathRole).toString();
}

void FolderList::OpenFolder(const QString& root, const QString& folder) {
  root_ = root;
  folder_ = folder;
  // A folder outside the given root gets a root from its own path alone, so "/mnt/usb/x" opened
  // with root "/home" gets "/", not the mount's root.
  if (!IsInside(folder_, root_)) root_ = DriveRootOf(folder_, {});
  Fill();
  // FolderChanged is emitted even when Fill found no folder to show.
  emit FolderChanged(folder_);
}

void FolderList::Fill() {
  clear();
  // A missing or empty folder leaves the list empty.
  if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) return;
  const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);

  auto* item = new QTreeWidgetItem(this, QStringList{root_});
  item->setData(0, kPathRole, root_);
  item->setIcon(0, open_icon);
  QString path = root_;
  // The folder's parts after the root become a chain of items, each nested under the one before:
  // with root "/home" and folder "/home/a/b", the rest is "a/b", giving items "a" and "b" with
  // paths "/home/a" and "/home/a/b".
  const QString rest = QDir::fromNativeSeparators(folder_).mid(WithTrailingSlash(root_).size());
  for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path = JoinFolderAndName(path, part);
    item = new QTreeWidgetItem(item, QStringList{part});
    item->setData(0, kPathRole, path);
    item->setIcon(0, open_icon);
  }
  // The last item in the chain is the open folder; its subfolders, sorted by name regardless of
  // case, go under it with closed-folder icons.
  QTreeWidgetItem* current = item;
  const QStringList children = QDir(folder_).entryList(
      QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& name : children) {
    auto* child = new QTreeWidgetItem(current, QStringList{name});
    child->setData(0, kPathRole, JoinFolderAndName(folder_, name));
    child->setIcon(0, closed_icon);
  }
  // Every item is expanded here because the user cannot expand them.
  expandAll();
  setCurrentItem(current);
  scrollToItem(current);
}

// Drawing no branches leaves only the indentation, with no tree lines or arrows.
void FolderList::drawBranches(QPainter* /*painter*/, const QRect& /*rect*/,
                              const QModelIndex& /*index*/) const {}

void FolderList::keyPressEvent(QKeyEvent* event) {
  // Enter opens the current item instead of the tree's default handling; any other key goes to the
  // tree.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    OpenFolder(root_, PathOf(currentItem()));
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A change that leaves nothing selected emits nothing.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (!chosen.isEmpty()) emit FileChosen(chosen.front()->text());
  });
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit FileDoubleClicked(item->text()); });
}

void FileList::ShowFolder(const QString& folder) {
  // The folder is remembered even when it is empty, and the old names are cleared before the new
  // folder is read.
  folder_ = folder;
  clear();
  if (folder.isEmpty()) return;
  // QDir lists regular files only, without hidden ones, sorted by name regardless of case.
  const QStringList names =
      QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& name : names) {
    // The pattern ignores case, so "*.Xyz" also matches "a.xyz".
    if (MatchesPattern(name, pattern_)) addItem(name);
  }
}

QStringList FileList::Names() const {
  QStringList names;
  // The names come in the order shown.
  for (int i = 0; i < count(); ++i) names.push_back(item(i)->text());
  return names;
}

}  // namespace survey
