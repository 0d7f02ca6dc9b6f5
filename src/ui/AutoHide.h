#pragma once
// A countdown on game time after which its object hides itself, or, with a
// callback, hands the object to the callback instead.

#include <functional>

#include "engine/scene/SceneBehaviour.h"

namespace Client {

class AutoHide : public engine::SceneBehaviour {
 public:
  using Callback = std::function<void(engine::SceneObject*)>;

  void Init(float seconds) { Init(seconds, nullptr); }
  void Init(float seconds, Callback callback);
  void Stop() { _isStart = false; }
  bool isStarted() const { return _isStart; }

  void OnFrame() override;

  float _time = 0;
  bool _isStart = false;
  Callback _callBack;
};

}  // namespace Client
