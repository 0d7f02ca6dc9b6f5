/*
 * Runs tweens through their delay, loops and end, and gives handles guarded access to them.
 * Advance drives a top-level tween: it spends the delay, starts the tween once, renders the loops
 * that the time step crosses and ends it through Finish. Seek instead shows a sequence's child at
 * a given time without ending it. Both pass positions to the virtual Render, which Tweener turns
 * into eased progress.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/anim/TweenLog.h"

namespace engine {
namespace {
constexpr double kEps = 1e-6;
// Bounds the loops played by one Advance, so that a large step over a tiny duration cannot hold up
// the frame for long.
constexpr int kMaxCyclesPerStep = 100000;
}  // namespace

double Tween::FullDuration() const {
  if (m_Loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(m_Duration) * std::max(1, m_Loops);
}

double Tween::Elapsed() const { return m_Cycle * static_cast<double>(m_Duration) + m_CyclePos; }

bool Tween::TargetAlive() const {
  if (!m_TargetAlive) return true;
  try {
    return m_TargetAlive();
  } catch (const std::exception&) {
    // A liveness test that throws counts as a dead target, so the tween ends.
    return false;
  }
}

void Tween::Fire(const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    ReportTweenError("callback", e);
  }
}

void Tween::BeginOnce() {
  if (m_Started) return;
  // Set before the callbacks run, so that an OnStart which calls Complete does not start the tween
  // a second time.
  m_Started = true;
  Startup();
  Fire(m_OnStart);
}

void Tween::EndKilled() {
  if (m_Ended) return;
  m_Ended = true;
  Fire(m_OnKill);
}

void Tween::Finish() {
  if (m_Ended) return;
  // Both flags are set before the callbacks, so a Kill or Complete called from one of them returns
  // at once.
  m_Completed = true;
  m_Ended = true;
  Fire(m_OnComplete);
  Fire(m_OnKill);
}

void Tween::Kill(bool complete) {
  if (m_Ended) return;
  if (complete) {
    Complete();
    return;
  }
  EndKilled();
}

void Tween::Rewind() {
  m_Cycle = 0;
  m_CyclePos = 0.0;
}

void Tween::Advance(double dt) {
  if (m_Ended || m_Paused || m_Parent) return;
  if (!TargetAlive()) {
    EndKilled();
    return;
  }
  if (!m_Started) {
    m_DelayElapsed += std::max(0.0, dt);
    if (m_DelayElapsed + kEps < m_Delay) return;
    // Time beyond the delay is played: a delay of 0.5 and a first step of 0.7 leave 0.2 for the
    // first loop.
    dt = std::max(0.0, m_DelayElapsed - m_Delay);
    BeginOnce();
    if (m_Ended) return;
    Render(0.0, 0.0, Backward(0));
    if (m_Ended) return;
  }
  const double D = m_Duration;
  // An endless tween of almost no duration is played as a single loop, since time could never
  // carry it forward.
  const bool endless = m_Loops < 0 && D > kEps;
  const int loops = endless ? -1 : std::max(1, m_Loops);
  dt = std::max(0.0, dt);
  for (int guard = 0; guard < kMaxCyclesPerStep; ++guard) {
    const double target = m_CyclePos + dt;
    if (target + kEps < D) {
      Render(m_CyclePos, target, Backward(m_Cycle));
      m_CyclePos = target;
      break;
    }
    // The rest of the step goes to the next loop: at 0.8 of a 1 second loop, a step of 0.5 renders
    // up to 1 and carries 0.3 over.
    dt = std::max(0.0, target - D);
    Render(m_CyclePos, D, Backward(m_Cycle));
    m_CyclePos = D;
    if (m_Ended) return;
    if (!endless && m_Cycle + 1 >= loops) {
      Finish();
      return;
    }
    ++m_Cycle;
    m_CyclePos = 0.0;
    BeginCycle(Backward(m_Cycle));
    if (m_Ended) return;
  }
  if (!m_Ended) Fire(m_OnUpdate);
}

void Tween::Complete() {
  if (m_Ended || m_Parent) return;
  if (!TargetAlive()) {
    EndKilled();
    return;
  }
  if (!m_Started) {
    m_Started = true;
    Startup();
    Fire(m_OnStart);
    if (m_Ended) return;
    Render(0.0, 0.0, Backward(0));
    if (m_Ended) return;
  }
  if (m_Loops < 0) m_Loops = m_Cycle + 1;
  // With 3 loops of 2 seconds, standing at 0.5 in the second loop, this is (3 - 1) * 2 - 0.5 = 3.5
  // seconds.
  const double remaining = (std::max(1, m_Loops) - m_Cycle) * static_cast<double>(m_Duration) - m_CyclePos;
  const bool paused = m_Paused;
  // Advance does nothing on a paused tween, so the pause is lifted for the jump.
  m_Paused = false;
  Advance(std::max(0.0, remaining) + kEps);
  m_Paused = paused;
  // Advance can stop short, for example at its loop cap; the tween is ended all the same.
  if (!m_Ended) Finish();
}

void Tween::Seek(double local) {
  const double D = m_Duration;
  const int loops = std::max(1, m_Loops);
  int cycle = 0;
  double pos = std::max(0.0, local);
  if (D > kEps) {
    // Capped at the last loop so that the end shows as a full loop: with 2 loops of 1 second, 2
    // gives cycle 1 at position 1, not cycle 2 at 0.
    cycle = std::min(loops - 1, static_cast<int>(std::floor((pos + kEps) / D)));
    pos = std::clamp(pos - cycle * D, 0.0, D);
  }
  if (cycle != m_Cycle) {
    m_Cycle = cycle;
    m_CyclePos = 0.0;
    BeginCycle(Backward(cycle));
  }
  Render(m_CyclePos, pos, Backward(m_Cycle));
  m_CyclePos = pos;
}

// ---------------------------------------------------------------- Tweener

Tweener::Tweener(float duration, std::function<void()> capture, std::function<void(float)> apply)
    : m_Capture(std::move(capture)), m_Apply(std::move(apply)) {
  m_Duration = std::max(0.0f, duration);
}

void Tweener::Startup() {
  if (m_Capture) m_Capture();
}

void Tweener::Render(double /*from*/, double to, bool backward) {
  if (!m_Apply) return;
  const double D = m_Duration;
  // A tweener of almost no duration goes straight to its end value.
  double t = D > kEps ? to / D : 1.0;
  if (backward) t = 1.0 - t;
  m_Apply(EaseEvaluate(m_Ease, static_cast<float>(std::clamp(t, 0.0, 1.0))));
}

void Tweener::Rewind() {
  Tween::Rewind();
  // Before the start no start value has been captured, so there is nothing to go back to.
  if (m_Started && m_Apply) m_Apply(EaseEvaluate(m_Ease, 0.0f));
}

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto t = get()) t->m_Delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = get()) t->m_Ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto t = get()) {
    // Zero loops count as one, and every negative number is stored as -1.
    t->m_Loops = loops < 0 ? -1 : std::max(1, loops);
    t->m_LoopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
  if (auto t = get()) t->m_Id = std::move(id);
  return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto t = get()) t->m_IgnoreTimeScale = ignore;
  return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  if (auto t = get()) t->m_OnStart = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto t = get()) t->m_OnComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto t = get()) t->m_OnUpdate = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (auto t = get()) t->m_OnKill = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* key, std::function<bool()> alive) {
  if (auto t = get()) {
    t->m_TargetKey = key;
    t->m_TargetAlive = std::move(alive);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (auto t = get()) t->Kill(complete);
}
void TweenHandle::Complete() {
  if (auto t = get()) t->Complete();
}
void TweenHandle::Pause() {
  if (auto t = get()) t->Pause();
}
void TweenHandle::Play() {
  if (auto t = get()) t->Play();
}
bool TweenHandle::IsActive() const {
  auto t = get();
  return t && !t->ended();
}
bool TweenHandle::IsPlaying() const {
  auto t = get();
  return t && !t->ended() && t->started() && !t->paused();
}
float TweenHandle::Delay() const {
  auto t = get();
  return t ? t->m_Delay : 0.0f;
}
float TweenHandle::Duration(bool includeLoops) const {
  auto t = get();
  if (!t) return 0.0f;
  return includeLoops ? static_cast<float>(t->FullDuration()) : t->m_Duration;
}
float TweenHandle::Elapsed() const {
  auto t = get();
  return t ? static_cast<float>(t->Elapsed()) : 0.0f;
}
std::string TweenHandle::Id() const {
  auto t = get();
  return t ? t->m_Id : std::string();
}

}  // namespace engine
