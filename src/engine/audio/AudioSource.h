#pragma once
// A sound source on a scene object: one clip, its volume and looping, played
// through the audio backend in real time (the game's time scale does not slow
// it). isPlaying is true from Play (also while a PlayDelayed waits) until the
// clip ends or Stop; false while paused.

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public SceneBehaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.get(); }
  void set_clip(AudioClip* c);
  float volume() const { return volume_; }
  void set_volume(float v);
  bool loop() const { return loop_; }
  void set_loop(bool l);
  bool mute() const { return mute_; }
  void set_mute(bool m);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool p) { playOnAwake_ = p; }

  void Play();
  void PlayDelayed(float delaySeconds);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;
  void set_time(float seconds);
  int voice() const { return voice_; }

  void OnCreate() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void ApplyVolume();

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  int voice_ = 0;
};

// The ears of the scene: the master volume and the global pause.
class AudioListener : public SceneBehaviour {
 public:
  static float volume();
  static void set_volume(float v);
  static bool pause();
  static void set_pause(bool p);
};

}  // namespace engine
