/*
 * Lends out click-catching blockers from a shared pool and tracks the open ones by key. Open takes
 * a blocker from the pool, resets it and records it; Close removes the record and gives the
 * blocker back. The records hold weak references, so a blocker destroyed with its scene reads as
 * not open.
 */
#include "mapeditor/ModalHelper.h"

#include "engine/ui/Image.h"

namespace Client::MapEditor {

Templates<ModalHelper>& ModalHelper::templates() {
  static Templates<ModalHelper> pool;
  return pool;
}

std::unordered_map<int, engine::Ref<ModalHelper>>& ModalHelper::used() {
  static std::unordered_map<int, engine::Ref<ModalHelper>> open;
  return open;
}

void ModalHelper::OnPointerClick(engine::PointerEventData& e) {
  if (e.button() != engine::PointerEventData::InputButton::Left) return;
  if (OnClick) {
    auto action = OnClick;  // the action may close this blocker
    action();
  }
}

// Delete erases the template's name before it destroys the spares, so a spare that gets here in
// turn finds nothing more to delete.
void ModalHelper::OnDestroyed() {
  // The next Open makes a new template.
  templates().Delete(key);
  std::erase_if(used(), [this](const auto& entry) { return !entry.second || entry.second.get() == this; });
}

int ModalHelper::Open(engine::SceneObject& panel, const engine::Sprite* sprite, std::optional<engine::Color> color,
                      std::function<void()> onClick) {
  // A template already in the scene is preferred; one is built in code only when the search finds
  // none.
  if (!templates().Alive(key)) {
    templates().FindTemplates();
    if (!templates().Alive(key)) CreateTemplate();
  }
  ModalHelper& blocker = templates().Instance(key);
  engine::SceneObject& object = blocker.sceneObject();
  object.transform().SetParent(panel.transform().parent(), false);
  object.SetActive(true);
  // This also puts the blocker above the panel, so the caller must make the panel the last sibling
  // afterwards, as BasePanel::ShowPanel does.
  object.transform().SetAsLastSibling();
  // A spare may still have the rectangle that UseRect gave it, so it is stretched over the whole
  // parent again.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform())) {
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_sizeDelta({0, 0});
    rect->set_anchoredPosition({0, 0});
  }
  if (auto* image = object.GetComponent<engine::Image>()) {
    if (sprite) image->set_sprite(const_cast<engine::Sprite*>(sprite));
    if (color) image->set_color(*color);
  }
  blocker.OnClick = std::move(onClick);
  // A reused spare gets its old key again, so a caller must forget a key once it has closed it.
  const int index = object.GetInstanceID();
  used()[index] = engine::Ref<ModalHelper>(&blocker);
  return index;
}

void ModalHelper::Close(int index) {
  auto it = used().find(index);
  if (it == used().end()) return;
  // The reference is copied because erasing the entry invalidates the iterator. With the entry
  // gone, a second Close cannot put the blocker in the cache twice.
  engine::Ref<ModalHelper> blocker = it->second;
  used().erase(it);
  if (ModalHelper* b = blocker.get()) {
    b->OnClick = nullptr;
    templates().ToCache(*b);
  }
}

void ModalHelper::UseRect(int index, const engine::RectTransform& rect) {
  ModalHelper* blocker = Opened(index);
  if (!blocker) return;
  auto* own = dynamic_cast<engine::RectTransform*>(&blocker->sceneObject().transform());
  if (!own) return;
  // Anchors and pivot go first, since position and size are measured against them.
  own->set_anchorMin(rect.anchorMin());
  own->set_anchorMax(rect.anchorMax());
  own->set_pivot(rect.pivot());
  own->set_position(rect.position());
  own->set_sizeDelta(rect.sizeDelta());
}

bool ModalHelper::ContainModal(int index) { return Opened(index) != nullptr; }

ModalHelper* ModalHelper::Opened(int index) {
  auto it = used().find(index);
  return it == used().end() ? nullptr : it->second.get();
}

void ModalHelper::CreateTemplate() {
  engine::SceneObject& object = engine::SceneObject::Create(key);
  object.AddComponent<engine::RectTransform>();
  auto& helper = object.AddComponent<ModalHelper>();
  object.AddComponent<engine::Image>();
  templates().Add(key, helper, true);
  object.SetActive(false);
}

}  // namespace Client::MapEditor
