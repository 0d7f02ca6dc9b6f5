#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween.
//
// Append puts a tween after everything so far; Join starts it with the last
// appended or joined item; Insert puts it at a time. A child's own delay moves
// its place on the timeline. Children are owned by the sequence once added
// (they no longer run on their own). A sequence's own ease applies to its
// timeline and is Linear by default; children keep their own eases.
// Callbacks fire when the timeline passes their time going forwards.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  void Append(std::shared_ptr<Tween> tween);
  void Join(std::shared_ptr<Tween> tween);
  void Insert(double at, std::shared_ptr<Tween> tween);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(double at, std::function<void()> fn);

  size_t ChildCount() const { return m_Entries.size(); }

 protected:
  void Render(double from, double to, bool backward) override;
  void BeginCycle(bool backward) override;
  void Rewind() override;

 private:
  struct Entry {
    double start = 0.0;
    double length = 0.0;
    std::shared_ptr<Tween> tween;     // null for a callback
    std::function<void()> callback;
    bool reached = false;             // this loop
    bool done = false;                // this loop
  };
  void Add(double at, std::shared_ptr<Tween> tween);
  void Grow(double end);
  double Timeline(double pos) const;

  std::vector<Entry> m_Entries;
  double m_LastStart = 0.0;  // where Join puts its tween
};

// Handle of a sequence: the TweenHandle calls plus the building calls.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<Sequence> seq) : TweenHandle(seq), m_Seq(std::move(seq)) {}

  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Join(const TweenHandle& tween);
  SequenceHandle& Insert(float at, const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  SequenceHandle& InsertCallback(float at, std::function<void()> fn);

  SequenceHandle& SetDelay(float s) { TweenHandle::SetDelay(s); return *this; }
  SequenceHandle& SetEase(Ease e) { TweenHandle::SetEase(e); return *this; }
  SequenceHandle& SetLoops(int n, LoopType t = LoopType::Restart) { TweenHandle::SetLoops(n, t); return *this; }
  SequenceHandle& SetId(std::string id) { TweenHandle::SetId(std::move(id)); return *this; }
  SequenceHandle& SetIgnoreTimeScale(bool v = true) { TweenHandle::SetIgnoreTimeScale(v); return *this; }
  SequenceHandle& OnStart(std::function<void()> fn) { TweenHandle::OnStart(std::move(fn)); return *this; }
  SequenceHandle& OnComplete(std::function<void()> fn) { TweenHandle::OnComplete(std::move(fn)); return *this; }

 private:
  std::weak_ptr<Sequence> m_Seq;
};

}  // namespace engine
