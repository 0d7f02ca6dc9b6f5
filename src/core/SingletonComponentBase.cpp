#include "core/SingletonComponentBase.h"

#include "core/CoreServices.h"
#include "engine/assets/Blueprint.h"
#include "engine/scene/Log.h"

engine::Transform* SingletonComponentBase::cachedTransform() {
  if (!mTransform) mTransform = &transform();
  return mTransform;
}

engine::SceneObject* SingletonComponentBase::cachedSceneObject() {
  if (!mSceneObject) mSceneObject = &sceneObject();
  return mSceneObject;
}

void SingletonComponentBase::Reset() {
  mTransform = nullptr;
  mSceneObject = nullptr;
  mIsInitialized = false;
  mIsForcefullyDestroyed = false;
}

void SingletonComponentBase::ForceDestroy() {
  mIsForcefullyDestroyed = true;
  // The registration goes first, so a lookup made during destruction no longer finds this
  // instance.
  ForgetInstance();
  engine::Destroy(sceneObject());
}

bool SingletonComponentBase::PendingDestroy() const {
  // A mark on any ancestor counts too, because destroying a parent takes its children along.
  for (const engine::SceneObject* o = &sceneObject(); o; o = o->parentObject())
    if (o->pendingDestroy_) return true;
  return false;
}

namespace {
std::mutex g_ResetMutex;
std::vector<std::function<void()>>& Resets() {
  // Built on first use, so registration also works during static initialisation.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void SingletonComponentBase::RegisterReset(std::function<void()> reset) {
  std::lock_guard lock(g_ResetMutex);
  Resets().push_back(std::move(reset));
}

void SingletonComponentBase::ResetAllSingletons() {
  std::vector<std::function<void()>> resets;
  {
    std::lock_guard lock(g_ResetMutex);
    // The resets run from a copy after the lock is released; one that called RegisterReset under
    // this non-recursive mutex would deadlock.
    resets = Resets();
  }
  for (auto& r : resets) r();
}

namespace Client::detail {

engine::SceneObject* InstantiateSingletonTemplate(const std::string& shortName) {
  const std::string path = "Kelmarks/Singleton/" + shortName;
  CoreServices* services = CoreServices::Get();
  const engine::Blueprint* blueprint = services ? services->LoadTemplate(path) : nullptr;
  if (!blueprint) return nullptr;
  engine::Log::Debug("[SingletonPattern] " + shortName + " is made from its template " + path);
  return engine::Instantiate(blueprint, nullptr);
}

void LogSingletonDestroyed(const std::string& fullName) {
  engine::Log::Warning("[SingletonPattern] " + fullName + " instance is already destroyed.");
}

}  // namespace Client::detail
