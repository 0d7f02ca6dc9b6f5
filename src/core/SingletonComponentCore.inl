// Template bodies of Client::detail::SingletonComponentCore (included by SingletonComponentBase.h).

#include "core/TypeNames.h"

namespace Client::detail {

template <class T, bool kUseTemplate>
void SingletonComponentCore<T, kUseTemplate>::EnsureResetRegistered() {
  static const bool registered = [] {
    RegisterReset([] {
      std::lock_guard lock(mInstanceLock);
      instance = nullptr;
      mDestroyedOnApplicationQuit = false;
    });
    return true;
  }();
  (void)registered;
}

template <class T, bool kUseTemplate>
T* SingletonComponentCore<T, kUseTemplate>::FindOrMake() {
  // 1. The live components of T: the first becomes the instance, the others' objects go.
  std::vector<T*> found;
  for (T* c : engine::SceneObject::FindObjectsOfType<T>()) {
    if (!c->IsForcefullyDestroyed() && !c->PendingDestroy()) found.push_back(c);
  }
  if (!found.empty()) {
    instance = found.front();
    for (size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]->sceneObject());
    return instance.get();
  }
  // 2. The template, or a new empty object; named after T.
  const std::string name = ShortTypeName<T>();
  T* made = nullptr;
  if constexpr (kUseTemplate) {
    if (engine::SceneObject* copy = InstantiateSingletonTemplate(name)) {
      made = copy->GetComponent<T>();
      if (!made) made = &copy->AddComponent<T>();
    }
  }
  if (!made) {
    auto& obj = engine::SceneObject::Create(name);
    made = &obj.AddComponent<T>();
  }
  // Adding the component may already have registered one (its own hooks may ask).
  if (!instance) instance = made;
  instance->sceneObject().set_name(name);
  return instance.get();
}

template <class T, bool kUseTemplate>
T* SingletonComponentCore<T, kUseTemplate>::Singleton() {
  EnsureResetRegistered();
  if (mDestroyedOnApplicationQuit) {
    LogSingletonDestroyed(FullTypeName<T>());
    return nullptr;
  }
  T* current = nullptr;
  {
    std::lock_guard lock(mInstanceLock);
    current = instance ? instance.get() : FindOrMake();
  }
  if (current && !current->IsInitialized()) current->Init();
  return instance.get();
}

template <class T, bool kUseTemplate>
bool SingletonComponentCore<T, kUseTemplate>::InitRegistration() {
  EnsureResetRegistered();
  mIsInitialized = true;
  T* self = static_cast<T*>(this);
  {
    std::lock_guard lock(mInstanceLock);
    if (!instance) {
      instance = self;
    } else if (instance.get() != self) {
      engine::Destroy(sceneObject());
      return false;
    }
  }
  engine::DontDestroyOnLoad(sceneObject());
  return true;
}

template <class T, bool kUseTemplate>
void SingletonComponentCore<T, kUseTemplate>::OnDestroyed() {
  if (instance.get() == static_cast<SingletonComponentBase*>(this) && !mIsForcefullyDestroyed)
    mDestroyedOnApplicationQuit = true;
}

}  // namespace Client::detail
