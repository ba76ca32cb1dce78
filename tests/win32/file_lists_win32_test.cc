// The choosers' drive and folder texts on network folders (\\server\share\...): the share
// stands as the folder list's root and as an entry of the drive list.
#include "common/win32/file_lists_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace survey {
namespace {

TEST(NetworkFolderWin32Test, ANetworkFolderHasItsShareAsItsRoot) {
  const std::vector<Drive> drives = {{L"C:\\", L"c:"}, {L"Z:\\", L"z:"}};
  const struct {
    const wchar_t* folder;
    const wchar_t* root;
  } kCases[] = {
      {L"\\\\server\\share\\調査\\2026", L"\\\\server\\share\\"},
      {L"\\\\server\\share\\data", L"\\\\server\\share\\"},
      {L"\\\\server\\share", L"\\\\server\\share\\"},
      {L"\\\\fs.example.jp\\現場 共有\\a", L"\\\\fs.example.jp\\現場 共有\\"},
      {L"C:\\data", L"C:\\"},
      {L"z:\\tmp", L"Z:\\"},
      {L"D:\\data", L"D:\\"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DriveRootOf(c.folder, drives), c.root);
  }
  // Made absolute and clean, a network folder stays one.
  EXPECT_EQ(NativeFolder(L"\\\\server\\share\\data\\"), L"\\\\server\\share\\data");
  EXPECT_EQ(NativeFolder(L"//server/share/data/sub/../a"), L"\\\\server\\share\\data\\a");
  EXPECT_EQ(JoinFolderAndName(L"\\\\server\\share\\", L"a.Xyz"), L"\\\\server\\share\\a.Xyz");
}

TEST(NetworkFolderWin32Test, TheDriveListGainsTheShareOfANetworkFolder) {
  const std::vector<Drive> drives = {{L"C:\\", L"c:"}};
  std::vector<Drive> with = WithNetworkShare(drives, L"\\\\server\\share\\調査");
  ASSERT_EQ(with.size(), 2u);
  EXPECT_EQ(with[1].root, L"\\\\server\\share\\");
  EXPECT_EQ(with[1].label, L"\\\\server\\share");
  // Once only, and nothing for a folder on a drive.
  EXPECT_EQ(WithNetworkShare(with, L"\\\\SERVER\\share\\other").size(), 2u);
  EXPECT_EQ(WithNetworkShare(drives, L"C:\\data").size(), 1u);
}

}  // namespace
}  // namespace survey
