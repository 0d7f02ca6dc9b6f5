/*
 * Keeps decoded frames in one vector with a read offset, guarded by mutex_. Push appends and Pull
 * moves read_ on; both add the frames that leave to heardFrames_, from which clockMs derives the
 * time. Reset takes a new serial, and the first Push after it sets the base time.
 */
#include "engine/video/AudioRing.h"

#include <algorithm>
#include <cstring>

namespace engine::video {

AudioRing::AudioRing(AudioFeedFormat format, double capSeconds)
    : format_(format), capFrames_(static_cast<size_t>(std::max(1.0, capSeconds * format.rate))) {}

int AudioRing::Pull(int16_t* out, int frames) {
  std::lock_guard lock(mutex_);
  if (!playing_ || frames <= 0) return 0;
  const size_t ch = static_cast<size_t>(format_.channels);
  const size_t have = (samples_.size() - read_) / ch;
  const size_t n = std::min(have, static_cast<size_t>(frames));
  if (n == 0) return 0;
  std::memcpy(out, samples_.data() + read_, n * ch * sizeof(int16_t));
  read_ += n * ch;
  heardFrames_ += static_cast<int64_t>(n);
  if (read_ == samples_.size()) {
    samples_.clear();
    read_ = 0;
  }
  return static_cast<int>(n);
}

void AudioRing::Push(const int16_t* samples, int frames, int64_t startMs, uint64_t serial) {
  std::lock_guard lock(mutex_);
  if (serial != serial_ || frames <= 0) return;
  const size_t ch = static_cast<size_t>(format_.channels);
  if (!started_) {
    started_ = true;
    baseMs_ = startMs;
    heardFrames_ = 0;
  }
  // Pulled samples are erased only once they fill more than half the vector, so fewer samples are
  // moved than are freed.
  if (read_ > 0 && read_ * 2 > samples_.size()) {
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<ptrdiff_t>(read_));
    read_ = 0;
  }
  samples_.insert(samples_.end(), samples, samples + static_cast<size_t>(frames) * ch);
  const size_t have = (samples_.size() - read_) / ch;
  if (have > capFrames_) {
    const size_t drop = have - capFrames_;
    // With a cap of 100 and 130 frames held, 30 are skipped and counted, so the clock stays in
    // step with the next frame pulled.
    read_ += drop * ch;
    heardFrames_ += static_cast<int64_t>(drop);
  }
}

void AudioRing::Reset(int64_t atMs, uint64_t serial) {
  std::lock_guard lock(mutex_);
  samples_.clear();
  read_ = 0;
  baseMs_ = atMs;
  heardFrames_ = 0;
  started_ = false;
  serial_ = serial;
}

void AudioRing::SetPlaying(bool playing) {
  std::lock_guard lock(mutex_);
  playing_ = playing;
}

std::optional<int64_t> AudioRing::clockMs() const {
  std::lock_guard lock(mutex_);
  if (!started_) return std::nullopt;
  // From a base of 5000 ms, 24000 frames at 48000 Hz give 5500 ms.
  return baseMs_ + heardFrames_ * 1000 / format_.rate;
}

bool AudioRing::empty() const {
  std::lock_guard lock(mutex_);
  return samples_.size() == read_;
}

}  // namespace engine::video
