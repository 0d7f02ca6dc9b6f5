#pragma once
// A per-frame task of an engine layer (tweens, animators, skeletons, audio,
// rendering, the immediate GUI) that hooks itself into the current engine on
// first use, once per engine. When that
// engine goes away (its hook list is destroyed), `onGone` runs so the layer can
// drop what belonged to the old engine.

#include <functional>
#include <memory>

#include "engine/scene/Engine.h"

namespace engine {

class StageHook {
 public:
  StageHook(Stage stage, std::function<void()> fn, std::function<void()> onGone = {})
      : state_(std::make_shared<State>()) {
    state_->stage = stage;
    state_->fn = std::move(fn);
    state_->onGone = std::move(onGone);
  }

  // Installs the hook on the current engine when it is not installed yet.
  // Does nothing while no engine exists (pure unit tests drive the layer by hand).
  void Ensure() {
    if (state_->installed || !Engine::Exists()) return;
    auto token = std::make_shared<Token>();
    token->state = state_;
    state_->installed = true;
    // Frames run on the main thread, where the layer's hook also goes (at exit): a
    // look at whether it is still there is enough, without holding it for the call.
    std::weak_ptr<State> weak = state_;
    Engine::Get().AddStageHook(state_->stage, [token, weak, s = state_.get()] {
      if (!weak.expired() && s->fn) s->fn();
    });
  }
  bool installed() const { return state_->installed; }

 private:
  struct State {
    Stage stage = Stage::Update;
    std::function<void()> fn;
    std::function<void()> onGone;
    bool installed = false;
  };
  struct Token {
    std::weak_ptr<State> state;
    ~Token() {
      if (auto s = state.lock()) {
        s->installed = false;
        if (s->onGone) s->onGone();
      }
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
