#pragma once
// The scene object of a scene type: it keeps the switch's parameters, preloads
// what its scene needs and says when it is done, and ticks once the scene runs.

#include <cstdint>
#include <functional>

#include "core/SceneType.h"

namespace Client {

class SceneInterface {
 public:
  using Action = std::function<void()>;
  virtual ~SceneInterface() = default;

  virtual void SetParam(const SceneParam& param) = 0;
  virtual SceneParam GetParam() = 0;
  virtual void Tick(int64_t deltaTimeInMillisecond) = 0;
  // Start loading; call the action once when done.
  virtual void PreLoadObj(Action action) = 0;
  virtual void PreLoadUI(Action action) = 0;
  virtual void LoadEnd() = 0;
  virtual void Clear() = 0;
};

}  // namespace Client
