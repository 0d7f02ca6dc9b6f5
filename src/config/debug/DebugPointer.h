#pragma once
// The primary pointer as the overlays read it: the first touch on a touch
// screen, else the mouse; positions from the lower-left corner of the screen.

#include "engine/base/Math.h"

namespace Client {

struct DebugPointer {
  static engine::Vec2 Position();
  // Went down in this frame.
  static bool WentDown();
  // Was released in this frame.
  static bool WentUp();
};

}  // namespace Client
