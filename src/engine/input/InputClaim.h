#pragma once
// A window's raw input, offered to a native layer over the game (a web page
// shown in the window) before the game sees it. A claimed event goes to that
// layer only; one not claimed reaches the game as usual.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct RawInput {
  enum class Kind { Press, Release, Move, Wheel, KeyDown, KeyUp, Text };
  Kind kind = Kind::Move;
  Vec2 at;            // screen pixels, (0, 0) at the lower left (pointer events)
  int button = 0;     // 0 left, 1 right, 2 middle
  Vec2 wheel;         // wheel steps, y up and x right
  KeyCode key = KeyCode::None;
  bool shift = false, control = false, alt = false;
  std::string text;   // typed text (IME text included), UTF-8
};

// True: the event is the layer's.
using InputClaim = std::function<bool(const RawInput&)>;

}  // namespace engine
