#pragma once
// The fingers on the screen for gesture code (camera drags, pinches): each
// touch, or the mouse while a button is held, with where it started, where it
// is, and how far it moved this frame. Fingers that began over the user
// interface, or are over it now, can be left out.
//
// The state follows Input once per frame (at the input stage, after the poll).
// Whether a point is over the UI is asked of the test set with SetUiTest (the
// UI event system's raycast, installed by the host).

#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct Finger {
  int index = 0;          // touch finger id; -1 for the mouse
  bool isMouse = false;
  Vec2 startScreenPosition;
  Vec2 lastScreenPosition;  // last frame's position (this frame's when it just began)
  Vec2 screenPosition;
  bool startedOverGui = false;
  bool isOverGui = false;
  bool down = false;  // began this frame
  float age = 0;      // unscaled seconds since it began

  Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
  // World position of the finger `distance` in front of a camera (anything with
  // ScreenToWorldPoint(Vec3)).
  template <class Cam>
  Vec3 GetWorldPosition(float distance, const Cam& camera) const {
    return camera.ScreenToWorldPoint(Vec3(screenPosition.x, screenPosition.y, distance));
  }
  template <class Cam>
  Vec3 GetWorldDelta(float distance, const Cam& camera) const {
    return GetWorldPosition(distance, camera) -
           camera.ScreenToWorldPoint(Vec3(lastScreenPosition.x, lastScreenPosition.y, distance));
  }
};

class Gestures {
 public:
  // The fingers of this frame, leaving out those that began over the UI
  // (ignoreStartedOverGui) and those over it now (ignoreIsOverGui).
  static std::vector<Finger> GetFingers(bool ignoreStartedOverGui = true, bool ignoreIsOverGui = true);
  static const std::vector<Finger>& allFingers();
  // The fingers' average movement this frame, in screen pixels.
  static Vec2 GetScreenDelta(const std::vector<Finger>& fingers);
  // Their average movement in world units, `distance` in front of the camera.
  template <class Cam>
  static Vec3 GetWorldDelta(const std::vector<Finger>& fingers, const Cam& camera, float distance = 10.0f) {
    if (fingers.empty()) return {};
    Vec3 sum;
    for (const auto& f : fingers) sum += f.GetWorldDelta(distance, camera);
    return sum / static_cast<float>(fingers.size());
  }

  // Whether a screen point is over the user interface.
  static void SetUiTest(std::function<bool(Vec2)> test);
  // Reads this frame's touches and mouse (the engine's input stage).
  static void Update(float unscaledDeltaTime);
  static void Reset();
};

}  // namespace engine
