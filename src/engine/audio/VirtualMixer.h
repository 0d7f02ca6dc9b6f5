#pragma once
// The headless audio backend: voices keep time, nothing is heard. Tests read
// which voices play and where they are.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class VirtualMixer : public IAudioBackend {
 public:
  struct Voice {
    double length = 0;     // seconds of the clip
    double time = 0;       // position in the clip
    double delayLeft = 0;  // real seconds before it starts
    bool playing = false;  // started (or waiting for its delay)
    bool paused = false;
    bool loop = false;
    float volume = 1;
    int plays = 0;         // how many times Play was called
  };

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, double delay) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void UnPause(int voice) override;
  void SetLoop(int voice, bool loop) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;
  double Time(int voice) const override;
  void SetTime(int voice, double seconds) override;
  void Update(double realSeconds) override;
  void SetMasterVolume(float volume) override { master_ = volume; }
  void SetPausedAll(bool paused) override { pausedAll_ = paused; }
  // Feeds are pulled by the frame's real seconds, and what they give is dropped.
  void AddFeed(std::shared_ptr<IAudioFeed> feed) override;
  void RemoveFeed(const IAudioFeed* feed) override;
  size_t feedCount() const { return feeds_.size(); }

  float masterVolume() const { return master_; }
  const Voice* voice(int id) const;
  int playingCount() const;

 private:
  std::unordered_map<int, Voice> voices_;
  int next_ = 1;
  float master_ = 1;
  bool pausedAll_ = false;
  std::vector<std::shared_ptr<IAudioFeed>> feeds_;
  std::vector<int16_t> feedScratch_;
  double feedDebt_ = 0;  // frames owed to the feeds from earlier frames
};

}  // namespace engine
