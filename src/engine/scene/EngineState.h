#pragma once
// Engine-internal state shared by the scene files (not for feature code).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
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
    double rate = 0;
    std::function<void()> fn;
    std::string name;
    bool dead = false;
  };
  struct Hook {
    int id;
    // Shared: a stage holds on to the call while it runs (a hook may remove itself), and
    // holding it costs a count rather than a copy of the call every frame.
    std::shared_ptr<const std::function<void()>> fn;
  };
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  std::vector<Invoke> invokes;
  std::map<Stage, std::vector<Hook>> hooks;
  std::vector<std::pair<int, std::function<void(Object&)>>> destroyListeners;
  std::vector<std::pair<int, std::function<void()>>> collectionListeners;
  std::vector<Ref<SceneBehaviour>> pendingStarts;
  std::vector<Ref<SceneObject>> pendingObjectDestroys;
  std::vector<Ref<Component>> pendingComponentDestroys;
  std::vector<const Object*> destroying;  // objects and components inside their immediate destruction
  int nextHookId = 1;
  int routinePass = 0;
};

}  // namespace engine
