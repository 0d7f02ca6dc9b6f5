#pragma once
// How a grid facing (1 Up, 2 Right, 3 Down, 4 Left) turns a model about the
// vertical axis: Right 90 degrees, Down 180, Left -90, anything else 0.

#include "engine/base/Math.h"

namespace Client::Game::Vision {

inline int FacingDegrees(int direct) {
  switch (direct) {
    case 2: return 90;
    case 3: return 180;
    case 4: return -90;
    default: return 0;
  }
}

// No turn below 1; otherwise Euler (0, degrees, 0).
inline engine::Quat FacingRotation(int direct) {
  if (direct < 1) return engine::Quat::identity();
  return engine::Quat::Euler(0.0f, static_cast<float>(FacingDegrees(direct)), 0.0f);
}

}  // namespace Client::Game::Vision
