#include "ui/DragUI.h"

#include <string>

#include "base/LogManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtil.h"

namespace Client {

void DragUI::OnCreate() {
  const char* names[4] = {"Top", "Down", "Left", "Right"};
  float values[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* o = engine::SceneObject::Find(names[i]);
    if (!o) {
      LogManager::LogError(std::string("DragUI: bound object not found: ") + names[i]);
      continue;
    }
    // Set only for an object that was found, so the 0 that stands in _bound for a missing one is
    // not taken as a real limit.
    hasBound_[i] = true;
    engine::Vec3 p = o->transform().position();
    values[i] = i < 2 ? p.y : p.x;
  }
  _bound = engine::Vec4(values[0], values[1], values[2], values[3]);
}

void DragUI::OnBeginDrag(engine::PointerEventData& e) {
  engine::Vec3 p = transform().position();
  transform().set_position({e.position().x, e.position().y, p.z});
}

void DragUI::OnDrag(engine::PointerEventData& e) {
  m_RT = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
  if (!m_RT) return;
  engine::Vec3 world;
  if (!engine::RectUtil::ScreenPointToWorldPointInRectangle(*m_RT, e.position(), nullptr, world)) return;
  // Height and horizontal position are clamped separately, so an element held at one edge can
  // still slide along it.
  if (hasBound_[0] && world.y > _bound.x) world.y = _bound.x;
  else if (hasBound_[1] && world.y < _bound.y) world.y = _bound.y;
  if (hasBound_[2] && world.x < _bound.z) world.x = _bound.z;
  else if (hasBound_[3] && world.x > _bound.w) world.x = _bound.w;
  transform().set_position(world);
}

}  // namespace Client
