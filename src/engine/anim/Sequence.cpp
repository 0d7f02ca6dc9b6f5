/*
 * Plays a list of timed entries, each a child tween or a callback, as a single tween. The building
 * calls turn their arguments into entries with start times on the timeline and stretch m_Duration
 * to cover them. During play the base class calls Render with a stretch of one loop; this is
 * mapped through the sequence's ease, and children are then shown at their own local time with
 * Seek. The reached and done flags of an entry keep starts and callbacks from repeating within a
 * loop until BeginCycle, going forwards, or Rewind clears them.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>


namespace engine {
namespace {
// Tolerance in seconds for comparing times, since m_Duration is a float while entry starts are
// doubles.
constexpr double kEps = 1e-6;
}

Sequence::Sequence() { m_Ease = Ease::Linear; }

void Sequence::Grow(double end) { m_Duration = static_cast<float>(std::max<double>(m_Duration, end)); }

void Sequence::Add(double at, std::shared_ptr<Tween> tween) {
  // A tween that has a parent, has started or has ended is silently refused, so a child still
  // captures its start value when the timeline reaches it.
  if (!tween || tween.get() == this || tween->m_Parent || tween->started() || tween->ended()) return;
  tween->m_Parent = this;
  // The sequence answers to the target of the first tween put in it that has
  // one (kill and lookups by target), so that whatever kills the tweens on an
  // object also ends the timelines that move it and call back about it.
  if (!m_TargetKey && tween->m_TargetKey) m_TargetKey = tween->m_TargetKey;
  if (tween->m_Loops < 0) tween->m_Loops = 1;  // an endless child would never let the sequence end
  Entry e;
  // The delay becomes part of the start and is then zeroed: a tween added at 2 with a delay of 0.5
  // starts at 2.5. Seek takes no account of delays.
  e.start = std::max(0.0, at) + tween->m_Delay;
  tween->m_Delay = 0.0f;
  e.length = tween->FullDuration();
  e.tween = std::move(tween);
  m_LastStart = e.start;
  Grow(e.start + e.length);
  m_Entries.push_back(std::move(e));
}

void Sequence::Append(std::shared_ptr<Tween> tween) { Add(m_Duration, std::move(tween)); }

void Sequence::Join(std::shared_ptr<Tween> tween) {
  // Add records a start that includes the joined tween's delay, so the old value is put back.
  // Joining at 1.0 with a delay of 0.3 starts at 1.3, yet the next Join still counts from 1.0.
  const double at = m_LastStart;
  Add(at, std::move(tween));
  m_LastStart = at;
}

void Sequence::Insert(double at, std::shared_ptr<Tween> tween) { Add(at, std::move(tween)); }

void Sequence::AppendInterval(double seconds) { Grow(m_Duration + std::max(0.0, seconds)); }

void Sequence::PrependInterval(double seconds) {
  seconds = std::max(0.0, seconds);
  for (auto& e : m_Entries) e.start += seconds;
  m_LastStart += seconds;
  m_Duration = static_cast<float>(m_Duration + seconds);
}

void Sequence::AppendCallback(std::function<void()> fn) { InsertCallback(m_Duration, std::move(fn)); }

// Leaves m_LastStart alone, so a Join after a callback still lines up with the last tween added.
void Sequence::InsertCallback(double at, std::function<void()> fn) {
  Entry e;
  e.start = std::max(0.0, at);
  e.callback = std::move(fn);
  Grow(e.start);
  m_Entries.push_back(std::move(e));
}

double Sequence::Timeline(double pos) const {
  const double D = m_Duration;
  // A timeline of almost no length has no usable ratio, and dividing by it must be avoided.
  if (D <= kEps) return pos;
  return EaseEvaluate(m_Ease, static_cast<float>(std::clamp(pos / D, 0.0, 1.0))) * D;
}

void Sequence::Render(double from, double to, bool backward) {
  const double D = m_Duration;
  // A backward loop is mirrored before easing: with a duration of 4 and a linear ease, 1 to 2
  // becomes 3 to 2, and b below a selects the second branch.
  const double a = Timeline(backward ? D - from : from);
  const double b = Timeline(backward ? D - to : to);
  if (b + kEps >= a) {
    // Forwards, in the order the items were added.
    for (auto& e : m_Entries) {
      if (b + kEps < e.start) continue;
      Tween* t = e.tween.get();
      if (!e.reached) {
        e.reached = true;
        // Has an effect on the first loop only, because m_Started stays set when the flags are
        // cleared for a new loop.
        if (t && !t->ended()) t->BeginOnce();
      }
      if (t && !t->ended()) {
        if (!t->TargetAlive())
          t->EndKilled();
        else
          t->Seek(std::clamp(b - e.start, 0.0, e.length));
      }
      // Seek never ends a child, so its OnComplete is raised here and the child stays usable for
      // the next loop.
      if (!e.done && b + kEps >= e.start + e.length) {
        e.done = true;
        if (!t)
          Fire(e.callback);
        else if (!t->ended())
          Fire(t->m_OnComplete);
      }
      // A callback may have killed this sequence, and the entries after it must then not play.
      if (m_Ended) return;
    }
  } else {
    // Backwards (yoyo): values only, latest items first.
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
      Tween* t = it->tween.get();
      if (!t || !it->reached || t->ended()) continue;
      if (!t->TargetAlive()) {
        t->EndKilled();
        continue;
      }
      t->Seek(std::clamp(b - it->start, 0.0, it->length));
    }
  }
}

void Sequence::BeginCycle(bool backward) {
  if (backward) return;  // a yoyo pass back keeps what was reached
  if (m_LoopType == LoopType::Restart) {
    // Goes from the last entry to the first, so that when several children move the same value the
    // earliest one's start value is written last and remains.
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
      if (it->tween && it->reached && !it->tween->ended()) it->tween->Rewind();
  }
  for (auto& e : m_Entries) e.reached = e.done = false;
}

void Sequence::Rewind() {
  Tween::Rewind();
  for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
    if (it->tween && it->reached && !it->tween->ended()) it->tween->Rewind();
  for (auto& e : m_Entries) e.reached = e.done = false;
}

// ---------------------------------------------------------------- handle

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  if (auto s = m_Seq.lock()) s->Append(tween.get());
  return *this;
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  if (auto s = m_Seq.lock()) s->Join(tween.get());
  return *this;
}
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
  if (auto s = m_Seq.lock()) s->Insert(at, tween.get());
  return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (auto s = m_Seq.lock()) s->AppendInterval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (auto s = m_Seq.lock()) s->PrependInterval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  if (auto s = m_Seq.lock()) s->AppendCallback(std::move(fn));
  return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
  if (auto s = m_Seq.lock()) s->InsertCallback(at, std::move(fn));
  return *this;
}

}  // namespace engine
