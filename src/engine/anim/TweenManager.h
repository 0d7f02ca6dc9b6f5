#pragma once
// Runs every top-level tween once per frame (after the behaviours' OnFrame),
// and finds tweens by id or target. One manager per process.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/scene/StageHook.h"
#include "engine/anim/Tween.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& Instance();
  TweenManager();

  // Drops every tween without callbacks (the engine they ran on is gone).
  void Clear();

  // Takes a new tween into the running set and gives its handle.
  TweenHandle Add(std::shared_ptr<Tween> tween);
  SequenceHandle AddSequence(std::shared_ptr<Sequence> seq);

  // One frame: scaled tweens by `deltaTime`, the others by `unscaledDeltaTime`.
  void Update(double deltaTime, double unscaledDeltaTime);

  // By id: Kill ends without callbacks (complete=true: like Complete).
  int Kill(std::string_view id, bool complete = false);
  int Complete(std::string_view id);
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(std::string_view id) const;
  bool IsTweeningTarget(const void* target) const;
  // Running top-level tweens (not ended), for tests and statistics.
  int ActiveCount() const;

 private:
  template <class Pred>
  int EndWhere(Pred pred, bool complete);

  std::vector<std::shared_ptr<Tween>> m_Tweens;
  std::vector<std::shared_ptr<Tween>> m_Added;  // made during Update
  bool m_Updating = false;
  StageHook m_Hook;
};

}  // namespace engine
