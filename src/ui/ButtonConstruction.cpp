// The buttons' static helpers: loaded objects by name, and UI objects built in code.

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "resource/RBundle.h"
#include "ui/ButtonExtensionBase.h"

namespace Client {

// Gathers the bundle objects for findRes, which returns the first match: on equal names the static
// store wins over the dynamic one. Empty refs are skipped, and an object held in both stores is
// listed twice.
std::vector<engine::Asset*> ButtonExtensionBase::LoadedAssets() {
  std::vector<engine::Asset*> out;
  const RBundle& bundles = RBundle::Singleton();
  for (const RBundle::Store* store : {&bundles.StaticLoadedObject(), &bundles.DynamicLoadedObject()})
    for (const auto& [bundle, objects] : *store)
      for (const auto& ref : objects)
        if (engine::Asset* a = ref.get()) out.push_back(a);
  return out;
}

engine::SceneObject* ButtonExtensionBase::CreateUIElementRoot(const std::string& name, engine::Vec2 size) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.AddComponent<engine::RectTransform>().set_sizeDelta(size);
  return &o;
}

engine::SceneObject* ButtonExtensionBase::CreateUIElementRoot(const std::string& name, float w, float h) {
  return CreateUIElementRoot(name, engine::Vec2(w, h));
}

// With a null parent the object stays unparented and keeps the layer it was created with.
engine::SceneObject* ButtonExtensionBase::CreateUIObject(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.AddComponent<engine::RectTransform>();
  SetParentAndAlign(&o, parent);
  return &o;
}

engine::SceneObject* ButtonExtensionBase::CreateUIText(const std::string& name, const std::string& text,
                                                       engine::SceneObject* parent) {
  engine::SceneObject* o = CreateUIObject(name, parent);
  auto& label = o->AddComponent<engine::Text>();
  label.set_text(text);
  label.set_alignment(engine::TextAnchor::MiddleCenter);
  SetDefaultTextValues(label);
  // Anchors on opposite corners with no extra size stretch the label over its parent: under a 200
  // by 60 parent it is 200 by 60 too, and it follows later size changes.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&o->transform())) {
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
  }
  return o;
}

// A dark, opaque grey: 50/255 is about 0.196 in each colour channel.
void ButtonExtensionBase::SetDefaultTextValues(engine::Text& text) {
  constexpr float kGrey = 50.0f / 255.0f;
  text.set_color(engine::Color(kGrey, kGrey, kGrey, 1));
}

void ButtonExtensionBase::SetParentAndAlign(engine::SceneObject* child, engine::SceneObject* parent) {
  if (!parent || !child) return;
  child->transform().SetParent(&parent->transform(), false);
  // Runs over the whole subtree, so layers set earlier on the child's descendants are overwritten.
  SetLayerRecursively(child, parent->layer());
}

void ButtonExtensionBase::SetLayerRecursively(engine::SceneObject* obj, int layer) {
  if (!obj) return;
  obj->set_layer(layer);
  for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}

// Builds a new root on each call without looking for an existing canvas. Only this root gets the
// "UI" layer here; objects put under it through SetParentAndAlign take the layer from it.
engine::SceneObject* ButtonExtensionBase::CreateNewUI() {
  engine::SceneObject& root = engine::SceneObject::Create("Canvas");
  root.set_layer(engine::Layers::NameToLayer("UI"));
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  root.AddComponent<engine::CanvasScaler>();
  root.AddComponent<engine::GraphicRaycaster>();
  return &root;
}

}  // namespace Client
