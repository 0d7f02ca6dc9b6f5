/*
 * Looks up the cell's parts by path and keeps them as references. A path or Text component that is
 * not found leaves a null reference, so code that switches the looks has to allow for it.
 */
#include "ui/DragItem.h"

#include "engine/scene/SceneObject.h"

namespace Client {

namespace {
engine::SceneObject* Part(engine::Transform& cell, const char* path) {
  engine::Transform* t = cell.Find(path);
  return t ? &t->sceneObject() : nullptr;
}
}  // namespace

void DragItem::Init() {
  engine::Transform& cell = *cachedTransform();
  mRoot = engine::Ref<engine::SceneObject>(Part(cell, "root"));
  engine::SceneObject* text = Part(cell, "root/Text");
  mText = engine::Ref<engine::Text>(text ? text->GetComponent<engine::Text>() : nullptr);
  mArrow = engine::Ref<engine::SceneObject>(Part(cell, "root/arrow"));
  mWaitingIcon = engine::Ref<engine::SceneObject>(Part(cell, "root/waiticon"));
}

}  // namespace Client
