/*
 * Simulates playback by moving each voice's clock forward in Update, with no sound output. Play
 * arms a voice, Update uses up its delay and then its clip time, and the voice stops itself at the
 * end unless it loops. Calls with an unknown voice id change nothing and read as not playing, not
 * paused or time 0.
 */
#include "engine/audio/VirtualMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetKinds.h"

namespace engine {

int VirtualMixer::OpenVoice() {
  // Ids start at 1 and are not reused after a close, which leaves 0 free to mean "no voice" in
  // AudioSource.
  const int id = next_++;
  voices_[id] = Voice{};
  return id;
}

void VirtualMixer::CloseVoice(int voice) { voices_.erase(voice); }

// Restarts a voice that is already playing and lifts its pause; loop and volume stay as they were
// set.
void VirtualMixer::Play(int voice, const AudioClip& clip, double delay) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.length = std::max(0.0f, clip.length);
  v.time = 0;
  v.delayLeft = std::max(0.0, delay);
  v.playing = true;
  v.paused = false;
  ++v.plays;
}

void VirtualMixer::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.playing = false;
  it->second.paused = false;
  it->second.time = 0;
  it->second.delayLeft = 0;
}

void VirtualMixer::Pause(int voice) {
  auto it = voices_.find(voice);
  // Only a started voice can be paused, so IsPaused stays false for a stopped one.
  if (it != voices_.end() && it->second.playing) it->second.paused = true;
}

void VirtualMixer::UnPause(int voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.paused = false;
}

void VirtualMixer::SetLoop(int voice, bool loop) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.loop = loop;
}

void VirtualMixer::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool VirtualMixer::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool VirtualMixer::IsPaused(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

double VirtualMixer::Time(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.time;
}

void VirtualMixer::SetTime(int voice, double seconds) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.time = std::clamp(seconds, 0.0, it->second.length);
}

void VirtualMixer::AddFeed(std::shared_ptr<IAudioFeed> feed) {
  if (feed) feeds_.push_back(std::move(feed));
}

void VirtualMixer::RemoveFeed(const IAudioFeed* feed) {
  std::erase_if(feeds_, [feed](const std::shared_ptr<IAudioFeed>& f) { return f.get() == feed; });
}

void VirtualMixer::Update(double dt) {
  if (pausedAll_ || dt <= 0) return;
  if (!feeds_.empty()) {
    const AudioFeedFormat format = feedFormat();
    // Whole frames are pulled and the fraction carries over: 0.0101 s at 44100 is 445.41 frames,
    // so 445 are pulled and 0.41 waits for the next update. Without the carry, feeds would drift
    // behind real time.
    feedDebt_ += dt * format.rate;
    const int frames = static_cast<int>(feedDebt_);
    feedDebt_ -= frames;
    feedScratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(format.channels));
    // Loops over a copy, so a feed removed from inside Pull neither breaks the loop nor is
    // destroyed during it.
    for (const auto& feed : std::vector<std::shared_ptr<IAudioFeed>>(feeds_))
      if (frames > 0) feed->Pull(feedScratch_.data(), frames);
  }
  constexpr double kEps = 1e-6;
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    double left = dt;
    // Time left over from the delay goes to the clip: with 0.5 s of delay and a 0.6 s step, the
    // clip starts at 0.1 s.
    if (v.delayLeft > 0) {
      const double used = std::min(v.delayLeft, left);
      v.delayLeft -= used;
      left -= used;
      if (v.delayLeft > kEps) continue;
      v.delayLeft = 0;
    }
    v.time += left;
    // The tolerance absorbs rounding in summed steps, so a clip does not last one update too long.
    if (v.time + kEps >= v.length) {
      // A looping 1 s clip at 1.2 s wraps to 0.2 s. A clip of no length ends even when looping, as
      // fmod by zero gives NaN.
      if (v.loop && v.length > kEps) {
        v.time = std::fmod(v.time, v.length);
      } else {
        v.playing = false;
        v.time = 0;
      }
    }
  }
}

// The pointer stays valid until that voice is closed, even as others are opened.
const VirtualMixer::Voice* VirtualMixer::voice(int id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

int VirtualMixer::playingCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (v.playing && !v.paused) ++n;
  return n;
}

}  // namespace engine
