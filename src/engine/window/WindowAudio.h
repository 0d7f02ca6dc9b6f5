#pragma once
// The audio backend of the desktop client: the virtual mixer's voices (their
// delays, loops, volumes, pauses and times, advanced by the frame as headless)
// with an SDL audio device that plays them. The device's thread mixes each
// voice's samples, converted once to the device's rate and channels, from its
// own cursor, which follows the voice: it starts, stops, pauses, seeks and
// loops when the voice does, and is put back on the voice's time when the two
// drift apart (a long frame). Clips without samples (placeholders) keep time
// and stay silent.
//
// Without a sound device (none found, or SDL_AUDIODRIVER names none that
// works) the backend logs a warning and keeps time like the virtual mixer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/VirtualMixer.h"

namespace engine {

class WindowAudio final : public VirtualMixer {
 public:
  WindowAudio();
  ~WindowAudio() override;
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, double delay) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void UnPause(int voice) override;
  void SetLoop(int voice, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void SetTime(int voice, double seconds) override;
  void Update(double realSeconds) override;
  void SetMasterVolume(float volume) override;
  void SetPausedAll(bool paused) override;
  // With a device, feeds are pulled by the device's thread and mixed in; without one, as the virtual mixer does.
  AudioFeedFormat feedFormat() const override { return {rate_, channels_}; }
  void AddFeed(std::shared_ptr<IAudioFeed> feed) override;
  void RemoveFeed(const IAudioFeed* feed) override;

  // Whether a sound device is open, and its format.
  bool deviceOpen() const { return device_ != 0; }
  int deviceRate() const { return rate_; }
  int deviceChannels() const { return channels_; }
  std::string driverName() const;
  // Frames the device has mixed in all, and of those, frames that were not silent.
  int64_t mixedFrames() const { return mixed_.load(); }
  int64_t audibleFrames() const { return audible_.load(); }

 private:
  // A clip's samples at the device's rate and channels, as floats.
  struct Pcm {
    std::vector<float> samples;
    int64_t frames = 0;
  };
  // What the device thread plays for one voice.
  struct Track {
    std::shared_ptr<const Pcm> pcm;
    int64_t position = 0;  // frames into the clip
    int64_t delay = 0;     // frames before it starts
    bool playing = false;
    bool paused = false;
    bool loop = false;
    float gain = 1;
  };
  void Sync(int voice, bool restart);
  void MixInto(int16_t* out, int frames);
  static void Callback(void* self, uint8_t* stream, int bytes);
  std::shared_ptr<const Pcm> PcmOf(const AudioClip& clip);

  uint32_t device_ = 0;
  int rate_ = 44100;
  int channels_ = 2;
  std::mutex mutex_;  // guards tracks_, master_ and paused_ against the device thread
  std::unordered_map<int, Track> tracks_;
  float masterGain_ = 1;
  bool pausedAll_ = false;
  std::vector<std::shared_ptr<IAudioFeed>> feeds_;  // guarded by mutex_
  std::vector<int16_t> feedBuffer_;
  std::vector<float> mix_;
  std::unordered_map<uint64_t, std::weak_ptr<const Pcm>> pcmCache_;
  std::atomic<int64_t> mixed_{0}, audible_{0};
};

}  // namespace engine
