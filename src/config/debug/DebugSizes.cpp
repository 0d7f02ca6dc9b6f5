/*
 * Derives the overlays' button and font sizes from one common scale, so they grow in the same
 * steps.
 */
#include "config/debug/DebugSizes.h"

#include <algorithm>

namespace Client {

float DebugSizes::ScreenScale(int screenHeight) {
  // A height of 720 gives 1 step and scale 0.9, so the font is 14 x 0.9 = 12.6, cut to 12.
  const int steps = screenHeight > 0 ? screenHeight / 640 : 0;
  return std::min(0.9f * static_cast<float>(steps), 1.5f);
}

int DebugSizes::ButtonWidth(int screenHeight) { return static_cast<int>(100 * ScreenScale(screenHeight)); }
int DebugSizes::ButtonHeight(int screenHeight) { return static_cast<int>(70 * ScreenScale(screenHeight)); }
int DebugSizes::FontSize(int screenHeight) { return static_cast<int>(14 * ScreenScale(screenHeight)); }

}  // namespace Client
