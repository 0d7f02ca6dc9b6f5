#pragma once
// A pool of named templates (scene components T implementing ITemplatable)
// and of spare, inactive instances of each. Instance takes a spare when there
// is one, else copies the template; ToCache gives an instance back.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/base/Object.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "mapeditor/ITemplatable.h"

namespace Client::MapEditor {

template <class T>
class Templates {
 public:
  explicit Templates(std::function<void(T&)> onCreate = {}) : onCreateCallback(std::move(onCreate)) {}

  // Every loaded template of T in the scene (active or not) joins the pool.
  void FindTemplates() {
    findTemplatesCalled = true;
    for (T* t : engine::SceneObject::FindObjectsOfType<T>(true))
      if (t->IsTemplate()) AddTemplate(*t);
  }

  // Adds the template under its object's name (replacing one of that name) and makes it inactive.
  void AddTemplate(T& t) {
    Add(t.sceneObject().name(), t, true);
    t.sceneObject().SetActive(false);
  }

  void Add(const std::string& name, T& t, bool replace) {
    if (Exists(name)) {
      if (!replace) throw std::invalid_argument("Template with name '" + name + "' already exists.");
      ClearCache(name);
    }
    templates[name] = engine::Ref<T>(&t);
    t.set_IsTemplate(true);
    t.set_TemplateName(name);
  }

  bool Exists(const std::string& name) const { return templates.count(name) != 0; }
  // Whether the name has a template whose object still exists.
  bool Alive(const std::string& name) const {
    auto it = templates.find(name);
    return it != templates.end() && it->second;
  }

  T& Get(const std::string& name) const {
    auto it = templates.find(name);
    if (it == templates.end()) throw std::invalid_argument("Not found template with name '" + name + "'");
    if (!it->second) throw std::invalid_argument("Not found template with name '" + name + "'");
    return *it->second;
  }

  void Delete(const std::string& name) {
    if (templates.erase(name)) ClearCache(name);
  }

  T& Instance(const std::string& name) {
    if (!findTemplatesCalled) FindTemplates();
    Get(name);
    if (!templates[name]) {
      // The template's object is gone: forget every template and look again.
      templates.clear();
      FindTemplates();
    }
    T& templ = Get(name);
    auto& spares = cache[name];
    while (!spares.empty()) {
      engine::Ref<T> spare = spares.back();
      spares.pop_back();
      if (T* s = spare.get()) {
        s->sceneObject().transform().SetParent(templ.sceneObject().transform().parent(), false);
        return *s;
      }
    }
    engine::SceneObject* copy = engine::Instantiate(&templ.sceneObject(), templ.sceneObject().transform().parent());
    T* made = copy ? copy->GetComponent<T>() : nullptr;
    if (!made) throw std::runtime_error("Template '" + name + "' made no instance");
    made->set_TemplateName(name);
    made->set_IsTemplate(false);
    if (onCreateCallback) onCreateCallback(*made);
    return *made;
  }

  void ToCache(T& instance) {
    instance.sceneObject().SetActive(false);
    cache[instance.TemplateName()].push_back(engine::Ref<T>(&instance));
  }

  void ClearCache() {
    for (auto& [name, spares] : cache) {
      for (auto& s : spares) DestroyCached(s.get());
      std::vector<engine::Ref<T>>().swap(spares);
    }
  }

  void ClearCache(const std::string& name) {
    auto it = cache.find(name);
    if (it == cache.end()) return;
    for (auto& s : it->second) DestroyCached(s.get());
    std::vector<engine::Ref<T>>().swap(it->second);
  }

  void DestroyCached(T* t) {
    if (t) engine::Destroy(t->sceneObject());
  }

  size_t CachedCount(const std::string& name) const {
    auto it = cache.find(name);
    return it == cache.end() ? 0 : it->second.size();
  }

 private:
  std::map<std::string, engine::Ref<T>> templates;
  std::map<std::string, std::vector<engine::Ref<T>>> cache;
  bool findTemplatesCalled = false;
  std::function<void(T&)> onCreateCallback;
};

}  // namespace Client::MapEditor
