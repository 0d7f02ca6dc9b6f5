#pragma once
// Tracks of skeletal animations: each track plays one entry and queues the
// next ones. Only timing is simulated (no bones): entries have durations, times
// and events, which is what the views and tests rely on.
//
// Events, per entry and for the whole state:
//   Start     when the entry becomes current (at the next update after it was set);
//   Complete  each time the entry reaches the end of its animation (every loop pass);
//   End       when the entry is replaced, cleared, or finished without a follower.
// A queued entry with delay <= 0 starts when its predecessor completes (plus the
// delay); with delay > 0, that many seconds after its predecessor started.
// In one update a finishing entry raises Complete, then End, then its follower Start.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkeletonClips;

class TrackEntry {
 public:
  using Listener = std::function<void(TrackEntry&)>;

  int trackIndex() const { return track_; }
  const std::string& animationName() const { return name_; }
  // Length of one pass of the animation, seconds.
  float animationDuration() const { return duration_; }
  float animationEnd() const { return duration_; }
  bool loop() const { return loop_; }
  void set_loop(bool l) { loop_ = l; }
  float delay() const { return delay_; }
  // Seconds since the entry started (negative while it waits for its delay).
  float trackTime() const { return trackTime_; }
  void set_trackTime(float t) { trackTime_ = t; }
  // The time inside the animation (wrapped for loops, held at the end otherwise).
  float animationTime() const;
  float timeScale() const { return timeScale_; }
  void set_timeScale(float s) { timeScale_ = s; }
  bool IsComplete() const { return trackTime_ >= duration_; }
  int completedPasses() const { return passes_; }

  std::vector<Listener> Start, Complete, End;

 private:
  friend class AnimationState;
  int track_ = 0;
  std::string name_;
  float duration_ = 0.0f;
  bool loop_ = false;
  float delay_ = 0.0f;  // start time on the predecessor's track time
  float trackTime_ = 0.0f;
  float timeScale_ = 1.0f;
  int passes_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

class AnimationState {
 public:
  using Listener = TrackEntry::Listener;

  explicit AnimationState(std::shared_ptr<const SkeletonClips> clips = nullptr);
  void set_clips(std::shared_ptr<const SkeletonClips> clips) { clips_ = std::move(clips); }
  const std::shared_ptr<const SkeletonClips>& clips() const { return clips_; }

  // Replaces the track's entry and its queue. An unknown animation gives null (logged).
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTracks();
  void ClearTrack(int track);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // The entries waiting on a track, in order.
  std::vector<std::shared_ptr<TrackEntry>> Queue(int track) const;

  float timeScale() const { return timeScale_; }
  void set_timeScale(float s) { timeScale_ = s; }

  void Update(float deltaTime);

  std::vector<Listener> Start, Complete, End;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
  // Calls the listeners; false when one of them destroyed this state (its
  // component's object destroyed at once), after which nothing may touch it.
  bool Fire(std::vector<Listener> TrackEntry::*list, std::vector<Listener>& global, TrackEntry& e);
  bool EndEntry(TrackEntry& e);
  bool UpdateTrack(int index, float dt);

  std::shared_ptr<const SkeletonClips> clips_;
  std::map<int, Track> tracks_;
  float timeScale_ = 1.0f;
  // Expires with the state (a copy gets its own).
  struct Life {
    Life() = default;
    Life(const Life&) {}
    Life& operator=(const Life&) { return *this; }
    std::shared_ptr<const bool> token = std::make_shared<const bool>(true);
  } life_;
};

}  // namespace engine
