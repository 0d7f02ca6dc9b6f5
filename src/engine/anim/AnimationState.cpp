#include "engine/anim/AnimationState.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/anim/SkeletonClips.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {
constexpr float kEps = 1e-5f;
constexpr int kMaxStepsPerUpdate = 10000;
}  // namespace

float TrackEntry::animationTime() const {
  if (duration_ <= 0) return 0.0f;
  if (trackTime_ <= 0) return 0.0f;
  if (loop_) return std::fmod(trackTime_, duration_);
  return std::min(trackTime_, duration_);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonClips> clips) : clips_(std::move(clips)) {}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
  const float d = clips_ ? clips_->Duration(name) : -1.0f;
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

void AnimationState::Fire(std::vector<Listener> TrackEntry::*list, std::vector<Listener>& global, TrackEntry& e) {
  auto call = [&e](const std::vector<Listener>& ls) {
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
  call(global);
}

void AnimationState::EndEntry(TrackEntry& e) {
  if (e.ended_) return;
  e.ended_ = true;
  Fire(&TrackEntry::End, End, e);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto e = Make(track, name, loop);
  if (!e) return nullptr;
  Track& tr = tracks_[track];
  auto old = tr.current;
  tr.queue.clear();
  tr.current = e;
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
    e->trackTime_ = delay > 0 ? -delay : 0.0f;
    return e;
  }
  if (delay <= 0) {
    float d = last->duration_;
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
  tracks_.erase(it);
  if (cur) EndEntry(*cur);
}

void AnimationState::ClearTracks() {
  std::vector<int> keys;
  for (auto& [k, t] : tracks_) keys.push_back(k);
  for (int k : keys) ClearTrack(k);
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
  for (int k : keys) UpdateTrack(k, dt);
}

void AnimationState::UpdateTrack(int index, float dt) {
  auto it = tracks_.find(index);
  if (it == tracks_.end() || !it->second.current) return;
  float remaining = dt * it->second.current->timeScale_;
  for (int guard = 0; guard < kMaxStepsPerUpdate; ++guard) {
    it = tracks_.find(index);
    if (it == tracks_.end() || !it->second.current) return;
    std::shared_ptr<TrackEntry> cur = it->second.current;
    std::shared_ptr<TrackEntry> next = it->second.queue.empty() ? nullptr : it->second.queue.front();
    const float after = cur->trackTime_ + std::max(0.0f, remaining);
    const float switchAt = next ? next->delay_ : std::numeric_limits<float>::infinity();
    const float stepEnd = std::min(after, switchAt);
    auto replaced = [&] {
      auto i = tracks_.find(index);
      return i == tracks_.end() || i->second.current != cur;
    };
    if (!cur->started_ && stepEnd + kEps >= 0) {
      cur->started_ = true;
      Fire(&TrackEntry::Start, Start, *cur);
      if (replaced()) return;
    }
    if (stepEnd + kEps >= 0) {
      const float d = cur->duration_;
      if (cur->loop_ && d > kEps) {
        while ((cur->passes_ + 1) * d <= stepEnd + kEps) {
          ++cur->passes_;
          Fire(&TrackEntry::Complete, Complete, *cur);
          if (replaced()) return;
        }
      } else if (cur->passes_ == 0 && stepEnd + kEps >= d) {
        cur->passes_ = 1;
        Fire(&TrackEntry::Complete, Complete, *cur);
        if (replaced()) return;
      }
    }
    cur->trackTime_ = stepEnd;
    if (!next || after + kEps < switchAt) return;
    // The follower takes over with the time left.
    remaining = std::max(0.0f, after - switchAt);
    it = tracks_.find(index);
    it->second.queue.erase(it->second.queue.begin());
    it->second.current = next;
    next->trackTime_ = 0.0f;
    EndEntry(*cur);
  }
}

}  // namespace engine
