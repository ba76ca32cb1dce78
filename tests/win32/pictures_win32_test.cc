// The programs' pictures drawn with GDI: the window icons keep their transparent parts,
// the pictures fill their rectangle, and the icon files the programs carry stay the
// drawing's own.
//
// After a change to a drawing, write the icon files anew (then commit them):
//   SURVEY_WRITE_ICONS=1 <build>/wine-run <build>/bin/win32_window_tests.exe
//     --gtest_filter='PicturesWin32Test.ProgramIconFilesAreTheDrawing'  (one line)
#include "common/win32/pictures_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

TEST(PicturesWin32Test, IconsAreOpaqueWhereTheyDrawAndClearElsewhere) {
  for (const char* name : {"kestrano_icon", "meridol_icon"}) {
    SCOPED_TRACE(name);
    for (int size : {16, 32, 48}) {
      HICON icon = MakePictureIcon(name, size);
      EXPECT_NE(icon, nullptr);
      DestroyIcon(icon);
    }
    const std::vector<uint32_t> pixels = PicturePixels(name, 32);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    EXPECT_EQ(Alpha(pixels[0]), 0u);  // the top-left corner is empty in both
  }
  // Kestrano's target: a filled dark red quarter up and right of its centre (16, 13).
  const std::vector<uint32_t> kestrano = PicturePixels("kestrano_icon", 32);
  const uint32_t quarter = kestrano[9 * 32 + 20];
  EXPECT_EQ(Alpha(quarter), 255u);
  EXPECT_EQ(quarter & 0xffffff, 0x800000u);
  // The other two quarters are white.
  EXPECT_EQ(kestrano[9 * 32 + 11] & 0xffffff, 0xffffffu);
  EXPECT_EQ(MakePictureIcon("nothing", 32), nullptr);
  EXPECT_TRUE(PicturePixels("nothing", 32).empty());
}

TEST(PicturesWin32Test, PicturesFillTheirRectangleOverTheBackground) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 100);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF face = RGB(10, 200, 30);
  for (const char* name : {"kestrano", "meridol"}) {
    SCOPED_TRACE(name);
    const RECT rect{10, 5, 106, 101};
    ASSERT_TRUE(DrawPicture(dc, rect, name, face));
    // Outside the rounded corner the background shows; inside, the picture's own paper.
    EXPECT_EQ(GetPixel(dc, 10, 5), face);
    const COLORREF paper = GetPixel(dc, 10 + 20, 5 + 88);
    EXPECT_NE(paper, face);
    EXPECT_GT(GetRValue(paper), 220);
  }
  EXPECT_FALSE(DrawPicture(dc, RECT{0, 0, 10, 10}, "nothing", face));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(PicturesWin32Test, ProgramIconFilesAreTheDrawing) {
  const fs::path folder = fs::path(SURVEY_EXAMPLES_DIR).parent_path() / "app" / "win32";
  for (const char* name : {"kestrano_icon", "meridol_icon"}) {
    SCOPED_TRACE(name);
    const std::string drawn = IconFileBytes(name, {16, 32, 48});
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.substr(0, 6), std::string("\0\0\1\0\3\0", 6));
    const fs::path file = folder / (std::string(name) + ".ico");
    if (std::getenv("SURVEY_WRITE_ICONS") != nullptr) {
      testing::WriteBytes(file, drawn);
      continue;
    }
    // The same layout; the pixels may differ a little where another GDI smooths edges.
    const std::string committed = testing::ReadBytes(file);
    ASSERT_EQ(committed.size(), drawn.size()) << file.string();
    size_t apart = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const int a = static_cast<unsigned char>(drawn[i]);
      const int b = static_cast<unsigned char>(committed[i]);
      if (std::abs(a - b) > 64) ++apart;
    }
    EXPECT_LE(apart, drawn.size() / 50) << file.string();
    EXPECT_EQ(committed.substr(0, 6 + 16 * 3), drawn.substr(0, 6 + 16 * 3));
  }
}

}  // namespace
}  // namespace survey
