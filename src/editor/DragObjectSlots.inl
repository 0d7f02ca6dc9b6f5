#pragma once
// The slot finder of DragObject.

#include <limits>

#include "editor/UIExpression.h"
#include "engine/ui/RectUtil.h"

namespace Client {

template <class TSlot, class THost>
TSlot* DragObject::GetDropComponet(const engine::PointerEventData& e) {
  engine::SceneObject* hit = e.pointerCurrentRaycast().gameObject.get();
  if (!hit) return nullptr;
  UIExpression* view = hit->GetComponentInParent<UIExpression>();
  if (!view) return nullptr;
  THost* host = nullptr;
  for (engine::SceneObject* o = &view->sceneObject(); o && !host; o = o->parentObject())
    for (auto* c : o->GetComponents<engine::Component>())
      if ((host = dynamic_cast<THost*>(c))) break;
  if (!host) return nullptr;
  std::vector<TSlot*> slots = host->GetDropComponets();
  if (slots.size() == 1) return slots.front();
  engine::RectTransform* rect = view->rectTransform();
  engine::Vec3 point;
  if (!rect || slots.empty() || !WorldPointOn(*rect, e.position(), point)) return nullptr;
  TSlot* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (TSlot* slot : slots) {
    if (!slot) continue;
    const float d = (slot->transform().position() - point).magnitude();
    if (d < best) {
      best = d;
      nearest = slot;
    }
  }
  return nearest;
}

}  // namespace Client
