/*
 * Plays named skeleton clips on numbered tracks, each with a current entry and a queue of
 * followers. SetAnimation replaces the current entry, AddAnimation queues behind it, and Update
 * moves the time on, switches entries and raises Start, Complete and End. Listeners run in the
 * middle of this and may change tracks or destroy the whole state. Tracks are therefore looked up
 * again after events, and a false result from Fire means that no member may be touched any more.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/anim/SkeletonClips.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {
// Slack for rounding in summed frame times: a clip of 1 second counts as complete at 0.999995.
constexpr float kEps = 1e-5f;
// Limits the entry switches in one update, so followers with zero delay that keep coming cannot
// hang the frame.
constexpr int kMaxStepsPerUpdate = 10000;
}  // namespace

float TrackEntry::animationTime() const {
  if (duration_ <= 0) return 0.0f;
  if (trackTime_ <= 0) return 0.0f;
  // At track time 5 a clip of 2 seconds stands at 1 when looped and at its end, 2, when not.
  if (loop_) return std::fmod(trackTime_, duration_);
  return std::min(trackTime_, duration_);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonClips> clips) : clips_(std::move(clips)) {}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
  const float d = clips_ ? clips_->Duration(name) : -1.0f;
  // A negative duration marks an unknown name or missing clips; a length of 0 is valid.
  if (d < 0) {
    Log::Error("skeleton animation not found: " + name);
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->track_ = track;
  e->name_ = name;
  e->duration_ = d;
  e->loop_ = loop;
  return e;
}

// Calls the entry's own listeners, then the global ones, and returns false if one of them
// destroyed this state. The caller must keep the entry alive meanwhile.
bool AnimationState::Fire(std::vector<Listener> TrackEntry::*list, std::vector<Listener>& global, TrackEntry& e) {
  const std::weak_ptr<const bool> alive = life_.token;
  auto call = [&e](const std::vector<Listener>& ls) {
    // Works on a copy, so a listener may add or remove listeners during the call.
    const std::vector<Listener> copy = ls;
    for (const auto& l : copy) {
      if (!l) continue;
      try {
        l(e);
      } catch (const std::exception& ex) {
        Log::Exception(ex, "skeleton animation event");
      }
    }
  };
  call(e.*list);
  if (alive.expired()) return false;
  call(global);
  return !alive.expired();
}

bool AnimationState::EndEntry(TrackEntry& e) {
  if (e.ended_) return true;
  // Set before firing, so End is raised once even if a listener ends the entry again.
  e.ended_ = true;
  return Fire(&TrackEntry::End, End, e);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto e = Make(track, name, loop);
  if (!e) return nullptr;
  Track& tr = tracks_[track];
  auto old = tr.current;
  tr.queue.clear();
  tr.current = e;
  // The new entry is already in place, so a listener sees the finished change. Nothing after this
  // uses the track or the state, as the listener may have removed either.
  if (old) EndEntry(*old);
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                         float delay) {
  auto e = Make(track, name, loop);
  if (!e) return nullptr;
  Track& tr = tracks_[track];
  std::shared_ptr<TrackEntry> last = tr.queue.empty() ? tr.current : tr.queue.back();
  if (!last) {
    tr.current = e;
    // On an empty track the delay becomes negative track time: with 0.5 the entry is current at
    // once but starts only when its time reaches 0.
    e->trackTime_ = delay > 0 ? -delay : 0.0f;
    return e;
  }
  if (delay <= 0) {
    float d = last->duration_;
    // A delay of 0 or less counts from the end of the previous entry, for a looping current one
    // from the end of its running pass. With duration 2 and track time 5 that is 6, and a delay of
    // -0.5 gives 5.5.
    if (last->loop_ && last == tr.current && d > 0) d *= std::floor(std::max(0.0f, last->trackTime_) / d) + 1.0f;
    delay = std::max(0.0f, d + delay);
  }
  e->delay_ = delay;
  tr.queue.push_back(e);
  return e;
}

void AnimationState::ClearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  auto cur = it->second.current;
  // The track is gone before End fires, so a listener can set a new animation on it without losing
  // it here.
  tracks_.erase(it);
  if (cur) EndEntry(*cur);
}

void AnimationState::ClearTracks() {
  const std::weak_ptr<const bool> alive = life_.token;
  std::vector<int> keys;
  // The keys are copied because listeners may add or remove tracks during the loop.
  for (auto& [k, t] : tracks_) keys.push_back(k);
  for (int k : keys) {
    if (alive.expired()) return;
    ClearTrack(k);
  }
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

std::vector<std::shared_ptr<TrackEntry>> AnimationState::Queue(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? std::vector<std::shared_ptr<TrackEntry>>{} : it->second.queue;
}

void AnimationState::Update(float deltaTime) {
  const float dt = deltaTime * timeScale_;
  std::vector<int> keys;
  for (auto& [k, t] : tracks_) keys.push_back(k);
  for (int k : keys)
    if (!UpdateTrack(k, dt)) return;
}

bool AnimationState::UpdateTrack(int index, float dt) {
  auto it = tracks_.find(index);
  if (it == tracks_.end() || !it->second.current) return true;
  float remaining = dt * it->second.current->timeScale_;
  for (int guard = 0; guard < kMaxStepsPerUpdate; ++guard) {
    it = tracks_.find(index);
    if (it == tracks_.end() || !it->second.current) return true;
    std::shared_ptr<TrackEntry> cur = it->second.current;
    std::shared_ptr<TrackEntry> next = it->second.queue.empty() ? nullptr : it->second.queue.front();
    // Negative time is cut to 0, so an entry never runs backwards.
    const float after = cur->trackTime_ + std::max(0.0f, remaining);
    const float switchAt = next ? next->delay_ : std::numeric_limits<float>::infinity();
    // The step stops at the switch, so passes that would end after it are not reported.
    const float stepEnd = std::min(after, switchAt);
    auto replaced = [&] {
      auto i = tracks_.find(index);
      return i == tracks_.end() || i->second.current != cur;
    };
    if (!cur->started_ && stepEnd + kEps >= 0) {
      cur->started_ = true;
      if (!Fire(&TrackEntry::Start, Start, *cur)) return false;
      // If a listener put another entry on the track, the rest of this step no longer applies.
      if (replaced()) return true;
    }
    if (stepEnd + kEps >= 0) {
      const float d = cur->duration_;
      if (cur->loop_ && d > kEps) {
        // One long step can finish several passes: a 1-second loop moved from 0.9 to 2.1 raises
        // Complete twice.
        while ((cur->passes_ + 1) * d <= stepEnd + kEps) {
          ++cur->passes_;
          if (!Fire(&TrackEntry::Complete, Complete, *cur)) return false;
          if (replaced()) return true;
        }
      } else if (cur->passes_ == 0 && stepEnd + kEps >= d) {
        // The track time keeps growing past the end, and this mark stops Complete from firing
        // again.
        cur->passes_ = 1;
        if (!Fire(&TrackEntry::Complete, Complete, *cur)) return false;
        if (replaced()) return true;
      }
    }
    cur->trackTime_ = stepEnd;
    if (!next || after + kEps < switchAt) return true;
    // The follower takes over with the time left.
    remaining = std::max(0.0f, after - switchAt);
    it = tracks_.find(index);
    // The follower is still at the front: while the current entry stays the same, listeners can
    // only append to the queue.
    it->second.queue.erase(it->second.queue.begin());
    it->second.current = next;
    next->trackTime_ = 0.0f;
    // The old entry's End comes before the follower's Start, which fires in the next round of the
    // loop.
    if (!EndEntry(*cur)) return false;
  }
  return true;
}

}  // namespace engine
