#pragma once
// The non-generic part of the singleton components: the caches, the
// initialisation and forced-destruction flags, and the registration shared by
// the application's and the launch layer's copies (SingletonComponent.h,
// LaunchSingletonComponent.h).

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"

class SingletonComponentBase : public engine::SceneBehaviour {
 public:
  engine::Transform* cachedTransform();
  engine::SceneObject* cachedSceneObject();

  // Destroys the scene object; the registered instance counts as absent from
  // now on, so the next Singleton access makes a new one without a warning.
  void ForceDestroy();

  // Empties the caches and clears the flags.
  virtual void Reset();
  // Registration (see the copies).
  virtual void Init() = 0;

  bool IsInitialized() const { return mIsInitialized; }
  bool IsForcefullyDestroyed() const { return mIsForcefullyDestroyed; }

  // Forgets every registered instance and every "already destroyed" mark, as
  // at process start (an engine restart, tests).
  static void ResetAllSingletons();

 protected:
  // Whether the component's object is about to be destroyed at the end of the frame.
  bool PendingDestroy() const;
  // Called by ForceDestroy before the object goes: drop the registration.
  virtual void ForgetInstance() = 0;
  static void RegisterReset(std::function<void()> reset);

  engine::Transform* mTransform = nullptr;
  engine::SceneObject* mSceneObject = nullptr;
  bool mIsInitialized = false;
  bool mIsForcefullyDestroyed = false;
};

namespace Client::detail {

// The lookup and registration of one singleton component type T.
// kUseTemplate: look for a template "Kelmarks/Singleton/<T>" before making an
// empty object (the application's copy only).
template <class T, bool kUseTemplate>
class SingletonComponentCore : public SingletonComponentBase {
 public:
  // The one component (found, made from its template, or made anew), Init run.
  // Null, with a warning, after the registered component was destroyed other
  // than by ForceDestroy. Main thread.
  static T* Singleton();
  static void set_Singleton(T* value) { instance = value; }

  void Init() override { InitRegistration(); }
  void OnDestroyed() override;

 protected:
  // Steps 2 to 4 of Init; false when this component was a second one and its
  // object is being destroyed.
  bool InitRegistration();
  void ForgetInstance() override {
    if (instance.get() == static_cast<SingletonComponentBase*>(this)) instance = nullptr;
  }

 private:
  static T* FindOrMake();
  static void EnsureResetRegistered();

  inline static engine::Ref<T> instance;
  inline static std::recursive_mutex mInstanceLock;
  inline static bool mDestroyedOnApplicationQuit = false;
};

// Made from the template (application copy) or as a new empty object.
engine::SceneObject* InstantiateSingletonTemplate(const std::string& shortName);
void LogSingletonDestroyed(const std::string& fullName);

}  // namespace Client::detail

#include "core/SingletonComponentCore.inl"
