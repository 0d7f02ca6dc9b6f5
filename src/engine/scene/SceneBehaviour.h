#pragma once
// The base of components with life-cycle hooks, routines and timed calls.
//
// Hook order for one behaviour: OnCreate (first time its object is active in the
// hierarchy) -> OnEnabled (whenever it becomes enabled and active) -> OnStart
// (once, in the frame after it was first switched on) -> each frame OnPhysicsStep*
// / OnFrame / OnLateFrame / OnGui -> OnDisabled -> OnDestroyed.
// Behaviours are called in the order they were switched on, each for the
// per-frame hooks its class overrides (see FrameHooks.h).

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneBehaviour : public Component {
 public:
  SceneBehaviour();
  ~SceneBehaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Life-cycle hooks (override as needed).
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnGui() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines. The first step runs inside the call. A name lets StopRoutine(name) find it.
  RoutineHandle StartRoutine(Routine routine, const std::string& name = {});
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(const std::string& name);
  void StopAllRoutines();

  // Timed calls on scaled game time; dropped when this behaviour is destroyed.
  void Invoke(double delaySeconds, std::function<void()> fn, const std::string& name = {});
  void InvokeRepeating(double delaySeconds, double rateSeconds, std::function<void()> fn,
                       const std::string& name = {});
  void CancelInvokes();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Engine bookkeeping (not for feature code).
  bool created_ = false;
  bool started_ = false;
  bool registered_ = false;
  int listIndex_ = -1;

 private:
  bool enabled_ = true;
};

}  // namespace engine
