/*
 * Takes over item handling from the base dropdown. A click flips IsShow and opens or hides the
 * list; on opening, PrepareList replaces the items' listeners so that a choice runs through
 * OnItemChanged, which updates the value and closes the list again.
 */
#include "ui/SorvelDropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Client {

void SorvelDropdown::OnPointerClick(engine::PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  // The callbacks below run outside code that may destroy this dropdown, so self is tested before
  // members are touched again.
  const engine::Ref<SorvelDropdown> self(this);
  IsShow = !IsShow;
  if (IsShow) {
    Show();
    PrepareList();
  } else {
    Hide();
  }
  if (self && OnShow) OnShow(IsShow);
}

void SorvelDropdown::PrepareList() {
  // The "Dropdown List" just made (a list hidden this frame may still be there).
  engine::SceneObject* list = this->list();
  engine::Transform* content = list ? list->transform().Find(kContentPath) : nullptr;
  toggleRoot = engine::Ref<engine::Transform>(content);
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Transform* child = content->GetChild(i);
    if (!child->sceneObject().activeInHierarchy()) continue;
    auto* item = child->sceneObject().GetComponent<engine::Toggle>();
    if (!item) continue;
    // Listeners go first, so the items' earlier handlers no longer react to a choice.
    item->onValueChanged().RemoveAllListeners();
    // With every item off, choosing the current one also switches it on and so reports a choice.
    item->SetIsOnWithoutNotify(false);
    engine::Ref<engine::Toggle> ref(item);
    item->onValueChanged().AddListener([this, ref](bool) {
      if (engine::Toggle* t = ref.get()) OnItemChanged(*t);
    });
  }
}

void SorvelDropdown::OnItemChanged(engine::Toggle& toggle) {
  if (!toggle.isOn()) {
    // Choosing the item again switched it off: back on, which comes here again.
    toggle.set_isOn(true);
    return;
  }
  // Sibling 3 gives option 2; the template itself gives -1 and is ignored.
  const int index = toggle.transform().GetSiblingIndex() - 1;  // after the item template
  if (index < 0) return;
  const engine::Ref<SorvelDropdown> self(this);
  if (index == value() && AlwaysCallback) m_OnValueChanged.Invoke(value());
  else set_value(index);
  if (self) Close();
}

void SorvelDropdown::Close() {
  const engine::Ref<SorvelDropdown> self(this);
  Hide();
  // Cleared here as well as on a click, so the click after a choice opens the list.
  IsShow = false;
  if (self && OnShow) OnShow(false);
}

}  // namespace Client
