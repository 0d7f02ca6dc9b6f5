/*
 * Each source holds one backend voice from construction until OnDestroyed or the destructor, and
 * keeps its own clip, volume, loop and mute settings. Setters for volume, mute and loop pass
 * straight to the voice, while playback state and position are asked of the backend. The
 * listener's volume and pause are process-wide, not per instance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "engine/audio/IAudioBackend.h"

namespace engine {
namespace {
float& MasterVolume() {
  static float v = 1.0f;
  return v;
}
bool& PausedAll() {
  static bool p = false;
  return p;
}
}  // namespace

AudioSource::AudioSource() : voice_(Audio::backend().OpenVoice()) { Audio::EnsureUpdating(); }

AudioSource::~AudioSource() {
  if (voice_) Audio::backend().CloseVoice(voice_);
}

// Only the reference changes here; a voice already playing keeps its clip until the next Play.
void AudioSource::set_clip(AudioClip* c) { clip_ = Ref<AudioClip>(c); }

// Mute sends 0 but leaves volume_ alone, so a source at 0.8 returns to 0.8 when unmuted.
void AudioSource::ApplyVolume() { Audio::backend().SetVolume(voice_, mute_ ? 0.0f : volume_); }

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::set_mute(bool m) {
  mute_ = m;
  ApplyVolume();
}

void AudioSource::set_loop(bool l) {
  loop_ = l;
  Audio::backend().SetLoop(voice_, l);
}

void AudioSource::Play() { PlayDelayed(0.0f); }

// Does nothing without a clip or once the voice is closed. A negative delay counts as 0.
void AudioSource::PlayDelayed(float delay) {
  AudioClip* c = clip_.get();
  if (!c || !voice_) return;
  // Asked again because the current engine may differ from the one at construction.
  Audio::EnsureUpdating();
  auto& b = Audio::backend();
  b.SetLoop(voice_, loop_);
  ApplyVolume();
  b.Play(voice_, *c, std::max(0.0f, delay));
}

void AudioSource::Pause() { Audio::backend().Pause(voice_); }
void AudioSource::UnPause() { Audio::backend().UnPause(voice_); }
void AudioSource::Stop() { Audio::backend().Stop(voice_); }
bool AudioSource::isPlaying() const { return Audio::backend().IsPlaying(voice_); }
bool AudioSource::isPaused() const { return Audio::backend().IsPaused(voice_); }
float AudioSource::time() const { return static_cast<float>(Audio::backend().Time(voice_)); }
void AudioSource::set_time(float seconds) { Audio::backend().SetTime(voice_, seconds); }

void AudioSource::OnCreate() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  if (voice_) Audio::backend().CloseVoice(voice_);
  // Zero marks the voice as closed, so the destructor does not close it a second time.
  voice_ = 0;
}

float AudioListener::volume() { return MasterVolume(); }
void AudioListener::set_volume(float v) {
  MasterVolume() = std::clamp(v, 0.0f, 1.0f);
  Audio::backend().SetMasterVolume(MasterVolume());
}
bool AudioListener::pause() { return PausedAll(); }
void AudioListener::set_pause(bool p) {
  PausedAll() = p;
  Audio::backend().SetPausedAll(p);
}

}  // namespace engine
