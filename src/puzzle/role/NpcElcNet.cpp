/*
 * Counts electric nets down while a player waits on their trigger cell. A wait message gives the
 * trigger a length, for which it registers a timer line; a tick past 0 goes out to the trigger's
 * group, and a net that hears it loses one point. The nets ignore the seconds sent along, so two
 * overlapping waits drain them twice as fast. A net's points pick its sprite, and Restore brings
 * points, alpha and visibility back if m_RestoreEnable is set.
 */
#include "puzzle/role/NpcElcNet.h"

#include <algorithm>
#include <cstdint>

#include "base/LogManager.h"
#include "core/TimerManager.h"
#include "engine/anim/Tweens.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcTimers.h"
#include "resource/RTexture.h"

namespace Client::Game::Role {

namespace {
// An integer payload of either width.
bool ReadInt(const std::any& message, int64_t& out) {
  if (const auto* v = std::any_cast<int>(&message)) {
    out = *v;
    return true;
  }
  if (const auto* v = std::any_cast<int64_t>(&message)) {
    out = *v;
    return true;
  }
  return false;
}
}  // namespace

// ---- trigger ------------------------------------------------------------------

void NpcEclNetTrigger::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::BE_TRIGGER) {
    int64_t amount = 0;
    if (!ReadInt(message, amount)) {
      LogManager::LogError("NpcEclNetTrigger be_trigger without a wait length: " + MessageText(message));
      return;
    }
    // Saturates instead of wrapping: a 64-bit length of 3000000000 becomes 2147483647, not a
    // negative time.
    OnWaitAction(static_cast<int>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
  } else if (key == GameMsg::TRIGGER_SUCC) {
    OnTrggerSucc();
  }
}

void NpcEclNetTrigger::OnWaitAction(int time) {
  m_TimeLine = TimerManager::Register(time, m_Life.Guard([this](TimeLine& line) { DoWait(line); }), false);
  if (!m_TimeLine) return;
  // Ended lines are dropped before the new one is added. The list is needed because m_TimeLine
  // holds just the latest wait, while StopCountdowns must also stop an earlier one that still
  // runs.
  std::erase_if(m_Running, [](const std::shared_ptr<TimeLine>& l) { return l->Destroyed() || l->IsEnd(); });
  m_Running.push_back(m_TimeLine);
  m_TimeLine->set_CallbackInterval(1);
}

void NpcEclNetTrigger::DoWait(TimeLine& timeLine) {
  const int64_t position = timeLine.CurrentDate();
  // A tick at 0 sends nothing, so a wait of 3 sends 1, 2 and 3 and costs three points.
  if (position > 0 && m_MapGridData) SendMsgToGroup(m_MapGridData->friend_, GameMsg::ELC_BE_COUNTDOWM, position);
  // m_TimeLine may be a newer wait than the line that called, so it is forgotten only once it has
  // ended itself.
  if (m_TimeLine && m_TimeLine->IsEnd()) m_TimeLine.reset();
}

void NpcEclNetTrigger::OnTrggerSucc() {
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
}

void NpcEclNetTrigger::StopCountdowns() {
  for (auto& line : m_Running) NpcTimers::Stop(line);
  m_Running.clear();
  NpcTimers::StopAndForget(m_TimeLine);
}

void NpcEclNetTrigger::Restore() {
  Npc::Restore();
  if (!m_RestoreEnable) return;
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
  StopCountdowns();
}

void NpcEclNetTrigger::Destroy() {
  Npc::Destroy();
  StopCountdowns();
}

// ---- net ----------------------------------------------------------------------

void NpcElcNet::Init() {
  Npc::Init();
  m_Blood = m_ActorInfo ? m_ActorInfo->blood : 0;
  if (auto* o = m_SceneObject.get()) m_Main = engine::Ref<engine::SpriteRenderer>(o->GetComponent<engine::SpriteRenderer>());
  InitBloodView();
}

void NpcElcNet::InitBloodView() {
  engine::Transform* root = transform();
  engine::Transform* hp = root ? root->Find(HP_CHILD) : nullptr;
  if (!hp) {
    LogManager::LogError("not find NpcElcNet HP trans!");
    return;
  }
  m_Hp = engine::Ref<engine::SpriteRenderer>(hp->sceneObject().GetComponent<engine::SpriteRenderer>());
  ResetBloodView();
}

void NpcElcNet::ResetBloodView() {
  if (auto* hp = m_Hp.get()) hp->set_sprite(RTexture::LoadSprite(DELAY_IMAGE_PATH + std::to_string(m_Blood)));
}

void NpcElcNet::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::ELC_BE_COUNTDOWM) CountDown();
}

void NpcElcNet::CountDown() {
  // A net already at 0 stays at 0 (and hidden); its number never shows below 0.
  m_Blood = std::max(m_Blood - 1, 0);
  ResetBloodView();
  // Tested after the subtraction: a net of 2 blinks after the first tick and vanishes at the
  // second, while one that starts at 1 vanishes without blinking.
  if (m_Blood == 1) WillDead();
  if (m_Blood <= 0) {
    m_Blood = 0;
    Dead();
  }
}

void NpcElcNet::WillDead() {
  auto blink = [](engine::SpriteRenderer* r) {
    return r ? engine::Tweens::Fade(*r, 0.5f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo) : engine::TweenHandle();
  };
  // Old fades end first, or a second call would leave two endless loops on one renderer.
  m_HpFade.Kill();
  m_MainFade.Kill();
  m_HpFade = blink(m_Hp.get());
  m_MainFade = blink(m_Main.get());
}

void NpcElcNet::Dead() {
  m_IsObstacle = false;
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
}

void NpcElcNet::ResetFade() {
  // The endless blink must be gone before the short fade to full alpha, or both would write the
  // same value.
  m_HpFade.Kill();
  m_MainFade.Kill();
  m_HpFade.Reset();
  m_MainFade.Reset();
  if (auto* r = m_Hp.get()) engine::Tweens::Fade(*r, 1.0f, 0.01f);
  if (auto* r = m_Main.get()) engine::Tweens::Fade(*r, 1.0f, 0.01f);
}

void NpcElcNet::Restore() {
  Npc::Restore();
  if (!m_RestoreEnable) return;
  m_Blood = m_ActorInfo ? m_ActorInfo->blood : 0;
  ResetBloodView();
  ResetFade();
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
}

}  // namespace Client::Game::Role
