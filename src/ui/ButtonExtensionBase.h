#pragma once
// What the client's two buttons share: the pointer flags, the long press that
// can repeat while the pointer stays down, the click and submit steps, the
// label lookup, and the static helpers for finding loaded objects and building
// UI objects in code. The buttons add their events and feedback through the
// hooks below.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/assets/Asset.h"

namespace engine {
class Text;
}

namespace Client {

class ButtonExtensionBase : public engine::Selectable,
                            public engine::IPointerClickHandler,
                            public engine::ISubmitHandler {
 public:
  using ButtonClickedEvent = engine::UIEvent<>;

  ButtonClickedEvent& onClick() { return m_OnClick; }
  ButtonClickedEvent& onLongClick() { return m_OnLongClick; }
  bool isDown() const { return isPointerDown; }
  bool isEnter() const { return isPointerInside; }

  // The label on the child "Text", else on the first child; null / ignored when none.
  engine::Text* textComponent() const;
  const std::string* text() const;
  void set_text(const std::string& value);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnSubmit(engine::BaseEventData& e) override;
  void OnDisabled() override;

  float onLongWaitTime = 1.5f;
  bool onLongContinue = false;
  ButtonClickedEvent m_OnClick;
  ButtonClickedEvent m_OnLongClick;
  bool isPointerDown = false;
  bool isPointerInside = false;
  float downTime = 0;

  // ---- finding loaded objects ----

  // The first loaded object of kind T named `name`: for assets, the objects
  // loaded from bundles (static store, then dynamic); for scene objects and
  // components, every object of the scene, inactive ones included. Null when
  // none matches.
  template <class T>
  static T* findRes(const std::string& name);

  // ---- building UI objects in code ----

  static engine::SceneObject* CreateUIElementRoot(const std::string& name, engine::Vec2 size);
  static engine::SceneObject* CreateUIElementRoot(const std::string& name, float w, float h);
  static engine::SceneObject* CreateUIObject(const std::string& name, engine::SceneObject* parent);
  static engine::SceneObject* CreateUIText(const std::string& name, const std::string& text,
                                           engine::SceneObject* parent);
  static void SetDefaultTextValues(engine::Text& text);
  // Nothing when parent is null; else child goes under parent (local values
  // kept, not its world position) and takes the parent's layer, descendants too.
  static void SetParentAndAlign(engine::SceneObject* child, engine::SceneObject* parent);
  static void SetLayerRecursively(engine::SceneObject* obj, int layer);
  // "Canvas" on the layer "UI": an overlay canvas, a scaler and a raycaster.
  static engine::SceneObject* CreateNewUI();

 protected:
  bool Usable() const { return isActiveAndEnabled() && IsInteractable(); }

  // Hooks, each run only when the step applies (see the .cpp).
  virtual void Pressed(engine::PointerEventData& e) = 0;
  virtual void Released(engine::PointerEventData& e) = 0;
  virtual void Entered(engine::PointerEventData& e) = 0;
  virtual void Exited(engine::PointerEventData& e) = 0;
  // Runs before onClick; false stops the click there.
  virtual bool BeforeClick() { return true; }

 private:
  void Click();
  void LongClick();
  engine::Routine LongPressRoutine();
  engine::Routine FinishSubmit();

  static std::vector<engine::Asset*> LoadedAssets();
};

// ---- templates ----

template <class T>
T* ButtonExtensionBase::findRes(const std::string& name) {
  if constexpr (std::is_base_of_v<engine::Asset, T>) {
    for (engine::Asset* a : LoadedAssets())
      if (auto* t = dynamic_cast<T*>(a); t && t->name() == name) return t;
    return nullptr;
  } else if constexpr (std::is_same_v<T, engine::SceneObject>) {
    engine::SceneObject* found = nullptr;
    engine::SceneObject::ForEach([&](engine::SceneObject& o) {
      if (!found && o.alive() && o.name() == name) found = &o;
    });
    return found;
  } else {
    static_assert(std::is_base_of_v<engine::Component, T>, "findRes looks for assets, scene objects or components");
    // Inactive objects included, so the active ones need no second walk.
    for (T* t : engine::SceneObject::FindObjectsOfType<T>(true))
      if (t->sceneObject().name() == name) return t;
    return nullptr;
  }
}

}  // namespace Client
