#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::unique_ptr<IAudioBackend>& Backend() {
  static std::unique_ptr<IAudioBackend> backend = std::make_unique<VirtualMixer>();
  return backend;
}

// The mixer's hook on the current engine; the token dies with the engine's hooks.
struct HookState {
  bool installed = false;
};
std::shared_ptr<HookState>& Hook() {
  static auto state = std::make_shared<HookState>();
  return state;
}
struct Token {
  std::weak_ptr<HookState> state;
  ~Token() {
    if (auto s = state.lock()) s->installed = false;
  }
};

}  // namespace

IAudioBackend& Audio::backend() { return *Backend(); }

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_unique<VirtualMixer>();
}

void Audio::EnsureUpdating() {
  auto& state = Hook();
  if (state->installed || !Engine::Exists()) return;
  state->installed = true;
  auto token = std::make_shared<Token>();
  token->state = state;
  Engine::Get().AddStageHook(Stage::Update, [token] { Audio::backend().Update(Time::unscaledDeltaTime()); });
}

}  // namespace engine
