/*
 * Shows a monster's facing and status and times its reaction to a blow. BeAttack starts a routine
 * that switches to Beat and calls back, and Restore stops it. Status changes pass through
 * UpdateToStatus, which ignores a repeat of the current status.
 */
#include "puzzle/vision/VisionNpcMonster.h"

#include "engine/scene/Transform.h"
#include "puzzle/vision/Facing.h"

namespace Client::Game::Vision {

void VisionNpcMonster::OnCreate() {
  m_Animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  m_CurStatus = NpcAnimStatus::Idle;
}

void VisionNpcMonster::Init(int direct, int status) {
  Rotate(direct, false);
  UpdateToStatus(static_cast<NpcAnimStatus>(status));
}

// HP is a child of the root, so it gets the opposite turn: facing 2 gives the root 90 and HP -90,
// which cancel out. With isEditor set, both go to 0 and the child "model" turns instead.
void VisionNpcMonster::Rotate(int direct, bool isEditor) {
  engine::Transform& root = transform();
  engine::Transform* hp = root.Find("HP");
  if (!isEditor) {
    float a = static_cast<float>(FacingDegrees(direct));
    engine::Vec3 e = root.localEulerAngles();
    root.set_localEulerAngles({e.x, a, e.z});
    if (hp) {
      engine::Vec3 h = hp->localEulerAngles();
      hp->set_localEulerAngles({h.x, -a, h.z});
    }
    return;
  }
  engine::Vec3 e = root.localEulerAngles();
  root.set_localEulerAngles({e.x, 0, e.z});
  if (hp) {
    engine::Vec3 h = hp->localEulerAngles();
    hp->set_localEulerAngles({h.x, 0, h.z});
  }
  if (engine::Transform* model = root.Find("model")) model->set_localRotation(FacingRotation(direct));
}

void VisionNpcMonster::UpdateToStatus(NpcAnimStatus status) {
  if (status == m_CurStatus) return;
  engine::Animator* anim = m_Animator.get();
  if (status != NpcAnimStatus::Idle && m_CurStatus != NpcAnimStatus::Idle && anim) anim->SetTrigger(PARAM_RESET);
  m_CurStatus = status;
  if (anim) {
    anim->SetInteger(PARAM_STATUS, static_cast<int>(status));
    if (status == NpcAnimStatus::Idle) anim->SetTrigger(PARAM_RESET);
  }
}

void VisionNpcMonster::BeAttack(Action onAttacked, Action checkDead) {
  // UpdateToStatus would drop a second Beat as a repeat, so going back to Idle lets the hit
  // animation start again.
  if (m_CurStatus == NpcAnimStatus::Beat) UpdateToStatus(NpcAnimStatus::Idle);
  StopRoutine(m_CurDelayRoutine);
  m_CurDelayRoutine = StartRoutine(DelayAttacked(std::move(onAttacked), std::move(checkDead)));
}

// The callbacks are taken by value because the coroutine outlives the call to BeAttack. The hit
// comes 0.7 s after the blow, the death check at 1.4 s.
engine::Routine VisionNpcMonster::DelayAttacked(Action onAttacked, Action checkDead) {
  co_await engine::Seconds(DELAY_BEAT);
  UpdateToStatus(NpcAnimStatus::Beat);
  if (onAttacked) onAttacked();
  if (!checkDead) co_return;
  co_await engine::Seconds(DELAY_DIE);
  checkDead();
}

void VisionNpcMonster::Restore() {
  StopAllRoutines();
  // Fired directly because UpdateToStatus returns early when the status is already Idle.
  if (engine::Animator* anim = m_Animator.get()) anim->SetTrigger(PARAM_RESET);
  UpdateToStatus(NpcAnimStatus::Idle);
}

}  // namespace Client::Game::Vision
