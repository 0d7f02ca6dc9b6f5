#pragma once
// The view of the snow monsters and spiders: the model's status (Idle, Move,
// Beat) through its animation controller, the facing of the root with the
// hearts above it kept unturned, and the delayed hit sequence of a blow.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::Game::Vision {

enum class NpcAnimStatus : int { Idle = 0, Move = 1, Beat = 2 };

class VisionNpcMonster : public engine::SceneBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* PARAM_STATUS = "status";
  static constexpr const char* PARAM_RESET = "reset";
  static constexpr const char* STATUS_IDLE = "Idle";
  static constexpr const char* STATUS_MOVE = "Move";
  static constexpr const char* STATUS_BEAT = "Beat";
  // Seconds from the blow to the hit animation, and from there to the death check.
  static constexpr float DELAY_BEAT = 0.7f;
  static constexpr float DELAY_DIE = 0.7f;

  void OnCreate() override;

  virtual void Init(int direct, int status);
  virtual void Rotate(int direct, bool isEditor);
  virtual void UpdateToStatus(NpcAnimStatus status);
  // A blow: the running hit sequence is replaced by a new one.
  void BeAttack(Action onAttacked, Action checkDead);
  void Restore();

  NpcAnimStatus status() const { return m_CurStatus; }
  engine::Animator* animator() const { return m_Animator.get(); }
  bool isHitRunning() const { return m_CurDelayRoutine.running(); }

 private:
  engine::Routine DelayAttacked(Action onAttacked, Action checkDead);

  engine::Ref<engine::Animator> m_Animator;
  NpcAnimStatus m_CurStatus = NpcAnimStatus::Idle;
  engine::RoutineHandle m_CurDelayRoutine;
};

// Drives a deck's drift from the physics step.
class VisionNpcDeck : public engine::SceneBehaviour {
 public:
  using FixedCall = std::function<void()>;

  const FixedCall& FixedFunc() const { return m_fixedFunc; }
  // Stores the callback (a callback cannot be compared, so it is always stored).
  void set_FixedFunc(FixedCall func) { m_fixedFunc = std::move(func); }
  void Init(FixedCall func) { set_FixedFunc(std::move(func)); }
  void OnPhysicsStep() override {
    if (m_fixedFunc) m_fixedFunc();
  }

 private:
  FixedCall m_fixedFunc;
};

}  // namespace Client::Game::Vision
