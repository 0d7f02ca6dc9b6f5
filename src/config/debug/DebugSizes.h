#pragma once
// The sizes the debug overlays follow, from the screen height: the scale is the
// smaller of 0.9 x (height / 640, whole part only) and 1.5 — 0 below 640
// pixels, 0.9 up to 1279, 1.5 from 1280 — and buttons of 100 x 70 and a font
// of 14 are scaled by it and cut to whole pixels.

namespace Client {

struct DebugSizes {
  static float ScreenScale(int screenHeight);
  static int ButtonWidth(int screenHeight);
  static int ButtonHeight(int screenHeight);
  static int FontSize(int screenHeight);
};

}  // namespace Client
