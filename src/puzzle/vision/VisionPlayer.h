#pragma once
// The animated view of a player actor. The actor changes its logical cell and
// direction at once and hands each action here with callbacks; the view
// animates the model with tweens and its animation controller and calls the
// callbacks at fixed moments. The last callback of every action ends the
// running statement, so the view's timings set the pace of a run.
//
// Timings with the default tuning: a move of n cells walks n x 0.7 s (the leave
// callback 0.7 s after the start); a turn of k quarter turns |k| x 0.3 s; a
// wait of n n + 0.1 s; a push 0.21 + 2 + 0.21 s (0.35 s steps facing Down); a
// press three phases of 0.43 s (the last two on real time); an attack 0.21 s,
// a pose of 1 s and 0.21 s back; the error display 0.3 s.

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "puzzle/vision/IPlayer.h"
#include "puzzle/vision/PlayerStatus.h"

namespace Client::Game::Vision {

class VisionPlayer : public engine::SceneBehaviour, public Role::IPlayer {
 public:
  using Action = Role::IPlayer::Action;
  using ErrorCode = Code::ErrorCode;

  static constexpr const char* PARAM_STATUS = "status";
  static constexpr const char* PARAM_RESET = "reset";

  VisionPlayer() = default;
  ~VisionPlayer() override = default;

  // ---- IPlayer
  void Init(int direct, int status, int objectId) override;
  float GetPushSpeed() override { return pushSpeed; }
  void OnMoveAction(engine::Vec3 target, ErrorCode code, Action leaveAction, Action action) override;
  void OnTurnAction(int degree, Action action) override;
  void OnWaitAction(int time, Action action) override;
  void OnPushAction(Action onPush, ErrorCode code, int direction, Action action) override;
  void OnPressAction(Action onPress, Action onPressed, Action action) override;
  void OnAttackAction(Action onAttack, ErrorCode code, Action action) override;
  void OnError(Action action) override;
  void SetFllow(engine::Transform* trans) override;
  void Restore(engine::Vec3 position, int direction, int status) override;
  void Destroy() override;

  // The view's own set-up, run once: from Init, or on the first frame for a
  // view that is never initialised. Variants extend OnStartView.
  void OnStart() final;
  virtual void OnNotArriveTarget();
  virtual void UpdateToStatus(PlayerStatus status);
  virtual void PlayerStatusSound(PlayerStatus status);

  void InitDataAsset(int objectId);
  void UpdateToStatus(int status) { UpdateToStatus(static_cast<PlayerStatus>(status)); }
  void UpdateTowards(float degree);
  engine::Vec3 ForwardPositionForStep(float step) const;
  void MoveForward(float step, float speed, Action action);
  void MoveY(float step, float speed, Action action);
  void BehaviorFinish(const Action& action);

  // The model's animation controller, found among the children on first use.
  engine::Animator* animator();

  void OnLateFrame() override;

  // Read by tests and by the camera.
  PlayerStatus status() const { return curStatus; }
  bool isInit() const { return m_IsInit; }
  int moveTowardsX() const { return m_MoveTowardsX; }
  int moveTowardsY() const { return m_MoveTowardsY; }
  engine::Vec3 axis() const { return rotateAxis; }
  engine::Transform* fllower() const { return m_Fllower.get(); }
  bool isAnimating() const { return m_AniTweener.IsActive(); }
  bool isWaiting() const { return m_WaitTimer.IsActive(); }

  int m_MoveTowardsX = 0;
  int m_MoveTowardsY = 0;
  float moveSpeed = 0.7f;
  float rotateSpeed = 0.3f;
  float pushSpeed = 2.0f;
  float pressDelayTime = 0.43f;
  float m_MoveStep = 0.3f;
  float m_AngleAxis = -15.0f;

 protected:
  // The variant's set-up inside OnStart; the base faces the model's y angle.
  virtual void OnStartView();
  // The rotation by a direction's angle about the turning axis.
  engine::Quat DirectionRotation(int direct) const;
  // Stops the running move or turn.
  void KillAniTweener();
  // A delayed call tied to this view, kept in m_WaitTimer.
  void StartWaitTimer(float delay, bool realTime, Action fn);

  engine::TweenHandle m_AniTweener;
  engine::TweenHandle m_WaitTimer;
  PlayerStatus curStatus = PlayerStatus::Count;
  bool m_IsInit = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Transform> m_Fllower;
  engine::Vec3 rotateAxis{};

 private:
  engine::Routine SyncOnError(Action action);
  bool m_StartDone = false;
};

}  // namespace Client::Game::Vision
