/*
 * Copies templates on demand and reuses the copies. CollectTemplates has to run first, since
 * requests and returns both look a template up by name; TakeObject and Give then move cells out of
 * and into that template's free list.
 */
#include "engine/ui/ListItemPool.h"

#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

void ListItemPool::CollectTemplates(RectTransform& content) {
  content_ = Ref<RectTransform>(&content);
  for (auto& child : content.sceneObject().children()) {
    if (!child || !child->alive()) continue;
    // Cells already made by this pool are not templates.
    if (auto* item = child->GetComponent<ListItem>(); item && !item->prefabName_.empty()) continue;
    const std::string& name = child->name();
    // The first child with a given name becomes its template. On a later call this also passes
    // over the templates already held.
    if (templates_.count(name)) continue;
    templates_[name].source = Ref<SceneObject>(child.get());
    if (firstName_.empty()) firstName_ = name;
    child->SetActive(false);
  }
}

RectTransform* ListItemPool::TemplateRect(const std::string& name) const {
  auto it = templates_.find(name);
  if (it == templates_.end() || !it->second.source) return nullptr;
  return dynamic_cast<RectTransform*>(&it->second.source->transform());
}

SceneObject* ListItemPool::TakeObject(const std::string& name) {
  auto it = templates_.find(name);
  if (it == templates_.end() || !it->second.source) {
    Log::Error("Recycling view: no item template named \"" + name + "\"");
    return nullptr;
  }
  Template& t = it->second;
  while (!t.free.empty()) {
    SceneObject* o = t.free.back().get();
    t.free.pop_back();
    if (!o) continue;  // destroyed by its user while free
    o->SetActive(true);
    return o;
  }
  RectTransform* content = content_.get();
  SceneObject* o = Instantiate(t.source.get(), content ? static_cast<Transform*>(content) : nullptr);
  if (!o) return nullptr;
  o->SetActive(true);
  return o;
}

// A cell must be given back only once: a second entry in the free list would let two requests
// receive the same object.
void ListItemPool::Give(ListItem& item) {
  item.itemIndex_ = -1;
  SceneObject& o = item.sceneObject();
  o.SetActive(false);
  auto it = templates_.find(item.prefabName_);
  if (it == templates_.end()) {
    Destroy(o);
    return;
  }
  it->second.free.emplace_back(&o);
}

void ListItemPool::DestroyFree() {
  for (auto& [name, t] : templates_) {
    for (auto& r : t.free)
      if (SceneObject* o = r.get()) Destroy(*o);
    t.free.clear();
  }
}

// Entries whose object was destroyed stay listed until TakeObject or DestroyFree drops them, so
// only live ones are counted.
size_t ListItemPool::freeCount() const {
  size_t n = 0;
  for (auto& [name, t] : templates_)
    for (auto& r : t.free)
      if (r) ++n;
  return n;
}

}  // namespace engine
