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
  window();
}

UICodingWindow* MEWindowHelper::window() {
  if (!codingWindow) {
    engine::Transform* child = sceneObject().transform().Find(kCodingWindowName);
    codingWindow = engine::Ref<UICodingWindow>(child ? child->sceneObject().GetComponent<UICodingWindow>() : nullptr);
  }
  UICodingWindow* w = codingWindow.get();
  // A window placed in a scene is set up by its first activation (its
  // panels, its bus subscriptions); the game's window stack does that for
  // the windows it opens.
  if (w && !w->IsStart()) w->SetActive(w->sceneObject().activeSelf());
  return w;
}

}  // namespace Client::MapEditor
