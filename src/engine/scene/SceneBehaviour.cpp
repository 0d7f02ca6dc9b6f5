/*
 * Switches a behaviour on and off with the current engine and hands its routines and timed calls
 * to that engine, which does the bookkeeping. An enabled change that takes effect updates the
 * engine's registration first and runs the matching hook after it.
 */
#include "engine/scene/SceneBehaviour.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/Log.h"

namespace engine {

SceneBehaviour::SceneBehaviour() { detail::NoteBaseFrameHooks(*this); }

SceneBehaviour::~SceneBehaviour() {
  if (registered_ && Engine::Exists()) Engine::Get().UnregisterBehaviour(*this);
}

void SceneBehaviour::set_enabled(bool on) {
  if (on == enabled_) return;
  // The flag is stored even when the object is inactive or OnCreate is still to come; only
  // registration and hooks are held back.
  enabled_ = on;
  if (!alive()) return;
  SceneObject& o = sceneObject();
  if (!o.activeInHierarchy() || !created_) return;
  Engine& e = Engine::Get();
  if (on) {
    e.RegisterBehaviour(*this);
    Engine::Guard("OnEnabled", [this] { OnEnabled(); });
  } else if (registered_) {
    // Reached only while registered, so a behaviour that was never switched on gets no OnDisabled.
    e.UnregisterBehaviour(*this);
    Engine::Guard("OnDisabled", [this] { OnDisabled(); });
  }
}

bool SceneBehaviour::isActiveAndEnabled() const {
  return enabled_ && alive() && sceneObject().activeInHierarchy();
}

RoutineHandle SceneBehaviour::StartRoutine(Routine routine, const std::string& name) {
  return Engine::Get().StartRoutine(*this, std::move(routine), name);
}

// The handle alone picks the routine; this behaviour is not passed along.
void SceneBehaviour::StopRoutine(const RoutineHandle& handle) { Engine::Get().StopRoutine(handle); }
void SceneBehaviour::StopRoutine(const std::string& name) { Engine::Get().StopRoutine(this, name); }
void SceneBehaviour::StopAllRoutines() { Engine::Get().StopRoutinesOf(this); }

void SceneBehaviour::Invoke(double delay, std::function<void()> fn, const std::string& name) {
  Engine::Get().AddInvoke(*this, delay, 0, std::move(fn), name);
}

void SceneBehaviour::InvokeRepeating(double delay, double rate, std::function<void()> fn, const std::string& name) {
  // Zero is what Invoke passes for a single call, so it cannot serve as a repeat rate.
  if (rate <= 0) {
    Log::Error("InvokeRepeating: the repeat rate must be greater than zero");
    return;
  }
  Engine::Get().AddInvoke(*this, delay, rate, std::move(fn), name);
}

// A null name means every timed call of this behaviour.
void SceneBehaviour::CancelInvokes() { Engine::Get().CancelInvokes(this, nullptr); }
void SceneBehaviour::CancelInvoke(const std::string& name) { Engine::Get().CancelInvokes(this, &name); }
bool SceneBehaviour::IsInvoking() const { return Engine::Get().IsInvoking(this, nullptr); }
bool SceneBehaviour::IsInvoking(const std::string& name) const { return Engine::Get().IsInvoking(this, &name); }

}  // namespace engine
