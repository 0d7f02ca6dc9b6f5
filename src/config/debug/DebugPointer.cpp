/*
 * Reads touch 0 while any touch is on the screen and mouse button 0 otherwise, deciding anew on
 * each call.
 */
#include "config/debug/DebugPointer.h"

#include "engine/input/Input.h"

namespace Client {

engine::Vec2 DebugPointer::Position() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  const engine::Vec3 m = engine::Input::mousePosition();
  return {m.x, m.y};
}

bool DebugPointer::WentDown() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Input::GetMouseButtonDown(0);
}

bool DebugPointer::WentUp() {
  if (engine::Input::touchCount() > 0) {
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    // A touch that the system cancels counts as a release too, so a press does not stay open.
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
  }
  return engine::Input::GetMouseButtonUp(0);
}

}  // namespace Client
