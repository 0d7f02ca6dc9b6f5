/*
 * Animates a player's actions as chains of tweens, timers and status changes, and calls the given
 * callbacks as the stages end. A finished turn sets the heading in m_MoveTowardsX and
 * m_MoveTowardsY, and MoveForward then moves along it. The stages share one tween handle,
 * m_AniTweener, and one timer handle, m_WaitTimer, which a new stage overwrites. The speeds are
 * seconds per unit of distance or per quarter turn, so a larger value is slower.
 */
#include "puzzle/vision/VisionPlayer.h"

#include <cmath>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "puzzle/vision/DataAssets.h"
#include "puzzle/vision/Facing.h"

namespace Client::Game::Vision {

namespace {
constexpr float kPi = 3.14159265358979323846f;

int Sign(int v) { return (v > 0) - (v < 0); }

// Calling an empty std::function throws, so optional callbacks go through this check.
void Call(const VisionPlayer::Action& action) {
  if (action) action();
}
}  // namespace

// ---- set-up

void VisionPlayer::Init(int direct, int status, int objectId) {
  // The record comes first because its angle tilts rotateAxis, and DirectionRotation below turns
  // about that axis. An angle of -15 degrees gives an axis of about (0, 0.97, -0.26).
  InitDataAsset(objectId);
  OnStart();
  rotateAxis = engine::Quat::AngleAxis(m_AngleAxis, engine::Vec3{1, 0, 0}) * engine::Vec3{0, 1, 0};
  UpdateToStatus(static_cast<PlayerStatus>(status < 0 ? 0 : status));
  m_IsInit = true;
  transform().set_rotation(DirectionRotation(direct));
}

void VisionPlayer::OnStart() {
  // Init calls this method too, so the flag limits OnStartView to one run.
  if (m_StartDone) return;
  m_StartDone = true;
  OnStartView();
}

void VisionPlayer::OnStartView() { UpdateTowards(transform().eulerAngles().y); }

void VisionPlayer::InitDataAsset(int objectId) {
  const auto* record = DataAsset::LoadRecord<DataAsset::VisionPlayerDataAsset>(objectId);
  if (!record) return;
  moveSpeed = record->moveSpeed;
  rotateSpeed = record->rotateSpeed;
  pushSpeed = record->pushSpeed;
  pressDelayTime = record->pressDelayTime;
  m_MoveStep = record->moveStep;
  m_AngleAxis = record->angleAxis;
}

engine::Quat VisionPlayer::DirectionRotation(int direct) const {
  return engine::Quat::AngleAxis(static_cast<float>(FacingDegrees(direct)), rotateAxis);
}

engine::Animator* VisionPlayer::animator() {
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  return _animator.get();
}

// ---- actions

void VisionPlayer::OnMoveAction(engine::Vec3 target, ErrorCode code, Action leaveAction, Action action) {
  KillAniTweener();
  UpdateToStatus(PlayerStatus::Moving);
  // The target supplies just the length of the move; the direction comes from the heading. At 0.7
  // s per unit, a move of 3 units calls leaveAction after 0.7 s and ends after 2.1 s.
  float d = (target - transform().position()).magnitude();
  StartWaitTimer(moveSpeed, false, std::move(leaveAction));
  MoveForward(d, moveSpeed, [this, code, action = std::move(action)] {
    // Other codes with a value of 5 or less change no status, so Moving stays shown when action is
    // called.
    if (code == ErrorCode::ArriveTarget) UpdateToStatus(PlayerStatus::Win);
    else if (code == ErrorCode::Finish) UpdateToStatus(PlayerStatus::Idle);
    else if (Code::ToInt(code) > 5) UpdateToStatus(PlayerStatus::Crash);
    Call(action);
  });
}

void VisionPlayer::OnTurnAction(int degree, Action action) {
  KillAniTweener();
  UpdateToStatus(PlayerStatus::Rotation);
  // The new turn is multiplied on the left, so it is about rotateAxis in world space. A degree of
  // 2 means 180 degrees in twice rotateSpeed, and -1 means -90 degrees in rotateSpeed.
  engine::Quat end = engine::Quat::AngleAxis(static_cast<float>(degree) * 90.0f, rotateAxis) * transform().rotation();
  m_AniTweener = engine::Tweens::RotateQuaternion(transform(), end, rotateSpeed * std::abs(static_cast<float>(degree)));
  m_AniTweener.SetEase(engine::Ease::Linear).OnComplete([this, end, action = std::move(action)] {
    // The next MoveForward relies on this heading, which is read from the target rotation once the
    // turn is done.
    UpdateTowards(end.eulerAngles().y);
    Call(action);
  });
}

void VisionPlayer::OnWaitAction(int time, Action action) {
  UpdateToStatus(PlayerStatus::Wait);
  StartWaitTimer(static_cast<float>(time) + 0.1f, false, std::move(action));
}

void VisionPlayer::OnPushAction(Action onPush, ErrorCode code, int direction, Action action) {
  KillAniTweener();
  UpdateToStatus(PlayerStatus::Moving);
  // The player steps up to the object, pushes it for one unit and steps back, ending one unit
  // ahead. With a step of 0.3, a moveSpeed of 0.7 and a pushSpeed of 2, the stages last 0.21, 2
  // and 0.21 s.
  float step = direction == 3 ? 0.5f : m_MoveStep;
  MoveForward(step, moveSpeed, [this, step, code, onPush = std::move(onPush), action = std::move(action)] {
    // A failed push ends here: onPush is not called, and the player stays a step ahead of where it
    // began.
    if (code == ErrorCode::PushError) {
      UpdateToStatus(PlayerStatus::Lose);
      Call(action);
      return;
    }
    UpdateToStatus(PlayerStatus::Push);
    Call(onPush);
    MoveForward(1.0f, pushSpeed, [this, step, action] {
      UpdateToStatus(PlayerStatus::Moving);
      MoveForward(-step, moveSpeed, [this, action] {
        UpdateToStatus(PlayerStatus::Idle);
        Call(action);
      });
    });
  });
}

void VisionPlayer::OnPressAction(Action onPress, Action onPressed, Action action) {
  UpdateToStatus(PlayerStatus::Press);
  // Three equal delays run in a chain: with 0.43 s each, onPress comes at 0.43, onPressed at 0.86
  // and action at 1.29 s when game time runs at normal speed.
  StartWaitTimer(pressDelayTime, false,
                 [this, onPress = std::move(onPress), onPressed = std::move(onPressed), action = std::move(action)] {
                   Call(onPress);
                   StartWaitTimer(pressDelayTime, true, [this, onPressed, action] {
                     UpdateToStatus(PlayerStatus::Idle);
                     Call(onPressed);
                     StartWaitTimer(pressDelayTime, true, action);
                   });
                 });
}

void VisionPlayer::OnAttackAction(Action onAttack, ErrorCode code, Action action) {
  KillAniTweener();
  UpdateToStatus(PlayerStatus::Moving);
  MoveForward(m_MoveStep, moveSpeed, [this, code, onAttack = std::move(onAttack), action = std::move(action)] {
    if (code == ErrorCode::AttackError) {
      UpdateToStatus(PlayerStatus::Lose);
      Call(action);
      return;
    }
    UpdateToStatus(PlayerStatus::Attack);
    Call(onAttack);
    MoveForward(-m_MoveStep, moveSpeed, [this, action] {
      UpdateToStatus(PlayerStatus::Idle);
      Call(action);
    });
    // MoveForward has just stored the step back in m_AniTweener, so this must follow it directly.
    // The delay holds the Attack status for a second, and Moving is shown once the step back
    // begins.
    m_AniTweener.SetDelay(1.0f).OnStart([this] { UpdateToStatus(PlayerStatus::Moving); });
  });
}

void VisionPlayer::OnError(Action action) { StartRoutine(SyncOnError(std::move(action))); }

engine::Routine VisionPlayer::SyncOnError(Action action) {
  co_await engine::Seconds(0.3);
  Call(action);
}

void VisionPlayer::SetFllow(engine::Transform* trans) { m_Fllower = engine::Ref<engine::Transform>(trans); }

void VisionPlayer::Restore(engine::Vec3 position, int direction, int status) {
  // Tween and timer are stopped before anything is placed, so that neither moves the player nor
  // calls back afterwards. The followed transform is dropped too, or OnLateFrame would overwrite
  // the restored position.
  KillAniTweener();
  m_WaitTimer.Kill();
  m_WaitTimer.Reset();
  m_Fllower.reset();
  transform().set_position(position);
  UpdateToStatus(static_cast<PlayerStatus>(status < 0 ? 0 : status));
  transform().set_rotation(DirectionRotation(direction));
  // The heading is read from the rotation, so this has to come after set_rotation.
  UpdateTowards(transform().localEulerAngles().y);
}

void VisionPlayer::Destroy() { engine::Destroy(&sceneObject()); }

void VisionPlayer::OnNotArriveTarget() { UpdateToStatus(PlayerStatus::Lose); }

// ---- status

void VisionPlayer::UpdateToStatus(PlayerStatus status) {
  // Called before the test for a repeat, so it also receives a status that is already shown.
  PlayerStatusSound(status);
  if (status == curStatus) return;
  engine::Animator* anim = animator();
  if (status != PlayerStatus::Idle && curStatus != PlayerStatus::Idle && anim) anim->SetTrigger(PARAM_RESET);
  curStatus = status;
  if (anim) {
    anim->SetInteger(PARAM_STATUS, static_cast<int>(status));
    if (status == PlayerStatus::Idle) anim->SetTrigger(PARAM_RESET);
  }
}

void VisionPlayer::PlayerStatusSound(PlayerStatus) {}

// ---- movement

void VisionPlayer::UpdateTowards(float degree) {
  float rad = degree * kPi / 180.0f;
  // Rounding gives whole steps despite float error: 90 degrees becomes (1, 0), 180 becomes (0, -1)
  // and 270 becomes (-1, 0).
  m_MoveTowardsX = static_cast<int>(std::lround(std::sin(rad)));
  m_MoveTowardsY = static_cast<int>(std::lround(std::cos(rad)));
}

// Movement is in the x-y plane and z is kept. With heading (1, 0), a step of 0.3 from x = 2 leads
// to 2.3, and a step of -0.3 leads back without a turn.
engine::Vec3 VisionPlayer::ForwardPositionForStep(float step) const {
  engine::Vec3 p = transform().position();
  return {p.x + static_cast<float>(Sign(m_MoveTowardsX)) * step, p.y + static_cast<float>(Sign(m_MoveTowardsY)) * step,
          p.z};
}

void VisionPlayer::MoveForward(float step, float speed, Action action) {
  // The duration uses the absolute step, since a step back is negative.
  m_AniTweener = engine::Tweens::Move(transform(), ForwardPositionForStep(step), std::abs(step) * speed);
  m_AniTweener.SetEase(engine::Ease::Linear).OnComplete(std::move(action));
}

void VisionPlayer::MoveY(float step, float speed, Action action) {
  float to = transform().position().y + step;
  m_AniTweener = engine::Tweens::MoveY(transform(), to, std::abs(to) * speed);
  m_AniTweener.SetEase(engine::Ease::Linear).OnComplete(std::move(action));
}

void VisionPlayer::BehaviorFinish(const Action& action) { Call(action); }

void VisionPlayer::KillAniTweener() { m_AniTweener.Kill(); }

void VisionPlayer::StartWaitTimer(float delay, bool realTime, Action fn) {
  m_WaitTimer = engine::Tweens::DelayedCall(
      delay,
      [this, fn = std::move(fn)] {
        // The handle is cleared before the callback because fn may start the next timer, as
        // OnPressAction does; clearing it afterwards would lose the new handle.
        m_WaitTimer.Reset();
        Call(fn);
      },
      realTime);
  engine::Tweens::Bind(m_WaitTimer, *this);
}

void VisionPlayer::OnLateFrame() {
  engine::Transform* f = m_Fllower.get();
  if (!f) return;
  engine::Vec3 own = transform().position();
  engine::Vec3 p = f->position();
  // Only x and y are taken over; the player's own z stays.
  transform().set_position({p.x, p.y, own.z});
}

}  // namespace Client::Game::Vision
