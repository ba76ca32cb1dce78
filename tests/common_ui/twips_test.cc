// Twips conversions and the window places stored in the settings files.
#include "common/ui/twips.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace survey {
namespace {

TEST(TwipsTest, ConvertsAtTheGivenDpi) {
  struct Case {
    double twips;
    double dpi;
    int pixels;
  };
  // Twips are 1/1440 inch, so pixels are twips × dpi / 1440: 4710 twips at 96 dpi is 314 pixels
  // and at 144 dpi is 471; 22 twips at 96 dpi is about 1.47 pixels and must give 1.
  const Case cases[] = {{1440, 96, 96},   {15, 96, 1},      {4710, 96, 314}, {3840, 96, 256},
                        {1440, 120, 120}, {4710, 144, 471}, {-120, 96, -8},  {22, 96, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  }
  // The inverse is pixels × 1440 / dpi, so 1 pixel at 96 dpi is 15 twips and −3 pixels at 144 dpi
  // is −30 twips.
  EXPECT_DOUBLE_EQ(PixelsToTwips(1, 96), 15);
  EXPECT_DOUBLE_EQ(PixelsToTwips(-3, 144), -30);
}

TEST(TwipsTest, WindowPlaceRoundTripsAndClampsToSixteenBits) {
  QWidget window;
  struct Case {
    WindowPlace moved_to;
    WindowPlace stored;
  };
  // Each value is a multiple of 15 twips, which is a whole pixel at 96 dpi, and lies inside the
  // signed 16-bit range, so it should read back unchanged.
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{1500, 3000}, {1500, 3000}},
      {{-1200, -45}, {-1200, -45}},
      {{32760, -32760}, {32760, -32760}},
  };
  for (const Case& c : cases) {
    MoveFrameToTwips(&window, c.moved_to);
    EXPECT_EQ(FrameTopLeftTwips(&window), c.stored) << c.moved_to.left << "," << c.moved_to.top;
  }
  // Pixels beyond what 16-bit twips can hold.
  window.move(TwipsToPixels(50000), TwipsToPixels(-50000));
  // Values past that range come back clamped to its ends, 32767 and −32768, not wrapped around.
  EXPECT_EQ(FrameTopLeftTwips(&window), (WindowPlace{32767, -32768}));
}

TEST(TwipsTest, PlacesAControlInTwips) {
  QWidget parent;
  QWidget child(&parent);
  PlaceTwips(&child, 120, 240, 1455, 495);
  EXPECT_EQ(child.geometry(),
            QRect(TwipsToPixels(120), TwipsToPixels(240), TwipsToPixels(1455), TwipsToPixels(495)));
  SetFixedClientSizeTwips(&parent, 4710, 3915);
  EXPECT_EQ(parent.minimumSize(), QSize(TwipsToPixels(4710), TwipsToPixels(3915)));
  EXPECT_EQ(parent.maximumSize(), parent.minimumSize());
}

}  // namespace
}  // namespace survey
