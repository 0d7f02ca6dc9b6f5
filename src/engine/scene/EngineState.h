#pragma once
// Engine-internal state shared by the scene files (not for feature code).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/RoutineState.h"

namespace engine {

struct Engine::TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double startMono = 0;
  double lastMono = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double physicsAccumulator = 0;
  int32_t frameCount = 0;
  bool inPhysics = false;
  int32_t targetFrameRate = -1;
};

struct Engine::Impl {
  struct Invoke {
    Ref<SceneBehaviour> host;
    const SceneBehaviour* hostPtr = nullptr;
    double due = 0;
    // Zero stands for a single call: SceneBehaviour::Invoke passes 0, while InvokeRepeating
    // refuses rates of zero or less.
    double rate = 0;
    std::function<void()> fn;
    std::string name;
    bool dead = false;
  };
  struct Hook {
    int id;
    // On the heap: a call stays where it is while a running stage's list grows. A hook
    // removed while a stage runs (it may be the running one) is only marked, and leaves
    // its list once no stage runs.
    std::unique_ptr<const std::function<void()>> fn;
    bool removed = false;
  };
  static constexpr size_t kStages = static_cast<size_t>(Stage::EndOfFrame) + 1;
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  std::vector<Invoke> invokes;
  std::array<std::vector<Hook>, kStages> hooks;  // by Stage
  int stagePasses = 0;                            // stages running (a hook may run a frame)
  bool hooksRemoved = false;                      // marked hooks wait for the sweep
  // Takes the marked hooks out of their lists (no stage running).
  void SweepRemovedHooks();
  std::vector<std::pair<int, std::function<void(Object&)>>> destroyListeners;
  std::vector<std::pair<int, std::function<void()>>> collectionListeners;
  std::vector<Ref<SceneBehaviour>> pendingStarts;
  // Beside the engine's behaviour list: the per-frame hooks each one's class overrides,
  // and for each hook the places in that list of those that override it, in list order.
  std::vector<uint8_t> behaviourHooks;
  std::array<std::vector<uint32_t>, kFrameHookCount> hookCallers;
  FrameHookCache frameHooks;
  std::vector<Ref<SceneObject>> pendingObjectDestroys;
  std::vector<Ref<Component>> pendingComponentDestroys;
  std::vector<const Object*> destroying;  // objects and components inside their immediate destruction
  int nextHookId = 1;
  int routinePass = 0;
};

}  // namespace engine
