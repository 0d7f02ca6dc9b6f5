/*
 * Keeps scene builders by name and carries out requested loads. LoadScene only notes the name;
 * ProcessPending later checks it, destroys the roots that do not survive, builds the scene,
 * completes the waiting operations and calls the listeners.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

AsyncOp<> SceneManager::LoadScene(const std::string& name) {
  // A later request replaces an earlier one that has not run: after A then B only B is built, and
  // both operations complete with it.
  pending_ = name;
  AsyncOp<> op;
  waiting_.push_back(op);
  return op;
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  // Request and waiters are taken out first, so a builder or listener that calls LoadScene starts
  // a fresh request for the next pass.
  std::string name = std::move(pending_);
  pending_.clear();
  auto waiting = std::move(waiting_);
  waiting_.clear();

  auto it = builders_.find(name);
  // Without an existence test the loader is assumed to have the scene, and a failure shows only
  // after the old roots are gone.
  bool known = it != builders_.end() || (fileLoader_ && (!fileExists_ || fileExists_(name)));
  if (!known) {
    Log::Error("Scene '" + name + "' cannot be loaded: no such scene");
    for (auto& op : waiting) op.Complete();
    return;
  }

  Engine& e = Engine::Get();
  // Everything but the surviving roots goes, most recent first.
  std::vector<Ref<SceneObject>> doomed;
  for (auto& r : e.roots())
    if (r && r->alive() && !r->survivesSceneLoad()) doomed.emplace_back(r.get());
  for (auto it2 = doomed.rbegin(); it2 != doomed.rend(); ++it2)
    if (SceneObject* o = it2->get()) e.DestroyObjectNow(*o);

  active_ = name;
  bool built = false;
  if (it != builders_.end()) {
    built = Engine::Guard("scene builder", it->second);
  } else {
    Engine::Guard("scene file", [&] { built = fileLoader_(name); });
    if (!built) Log::Error("Scene '" + name + "' cannot be loaded: no scene file");
  }
  for (auto& op : waiting) op.Complete();
  // Copied because a listener may add or remove listeners while the loop runs.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) Engine::Guard("scene loaded listener", [&] { fn(name); });
}

}  // namespace engine
