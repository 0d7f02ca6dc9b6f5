#pragma once
// A video's sound between its decoding thread and the mixer: interleaved
// 16-bit frames in the mixer's feed format, with the item time of the first
// frame, so that what the mixer has pulled is the sound's clock. Pull runs on
// the mixer's thread, Push on the decoder's, the rest on the main thread.
// Frames of an earlier seek (another serial) are dropped; past the cap the
// oldest frames go (counted as heard).

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine::video {

class AudioRing final : public IAudioFeed {
 public:
  AudioRing(AudioFeedFormat format, double capSeconds);

  int Pull(int16_t* out, int frames) override;
  void Push(const int16_t* samples, int frames, int64_t startMs, uint64_t serial);
  // Empties the ring for a seek to atMs; later pushes must carry the serial.
  void Reset(int64_t atMs, uint64_t serial);
  void SetPlaying(bool playing);
  // The item time heard so far; none before the first frame after a reset.
  std::optional<int64_t> clockMs() const;
  bool empty() const;
  const AudioFeedFormat& format() const { return format_; }

 private:
  const AudioFeedFormat format_;
  const size_t capFrames_;
  mutable std::mutex mutex_;
  std::vector<int16_t> samples_;
  size_t read_ = 0;  // samples already pulled from samples_
  int64_t baseMs_ = 0;
  int64_t heardFrames_ = 0;
  bool started_ = false;
  bool playing_ = false;
  uint64_t serial_ = 0;
};

}  // namespace engine::video
