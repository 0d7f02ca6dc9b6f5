#pragma once
// Keeps a marker object (a highlight bar or frame) over the toggle of a group
// that is on, and jumps or slides it to a newly chosen toggle. One frame after
// it starts it hooks the active toggles under the group's object (toggles added
// later are not followed); while no slide runs it places the marker each frame.

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Toggle.h"

namespace Client {

class ToggleGroupMarker : public engine::SceneBehaviour {
 public:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  bool isMoving() const { return mMoving; }
  engine::Toggle* currentToggle() const { return mCurrentToggle.get(); }

  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::Ref<engine::SceneObject> target;
  // Duration of the slide in seconds.
  float speed = 0.3f;
  engine::Vec3 offset{0, 0, 0};
  bool useAnimation = false;

 private:
  engine::Routine StartUp();
  void HookToggles();
  void Place();
  void OnToggleChanged(bool);
  void StopMove();
  // The toggle's world position in the local space of the marker's parent.
  engine::Vec3 TogglePosition(const engine::Toggle* toggle) const;

  engine::Ref<engine::Toggle> mCurrentToggle;
  bool mMoving = false;
  engine::TweenHandle mMove;
  std::vector<engine::Ref<engine::Toggle>> mHooked;
};

}  // namespace Client
