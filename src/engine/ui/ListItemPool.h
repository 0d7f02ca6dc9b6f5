#pragma once
// The cells of a recycling view. The children of the view's content at set-up
// are its item templates, found by object name ("ItemBlueprint0", ...); they are
// switched off and stay in the content. A cell is a copy of a template; a cell
// scrolled out of sight goes back to its template's free list, switched off,
// and the next request for that template takes it again.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ListItemPool;

// What every cell of a recycling view carries: its index while shown (-1 while
// free), the template it was made from, and a flag its owner sets once the
// cell's own set-up has run (a reused cell keeps it).
class ListItem : public SceneBehaviour {
 public:
  int ItemIndex() const { return itemIndex_; }
  const std::string& ItemPrefabName() const { return prefabName_; }
  bool IsInitHandlerCalled() const { return m_IsInitHandlerCalled; }
  void set_IsInitHandlerCalled(bool v) { m_IsInitHandlerCalled = v; }
  RectTransform* CachedRectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

  bool m_IsInitHandlerCalled = false;

 private:
  friend class ListItemPool;
  friend class LoopListView;
  friend class StaggeredGridView;
  int itemIndex_ = -1;
  std::string prefabName_;
};

class ListItemPool {
 public:
  // Takes the content's present children as the templates (a later call adds new ones).
  void CollectTemplates(RectTransform& content);
  bool HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }
  // The name of the first template ("" when there is none).
  const std::string& firstTemplateName() const { return firstName_; }
  // The template's own rectangle (its size before any cell was made), or null.
  RectTransform* TemplateRect(const std::string& name) const;

  // A switched-on cell of the template, reused when one is free; null (logged)
  // for an unknown template. The cell carries an item of type T (added when the
  // template has none).
  template <class T>
  T* Take(const std::string& name);
  // Switches the cell off and keeps it for its template.
  void Give(ListItem& item);
  // Destroys the free cells.
  void DestroyFree();
  size_t freeCount() const;

 private:
  SceneObject* TakeObject(const std::string& name);
  struct Template {
    Ref<SceneObject> source;
    std::vector<Ref<SceneObject>> free;
  };
  std::map<std::string, Template> templates_;
  std::string firstName_;
  Ref<RectTransform> content_;
};

template <class T>
T* ListItemPool::Take(const std::string& name) {
  SceneObject* o = TakeObject(name);
  if (!o) return nullptr;
  T* item = o->GetComponent<T>();
  if (!item) item = &o->AddComponent<T>();
  item->prefabName_ = name;
  return item;
}

}  // namespace engine
