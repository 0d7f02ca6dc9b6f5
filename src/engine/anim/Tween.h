#pragma once
// The tween engine's core: one animated value (Tweener), a timeline of tweens
// (Sequence, see Sequence.h), and the handles feature code keeps.
//
// Time rules
// - A tween waits `delay` seconds, then starts: it captures its start value,
//   raises OnStart (once in its life) and plays `duration` seconds per loop.
// - Loops: 1 by default, n > 1 plays n times, -1 plays for ever. Restart jumps
//   back to the start value; Yoyo plays every second loop backwards.
// - Scaled tweens advance by the frame's deltaTime (nothing at time scale 0),
//   tweens with SetIgnoreTimeScale(true) by the unscaled delta.
// - After its last loop a tween sets its end value, raises OnComplete and is
//   gone. Kill() stops it where it is and raises nothing (but OnKill);
//   Complete() jumps to the end now and raises OnStart (when it had not
//   started), then OnComplete. A tween with endless loops completes at the end
//   of its current loop.
// - Safe mode: a tween whose target has been destroyed ends quietly (no
//   callbacks) the next time it would be advanced or completed; until then
//   lookups by id or target no longer see it.
// - A tween made during the frame's tween pass first advances next frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  // --- settings (chain them right after making the tween) ---
  std::string m_Id;
  float m_Delay = 0.0f;
  float m_Duration = 0.0f;  // one loop, seconds
  Ease m_Ease = kDefaultEase;
  int m_Loops = 1;  // -1: endless
  LoopType m_LoopType = LoopType::Restart;
  bool m_IgnoreTimeScale = false;
  std::function<void()> m_OnStart;
  std::function<void()> m_OnComplete;
  std::function<void()> m_OnUpdate;
  std::function<void()> m_OnKill;
  // The object the tween animates (kill-by-target key) and its liveness test.
  const void* m_TargetKey = nullptr;
  std::function<bool()> m_TargetAlive;

  // --- state ---
  bool started() const { return m_Started; }
  bool completed() const { return m_Completed; }
  bool ended() const { return m_Ended; }  // completed or killed
  bool paused() const { return m_Paused; }
  bool inSequence() const { return m_Parent != nullptr; }
  // Seconds played since the start (delay excluded, loops included).
  double Elapsed() const;
  // Delay excluded; loops included (infinity for endless loops).
  double FullDuration() const;
  bool IsActive() const { return !m_Ended; }

  void Pause() { m_Paused = true; }
  void Play() { m_Paused = false; }

  // Ends without callbacks (but OnKill); with complete=true like Complete().
  void Kill(bool complete = false);
  void Complete();

  // Advances a top-level tween by dt seconds of its own time base.
  void Advance(double dt);

  // Target still alive? (true when the tween has no target)
  bool TargetAlive() const;

 protected:
  Tween() = default;
  // Capture start values (called once, when the tween first starts).
  virtual void Startup() {}
  // Show the state between two positions inside one loop, 0 <= from, to <= duration.
  virtual void Render(double from, double to, bool backward) = 0;
  // A new loop begins (sequences rewind their children for Restart loops).
  virtual void BeginCycle(bool /*backward*/) {}
  // Reset to the first cycle without callbacks (used by a sequence that rewinds).
  virtual void Rewind();

  // As a child of a sequence: show the state at `local` seconds (0..FullDuration()).
  void Seek(double local);
  // Starts the tween when it has not started: Startup, then OnStart.
  void BeginOnce();
  void EndKilled();
  void Finish();
  void Fire(const std::function<void()>& fn);
  bool Backward(int cycle) const { return m_LoopType == LoopType::Yoyo && (cycle % 2) == 1; }

  friend class Sequence;
  friend class TweenManager;

  bool m_Started = false;
  bool m_Completed = false;
  bool m_Ended = false;
  bool m_Paused = false;
  double m_DelayElapsed = 0.0;
  int m_Cycle = 0;
  double m_CyclePos = 0.0;
  Sequence* m_Parent = nullptr;
};

// One animated value: `capture` reads the start value when the tween starts,
// `apply(k)` shows eased progress k (0 at the start value, 1 at the end).
class Tweener : public Tween {
 public:
  Tweener(float duration, std::function<void()> capture, std::function<void(float)> apply);

 protected:
  void Startup() override;
  void Render(double from, double to, bool backward) override;
  void Rewind() override;

 private:
  std::function<void()> m_Capture;
  std::function<void(float)> m_Apply;
};

// What feature code keeps of a tween: a weak handle, safe to use after the
// tween has ended (then every call does nothing and IsActive() is false).
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : m_Tween(std::move(tween)) {}

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetId(std::string id);
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  TweenHandle& OnStart(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);
  TweenHandle& OnKill(std::function<void()> fn);
  // Ties the tween to an object: it ends quietly once `alive()` is false.
  TweenHandle& SetTarget(const void* key, std::function<bool()> alive);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;  // active, started and not paused
  float Delay() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;
  std::string Id() const;

  explicit operator bool() const { return IsActive(); }
  std::shared_ptr<Tween> get() const { return m_Tween.lock(); }
  void Reset() { m_Tween.reset(); }

 private:
  std::weak_ptr<Tween> m_Tween;
};

}  // namespace engine
