/*
 * Tracks which toggle of the group is on and keeps the marker at its position plus offset. StartUp
 * waits a frame before HookToggles adds the listeners; from then on OnToggleChanged picks the
 * current toggle and either jumps or starts a slide. mMoving decides who owns the marker's
 * position: the slide while it is set, otherwise Place on each frame.
 */
#include "ui/ToggleGroupMarker.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"

namespace Client {

void ToggleGroupMarker::OnCreate() {
  if (!toggleGroup) toggleGroup = engine::Ref<engine::ToggleGroup>(GetComponent<engine::ToggleGroup>());
}

void ToggleGroupMarker::OnStart() { StartRoutine(StartUp()); }

engine::Routine ToggleGroupMarker::StartUp() {
  // The group's toggles set themselves up in the frame they start.
  co_await engine::NextFrame();
  HookToggles();
}

void ToggleGroupMarker::HookToggles() {
  engine::ToggleGroup* group = toggleGroup.get();
  if (!group) return;
  for (engine::Toggle* toggle : group->sceneObject().GetComponentsInChildren<engine::Toggle>(false)) {
    // When several toggles are on, the last one found is kept.
    if (toggle->isOn()) mCurrentToggle = engine::Ref<engine::Toggle>(toggle);
    // Removing this object's listeners first keeps a toggle from being hooked twice if the method
    // runs again.
    toggle->onValueChanged().RemoveListeners(this);
    toggle->onValueChanged().AddListener([this](bool on) { OnToggleChanged(on); }, this);
    mHooked.emplace_back(toggle);
  }
  Place();
}

void ToggleGroupMarker::OnFrame() {
  // Placing during a slide would put the marker at its goal at once and undo the animation.
  if (!mMoving) Place();
}

void ToggleGroupMarker::Place() {
  engine::SceneObject* marker = target.get();
  if (!marker) return;
  engine::Toggle* toggle = mCurrentToggle.get();
  if (toggle && toggle->isOn()) {
    if (!marker->activeSelf()) marker->SetActive(true);
    marker->transform().set_localPosition(TogglePosition(toggle) + offset);
  } else if (marker->activeSelf()) {
    // Nothing on (a group that allows it, or none on at start-up): nothing to mark.
    marker->SetActive(false);
    StopMove();
  }
}

// The flag is ignored because both the toggle going off and the one going on report here; the
// group is asked instead which toggle is on.
void ToggleGroupMarker::OnToggleChanged(bool) {
  engine::ToggleGroup* group = toggleGroup.get();
  if (!group) return;
  engine::Toggle* first = group->GetFirstActiveToggle();
  mCurrentToggle = engine::Ref<engine::Toggle>(first);
  engine::SceneObject* marker = target.get();
  if (!marker) return;
  if (!first) {
    // The current toggle is null now, so Place hides the marker and stops a running slide.
    Place();
    return;
  }
  if (!marker->activeSelf()) marker->SetActive(true);
  const engine::Vec3 goal = TogglePosition(first) + offset;
  if (!useAnimation) {
    StopMove();
    marker->transform().set_localPosition(goal);
    return;
  }
  // The old slide must end first, or two would move the marker at once. StopMove also clears
  // mMoving, so the flag is set after it. The goal is fixed for the whole slide; Place picks up
  // later shifts once it completes.
  StopMove();
  mMoving = true;
  mMove = engine::Tweens::LocalMove(marker->transform(), goal, speed);
  mMove.OnComplete([this] { mMoving = false; });
}

void ToggleGroupMarker::StopMove() {
  mMove.Kill();
  mMove.Reset();
  mMoving = false;
}

// The marker is placed by local position, so the world position is converted to its parent's
// space; without a parent the two are the same.
engine::Vec3 ToggleGroupMarker::TogglePosition(const engine::Toggle* toggle) const {
  const engine::SceneObject* marker = target.get();
  if (!marker || !toggle) return {0, 0, 0};
  const engine::Vec3 world = toggle->transform().position();
  const engine::Transform* parent = marker->transform().parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

void ToggleGroupMarker::OnDestroyed() {
  StopMove();
  // The listeners capture this, so they must not outlive the marker. Toggles already gone are
  // skipped.
  for (auto& toggle : mHooked)
    if (toggle) toggle->onValueChanged().RemoveListeners(this);
  mHooked.clear();
}

}  // namespace Client
