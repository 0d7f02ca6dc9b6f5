/*
 * Keeps the running tweens in one list, advances them each frame and ends them by id, by target or
 * all at once. Sequences share that list, since a Sequence is handled as a Tween. Ending a tween
 * only marks it; its entry stays until the sweep at the close of the next Update. Queries and
 * kills therefore skip ended entries, and they look at both lists so that tweens made during the
 * current frame are found too.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/anim/TweenLog.h"
#include "engine/scene/Time.h"

namespace engine {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

TweenManager::TweenManager()
    : m_Hook(
          Stage::Update, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, [this] { Clear(); }) {}

void TweenManager::Clear() {
  m_Tweens.clear();
  m_Added.clear();
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return {};
  m_Hook.Ensure();
  // The handle is made before the push, because the move leaves tween empty. While Update runs,
  // the new tween goes to m_Added, as growing m_Tweens there could move the storage being walked.
  TweenHandle handle(tween);
  (m_Updating ? m_Added : m_Tweens).push_back(std::move(tween));
  return handle;
}

SequenceHandle TweenManager::AddSequence(std::shared_ptr<Sequence> seq) {
  if (!seq) return {};
  m_Hook.Ensure();
  SequenceHandle handle(seq);
  (m_Updating ? m_Added : m_Tweens).push_back(std::move(seq));
  return handle;
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
  m_Updating = true;
  const size_t n = m_Tweens.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = m_Tweens[i].get();
    // A tween may have been ended, or taken into a sequence, by another tween's callback earlier
    // in this same pass.
    if (t->ended() || t->inSequence()) continue;
    try {
      t->Advance(t->m_IgnoreTimeScale ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      ReportTweenError("update", e);
      // A tween that threw is ended without completing, so it does not throw again each frame and
      // the remaining tweens still advance.
      t->Kill(false);
    }
  }
  // Members of a sequence leave this list for good; only top-level tweens are advanced from here.
  std::erase_if(m_Tweens, [](const std::shared_ptr<Tween>& t) { return t->ended() || t->inSequence(); });
  m_Updating = false;
  // Tweens made during the pass join only now, so their first advance comes with the next Update.
  for (auto& t : m_Added) m_Tweens.push_back(std::move(t));
  m_Added.clear();
}

namespace {
// A top-level tween still running; one whose target has gone counts as ended.
bool Running(const Tween& t) { return !t.ended() && !t.inSequence() && t.TargetAlive(); }
}  // namespace

template <class Pred>
int TweenManager::EndWhere(Pred pred, bool complete) {
  // Matches are collected first because Kill can run callbacks that add tweens and so change the
  // lists. The shared pointers also keep each match alive until its turn.
  std::vector<std::shared_ptr<Tween>> hits, gone;
  for (const auto* list : {&m_Tweens, &m_Added})
    for (const auto& t : *list)
      if (!t->ended() && !t->inSequence() && pred(*t)) (t->TargetAlive() ? hits : gone).push_back(t);
  // Those whose target has gone end quietly, whatever was asked.
  for (const auto& t : gone) t->EndKilled();
  for (const auto& t : hits) t->Kill(complete);
  // Tweens whose target has gone are not counted: three matches with one target gone return 2.
  return static_cast<int>(hits.size());
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return EndWhere([&](const Tween& t) { return t.m_Id == id; }, complete);
}

int TweenManager::Complete(std::string_view id) { return Kill(id, true); }

int TweenManager::KillTarget(const void* target, bool complete) {
  // A null target would otherwise match the tweens whose key is null.
  if (!target) return 0;
  return EndWhere([&](const Tween& t) { return t.m_TargetKey == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return EndWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
  for (const auto* list : {&m_Tweens, &m_Added})
    for (const auto& t : *list)
      if (Running(*t) && t->m_Id == id) return true;
  return false;
}

bool TweenManager::IsTweeningTarget(const void* target) const {
  for (const auto* list : {&m_Tweens, &m_Added})
    for (const auto& t : *list)
      if (Running(*t) && t->m_TargetKey == target) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&m_Tweens, &m_Added})
    for (const auto& t : *list)
      if (Running(*t)) ++n;
  return n;
}

}  // namespace engine
