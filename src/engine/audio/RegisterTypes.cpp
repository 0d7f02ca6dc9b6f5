/*
 * Adds the two audio component types to the shared type registry, binding the source's settings to
 * its own getters and setters.
 */
#include "engine/audio/RegisterTypes.h"

#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace engine::audio {
namespace {
Ref<AudioClip> ClipOf(const AudioSource& s) { return Ref<AudioClip>(s.clip()); }
// A handle to a destroyed clip reads null, so set_clip then receives null, not a dangling pointer.
void SetClip(AudioSource& s, Ref<AudioClip> c) { s.set_clip(c.get()); }
}  // namespace

void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
  r.Add<AudioSource, SceneBehaviour>("AudioSource")
      .Property("clip", &ClipOf, &SetClip)
      .Property("volume", &AudioSource::volume, &AudioSource::set_volume)
      .Property("loop", &AudioSource::loop, &AudioSource::set_loop)
      .Property("mute", &AudioSource::mute, &AudioSource::set_mute)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::set_playOnAwake);
  // No properties: the listener's volume and pause are static, so no single instance holds them.
  r.Add<AudioListener, SceneBehaviour>("AudioListener");
}

}  // namespace engine::audio
