#pragma once
// Bookkeeping of one started routine (engine internal).

#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneBehaviour;

namespace detail {

struct RoutineState {
  Routine::Handle handle;
  const SceneBehaviour* host = nullptr;
  Ref<SceneBehaviour> hostRef;
  std::string name;
  bool finished = false;
  bool running = false;  // inside its own step (its frame must outlive that step)
  double waitStart = 0;
  int32_t waitFrame = 0;
  std::shared_ptr<RoutineState> child;

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() { Finish(); }

  // Ends the routine. One that ends itself from inside its step runs on to its
  // next wait; its frame is freed when that step returns (ReleaseIfFinished).
  void Finish() {
    finished = true;
    if (!running) ReleaseIfFinished();
  }
  void ReleaseIfFinished() {
    if (finished && handle) {
      auto h = handle;
      handle = {};
      h.destroy();
    }
  }
};

}  // namespace detail
}  // namespace engine
