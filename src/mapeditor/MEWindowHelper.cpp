#include "mapeditor/MEWindowHelper.h"

#include "editor/UICodingWindow.h"

namespace Client::MapEditor {

namespace {
engine::Ref<MEWindowHelper>& Kept() {
  static engine::Ref<MEWindowHelper> helper;
  return helper;
}
}  // namespace

MEWindowHelper* MEWindowHelper::Instance() {
  if (!Kept()) Kept() = engine::Ref<MEWindowHelper>(engine::SceneObject::FindObjectOfType<MEWindowHelper>(true));
  return Kept().get();
}

void MEWindowHelper::OnStart() {
  for (const auto& hidden : {TopLeftEdit, StartBtn, Trash})
    if (engine::SceneObject* o = hidden.get()) o->transform().set_localScale({0, 0, 0});
  if (engine::SceneObject* window = CodingWindowObject())
    codingWindow = engine::Ref<UICodingWindow>(window->GetComponent<UICodingWindow>());
}

engine::SceneObject* MEWindowHelper::CodingWindowObject() const {
  engine::Transform* child = sceneObject().transform().Find(kCodingWindowName);
  return child ? &child->sceneObject() : nullptr;
}

IProgramSource* MEWindowHelper::programSource() const {
  engine::SceneObject* window = CodingWindowObject();
  return window ? window->GetComponent<IProgramSource>() : nullptr;
}

}  // namespace Client::MapEditor
