/*
 * Holds the single backend that all sound calls go through, and drives its clock from the engine's
 * update stage with unscaled time.
 */
#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StageHook.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::unique_ptr<IAudioBackend>& Backend() {
  static std::unique_ptr<IAudioBackend> backend = std::make_unique<VirtualMixer>();
  return backend;
}

}  // namespace

IAudioBackend& Audio::backend() { return *Backend(); }

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  // Null puts a fresh VirtualMixer in place, which keeps the dereference in backend() valid.
  Backend() = backend ? std::move(backend) : std::make_unique<VirtualMixer>();
}

void Audio::EnsureUpdating() {
  // The mixer's hook on the current engine.
  static StageHook hook(Stage::Update, [] { Audio::backend().Update(Time::unscaledDeltaTime()); });
  hook.Ensure();
}

}  // namespace engine
