/*
 * Sets the model's starting turn, detects double taps and tests whether the pointer is over the
 * model's picture. Presses reach PressAt with the real time, and OnFrame runs the picture test
 * while the first touch moves.
 */
#include "adventure/RotationModel.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace Client {

// Leaning (0, 1, 0) by -15 degrees about x gives roughly (0, 0.97, -0.26).
RotationModel::RotationModel() : rotateAxis(engine::Quat::AngleAxis(-15, {1, 0, 0}) * engine::Vec3{0, 1, 0}) {}

void RotationModel::OnStart() {
  transform().set_rotation(engine::Quat::AngleAxis(180, rotateAxis));
  const Delegate<> handler(this, &RotationModel::OnDoubuleClick);
  // Removing first keeps a single handler if OnStart runs again.
  doubleClick.Remove(handler);
  doubleClick.Add(handler);
}

void RotationModel::OnFrame() {
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved)
    (void)IsSelectModel();
}

void RotationModel::OnPointerDown(engine::PointerEventData&) { PressAt(engine::Time::realtimeSinceStartup()); }

// With Interval 0.5, presses at 10.0 and 10.4 raise the event and firstClicked stays 10.0; a press
// at 10.6 is 0.6 later and starts a new pair.
void RotationModel::PressAt(float t) {
  secondClicked = t;
  if (t - firstClicked < Interval) doubleClick.Raise();
  else firstClicked = t;
}

void RotationModel::Rotate(float twistDegrees) {
  transform().set_rotation(transform().rotation() * engine::Quat::AngleAxis(twistDegrees, rotateAxis));
}

bool RotationModel::IsSelectModel() const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  engine::PointerEventData pointer(events);
  pointer.set_pointerId(-1);
  const engine::Vec3 at = engine::Input::mousePosition();
  pointer.set_position({at.x, at.y});
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(pointer, hits);
  for (const auto& hit : hits)
    if (hit.gameObject && hit.gameObject->name() == kModelPicture) return true;
  return false;
}

}  // namespace Client
