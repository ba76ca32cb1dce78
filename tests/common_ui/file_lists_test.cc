// The drive, folder and file lists of the choosers.
#include "common/ui/file_lists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <filesystem>

#include "common/ui/fonts.h"
#include "common_ui/ui_test_support.h"
#include "support/test_files.h"

namespace survey {
namespace {

using testing::TempDir;

// The cases show that the match ignores case on both sides and takes a non-ASCII stem. The
// extension must be whole and last, so "a.Xyz.txt", "a.Xyzw", "a.Xy" and the dotless "aXyz" fail.
// The star may stand for nothing, as ".Xyz" matches. An empty pattern matches any name.
TEST(FileListsTest, PatternMatchesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"a.Xyz", "*.Xyz", true},    {"A.XYZ", "*.Xyz", true}, {"b.xyz", "*.Xyz", true},
      {"測点.xYz", "*.Xyz", true}, {".Xyz", "*.Xyz", true},  {"a.Xyz.txt", "*.Xyz", false},
      {"a.Xyzw", "*.Xyz", false},  {"aXyz", "*.Xyz", false}, {"a.Xy", "*.Xyz", false},
      {"anything.csv", "", true},
  };
  for (const Case& c : cases) {
    // The streamed name and pattern show which case failed, since the check's own report would not
    // name the case.
    EXPECT_EQ(MatchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
        << c.name << " against " << c.pattern;
  }
}

TEST(FileListsTest, JoinsFolderAndNameWithOneSeparator) {
  const QString sep = QDir::separator();
  // A folder that is just the separator, a root, is followed directly by the name, with no doubled
  // separator.
  EXPECT_EQ(JoinFolderAndName(sep, QStringLiteral("a.Xyz")), sep + QStringLiteral("a.Xyz"));
  EXPECT_EQ(JoinFolderAndName(sep + QStringLiteral("data"), QStringLiteral("a.Xyz")),
            sep + QStringLiteral("data") + sep + QStringLiteral("a.Xyz"));
  // A folder already ending in "/" gets no second separator even where the system's separator
  // differs, so a trailing "/" counts as one.
  EXPECT_EQ(JoinFolderAndName(QStringLiteral("/data/"), QStringLiteral("a.Xyz")),
            QStringLiteral("/data/a.Xyz"));
}

// Among the drives whose roots begin the folder, the longest root wins, so "/media/usb/data"
// matches both "/" and "/media/usb" and gives "/media/usb".
TEST(FileListsTest, DriveRootIsTheLongestDriveHoldingTheFolder) {
  const std::vector<Drive> drives = {{"/", "/"}, {"/media/usb", "/media/usb"}};
  EXPECT_EQ(DriveRootOf("/media/usb/data", drives), "/media/usb");
  EXPECT_EQ(DriveRootOf("/media/usb", drives), "/media/usb");
  // "/media/usb2/data" begins with the text "/media/usb" but not with that folder, so a root must
  // end at a separator to match; this falls back to "/".
  EXPECT_EQ(DriveRootOf("/media/usb2/data", drives), "/");
  // With no drives at all, the result is the system's root in native separators.
  EXPECT_EQ(DriveRootOf("/home/user", {}), QDir::toNativeSeparators("/"));
}

TEST(FileListsTest, DrivesListTheRootFirstAndTheWorkingFolderVolume) {
  TempDir temp;
  // ListDrives takes a working folder; the last check expects that folder's volume among the
  // drives.
  const std::vector<Drive> drives = ListDrives(QString::fromStdString(temp.path().string()));
  ASSERT_FALSE(drives.empty());
#ifndef Q_OS_WIN
  // Outside Windows, "/" comes first, and nothing under /proc or /sys is listed.
  EXPECT_EQ(drives.front().root, "/");
  for (const Drive& drive : drives) {
    EXPECT_FALSE(drive.root.startsWith("/proc")) << drive.root.toStdString();
    EXPECT_FALSE(drive.root.startsWith("/sys")) << drive.root.toStdString();
  }
#endif
  // The folder goes through NativeFolder first so its root is written the same way as the listed
  // roots it is compared with.
  const QString root =
      DriveRootOf(NativeFolder(QString::fromStdString(temp.path().string())), drives);
  bool listed = false;
  for (const Drive& drive : drives) listed = listed || drive.root == root;
  EXPECT_TRUE(listed) << root.toStdString();
}

TEST(FileListsTest, FolderListShowsThePathDownAndTheSubfolders) {
  TempDir temp;
  // The subfolders are made out of order and in mixed case so the expected "A", "b", "c" shows a
  // sort that ignores case; the file beside them must not be listed as a folder.
  std::filesystem::create_directories(temp.path() / "data" / "b");
  std::filesystem::create_directories(temp.path() / "data" / "A");
  std::filesystem::create_directories(temp.path() / "data" / "c" / "deeper");
  testing::WriteBytes(temp.path() / "data" / "file.Xyz", "x");
  const QString root = NativeFolder(QString::fromStdString(temp.path().string()));
  const QString data = JoinFolderAndName(root, QStringLiteral("data"));

  FolderList list(nullptr);
  QStringList changes;
  QObject::connect(&list, &FolderList::FolderChanged,
                   [&](const QString& folder) { changes.push_back(folder); });
  // OpenFolder gets the drive root and the folder to open. It builds one item per folder from the
  // root down, makes the open folder current, and raises FolderChanged exactly once.
  list.OpenFolder(root, data);
  EXPECT_EQ(list.folder(), data);
  EXPECT_EQ(changes, QStringList{data});
  ASSERT_EQ(list.topLevelItemCount(), 1);
  QTreeWidgetItem* top = list.topLevelItem(0);
  EXPECT_EQ(FolderList::PathOf(top), root);
  ASSERT_EQ(top->childCount(), 1);
  QTreeWidgetItem* current = top->child(0);
  EXPECT_EQ(current->text(0), "data");
  EXPECT_EQ(list.currentItem(), current);
  // Only the three subfolders are children; file.Xyz is left out.
  ASSERT_EQ(current->childCount(), 3);
  EXPECT_EQ(current->child(0)->text(0), "A");
  EXPECT_EQ(current->child(1)->text(0), "b");
  EXPECT_EQ(current->child(2)->text(0), "c");
  EXPECT_EQ(current->child(2)->childCount(), 0);  // only one level below the open folder

  list.show();
  // Double-clicking "c" opens it, which lists its own subfolder "deeper".
  testing::DoubleClickTreeItem(&list, QStringLiteral("c"));
  EXPECT_EQ(list.folder(), JoinFolderAndName(data, QStringLiteral("c")));
  EXPECT_NE(testing::FindTreeItem(&list, QStringLiteral("deeper")), nullptr);
  // Up again by double-clicking a folder on the way down.
  testing::DoubleClickTreeItem(&list, QStringLiteral("data"));
  EXPECT_EQ(list.folder(), data);
}

// A folder that does not exist leaves the folder tree with no items and the file list empty. An
// empty folder name also leaves the file list empty.
TEST(FileListsTest, MissingFolderShowsNothing) {
  TempDir temp;
  const QString root = NativeFolder(QString::fromStdString(temp.path().string()));
  const QString gone = JoinFolderAndName(root, QStringLiteral("gone"));
  FolderList folders(nullptr);
  folders.OpenFolder(root, gone);
  EXPECT_EQ(folders.topLevelItemCount(), 0);
  FileList files(nullptr);
  files.ShowFolder(gone);
  EXPECT_EQ(files.count(), 0);
  files.ShowFolder(QString());
  EXPECT_EQ(files.count(), 0);
}

// Neither the dot file nor the folder named "folder.Xyz" is listed, though both match the pattern.
// The names sort without regard to case, so "A.xyz" comes before "b.Xyz".
TEST(FileListsTest, FileListShowsFilesOnlySortedAndReportsClicks) {
  TempDir temp;
  for (const char* name : {"b.Xyz", "A.xyz", "c.txt", ".hidden.Xyz"}) {
    testing::WriteBytes(temp.path() / name, "x");
  }
  std::filesystem::create_directory(temp.path() / "folder.Xyz");
  FileList files(nullptr);
  files.SetPattern(QStringLiteral("*.Xyz"));
  files.ShowFolder(QString::fromStdString(temp.path().string()));
  EXPECT_EQ(files.Names(), (QStringList{"A.xyz", "b.Xyz"}));

  // With an empty pattern every file is shown, "c.txt" included, but the dot file still is not.
  files.SetPattern(QString());
  files.ShowFolder(QString::fromStdString(temp.path().string()));
  EXPECT_EQ(files.Names(), (QStringList{"A.xyz", "b.Xyz", "c.txt"}));

  QStringList chosen;
  QStringList double_clicked;
  QObject::connect(&files, &FileList::FileChosen, [&](const QString& n) { chosen.push_back(n); });
  QObject::connect(&files, &FileList::FileDoubleClicked,
                   [&](const QString& n) { double_clicked.push_back(n); });
  files.show();
  testing::ClickItem(&files, QStringLiteral("c.txt"));
  EXPECT_EQ(chosen, QStringList{"c.txt"});
  // A double-click raises both signals, so "A.xyz" also becomes the last name chosen.
  testing::DoubleClickItem(&files, QStringLiteral("A.xyz"));
  EXPECT_EQ(chosen.back(), "A.xyz");
  EXPECT_EQ(double_clicked, QStringList{"A.xyz"});
}

TEST(FontsTest, GothicFontStandsInForMsGothic) {
  // The application set-up comes first; the checks below rely on the substitution it installs.
  SetUpApplication();
  EXPECT_EQ(GothicFamily(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_TRUE(QFont::substitutes(GothicFamily())
                  .contains(QStringLiteral("IPAGothic"), Qt::CaseInsensitive));
  // The arguments are the size in points, bold and italic, as the checks on the result show.
  const QFont font = GothicFont(15.75, true, true);
  EXPECT_EQ(font.family(), GothicFamily());
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 15.75);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // The family drawn is a Japanese gothic font (the set-up installs IPAGothic).
  const QString drawn = QFontInfo(font).family();
  // Whether the family itself or a substitute is drawn depends on the fonts the system has, so
  // either is accepted.
  EXPECT_TRUE(drawn == GothicFamily() || GothicSubstitutes().contains(drawn, Qt::CaseInsensitive))
      << drawn.toStdString();
  // Calling the set-up again adds nothing.
  const QStringList before = QFont::substitutes(GothicFamily());
  SetUpApplication();
  InstallFontSubstitution();
  EXPECT_EQ(QFont::substitutes(GothicFamily()), before);
}

}  // namespace
}  // namespace survey
