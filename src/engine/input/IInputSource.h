#pragma once
// Where input comes from: the window, or a script in tests. The engine polls
// the source once per frame (input stage) and derives this frame's edges.

#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// What a source reports for one frame.
struct InputSnapshot {
  std::set<KeyCode> keysHeld;
  bool mouseHeld[3] = {false, false, false};
  Vec2 mousePosition;
  bool mousePresent = false;  // a mouse pointer exists (desktop)
  Vec2 scrollDelta;
  std::vector<Touch> touches;
  std::string typed;  // characters entered this frame (UTF-8)
};

class IInputSource {
 public:
  virtual ~IInputSource() = default;
  virtual InputSnapshot Poll() = 0;
};

// No device: nothing is ever pressed.
class NullInputSource final : public IInputSource {
 public:
  InputSnapshot Poll() override { return {}; }
};

}  // namespace engine
