#pragma once
// Where sounds play: voices that each play one clip. The headless default is
// the VirtualMixer, which only keeps time; a real window swaps in a device
// backend. Voices advance in real time: the game's time scale does not slow them.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Sound made while it plays (a video's): the backend pulls it in its own time,
// from the device's thread in a window, so Pull must be safe on any thread.
class IAudioFeed {
 public:
  virtual ~IAudioFeed() = default;
  // Fills up to `frames` frames of interleaved 16-bit samples in the
  // backend's feed format; gives how many it had (the rest is silence).
  virtual int Pull(int16_t* out, int frames) = 0;
};

struct AudioFeedFormat {
  int rate = 44100;
  int channels = 2;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  // Starts the clip from its beginning after `delay` real seconds (0: now).
  virtual void Play(int voice, const AudioClip& clip, double delay) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void UnPause(int voice) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Playing or waiting for its delay, and not paused.
  virtual bool IsPlaying(int voice) const = 0;
  virtual bool IsPaused(int voice) const = 0;
  // Seconds into the clip.
  virtual double Time(int voice) const = 0;
  virtual void SetTime(int voice, double seconds) = 0;
  // Advances every voice by `realSeconds` (called once per frame).
  virtual void Update(double realSeconds) = 0;
  // Master volume (the listener's) and pause of everything.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetPausedAll(bool paused) = 0;
  // Feeds: pulled as the backend plays, until removed (no pull after
  // RemoveFeed returns).
  virtual AudioFeedFormat feedFormat() const { return {}; }
  virtual void AddFeed(std::shared_ptr<IAudioFeed> feed) = 0;
  virtual void RemoveFeed(const IAudioFeed* feed) = 0;
};

// The process's backend (a VirtualMixer until one is set).
class Audio {
 public:
  static IAudioBackend& backend();
  static void SetBackend(std::unique_ptr<IAudioBackend> backend);
  // Hooks the per-frame mixer update into the current engine (once per engine).
  static void EnsureUpdating();
};

}  // namespace engine
