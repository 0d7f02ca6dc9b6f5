/*
 * Runs the throw cycle as a chain of callbacks: Move rolls the snowball out, OnArrive starts a
 * random rest, Thaw a fixed delay, and Dead hides it and calls onDead, which is handed along the
 * whole chain. m_OldRectData holds the home cell that each throw starts from. Prepare breaks the
 * chain by setting m_Prepared and stopping both timers.
 */
#include "puzzle/role/NpcSnowball.h"

#include <cmath>
#include <cstdint>

#include "config/Global.h"
#include "engine/anim/Tweens.h"
#include "puzzle/role/NpcTimers.h"
#include "puzzle/vision/DataAssets.h"

namespace Client::Game::Role {

void NpcSnowball::Init() {
  NpcPushObj::Init();
  InitDataAsset();
  // friend_ counts from 1: a 2 gives index 1 and so the second link, while 0 gives -1 and keeps
  // the row's own picture. The links may come from the tuning record, so InitDataAsset has to run
  // first.
  const int64_t index = m_MapGridData ? int64_t{m_MapGridData->friend_} - 1 : -1;
  if (index >= 0 && index < static_cast<int64_t>(SECOND_LINKS.size()) && m_ActorInfo &&
      !m_ActorInfo->secResLink.empty()) {
    m_OwnInfo = std::make_unique<ActorInfo>(*m_ActorInfo);
    m_OwnInfo->secResLink[0] = SECOND_LINKS[static_cast<size_t>(index)];
    m_ActorInfo = m_OwnInfo.get();
  }
  if (isThrown()) {
    m_Prepared = false;
    m_OldRectData = m_MapRectData.Copy();
    if (auto* o = m_SceneObject.get()) o->SetActive(false);
  }
}

void NpcSnowball::InitDataAsset() {
  if (!m_MapGridData) return;
  const auto* record = DataAsset::LoadRecord<DataAsset::NpcSnowballDataAsset>(m_MapGridData->objectId);
  if (!record) return;
  RAND_TIME_MIN = record->randTimeMin;
  RAND_TIME_MAX = record->randTimeMax;
  DEAD_DELAY = record->deadDelay;
  MOVE_SPD = record->spd;
  SECOND_LINKS = record->secondLinks;
}

void NpcSnowball::Move(const MapRectData& rectData, Action onDead) {
  Alive();
  const engine::Vec3 to = rectData.GetPosition();
  const engine::Vec3 from = m_OldRectData.GetPosition();
  // The road is straight, so one axis holds the whole distance. MOVE_SPD is seconds per unit: from
  // x 2 to x 6 at 0.5 the roll takes 4 * 0.5 = 2 seconds.
  float d = to.x - from.x;
  if (d == 0) d = to.y - from.y;
  // Has to follow Alive(), which has just put the home cell back.
  m_MapRectData.CopyTo(rectData);
  engine::Transform* t = transform();
  if (!t) return;
  m_CurTweener = engine::Tweens::Move(*t, to, std::fabs(d) * MOVE_SPD).OnComplete(m_Life.Guard([this, onDead] {
    // A roll under way when the run starts may still end, but it then sets no rest timer.
    if (!m_Prepared) OnArrive(onDead);
  }));
}

void NpcSnowball::Alive() {
  NpcTimers::Stop(m_TimeLine);
  NpcTimers::StopAndForget(m_TimeLine_Thaw);
  m_CurTweener.Kill();
  m_CurTweener.Reset();
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
  m_MapRectData = m_OldRectData.Copy();
  if (auto* t = transform()) t->set_position(m_MapRectData.GetPosition());
}

void NpcSnowball::OnArrive(Action onDead) {
  NpcTimers::StopAndForget(m_TimeLine);
  const int rest = Global::Srand.Next(RAND_TIME_MIN, RAND_TIME_MAX);
  m_TimeLine = NpcTimers::After(rest, m_Life.Guard([this, onDead] { Thaw(onDead); }));
}

void NpcSnowball::Thaw(Action onDead) {
  NpcTimers::StopAndForget(m_TimeLine_Thaw);
  m_TimeLine_Thaw = NpcTimers::After(DEAD_DELAY, m_Life.Guard([this, onDead] { Dead(onDead); }));
}

void NpcSnowball::Dead(Action onDead) {
  if (!onDead) return;
  // The home cell is back before onDead runs, since onDead may start another throw.
  m_MapRectData = m_OldRectData.Copy();
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
  onDead();
}

void NpcSnowball::Prepare() {
  NpcPushObj::Prepare();
  if (!isThrown()) return;
  m_Prepared = true;
  NpcTimers::Stop(m_TimeLine);
  NpcTimers::StopAndForget(m_TimeLine_Thaw);
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
}

void NpcSnowball::Restore() {
  if (!isThrown()) {
    NpcPushObj::Restore();
    return;
  }
  // The penguin, restored first, has already started the next throw: keep its target cell.
  const MapRectData throwTarget = m_MapRectData.Copy();
  NpcPushObj::Restore();
  m_MapRectData = throwTarget;
  m_Prepared = false;
  NpcTimers::Stop(m_TimeLine);
  NpcTimers::StopAndForget(m_TimeLine_Thaw);
}

void NpcSnowball::Destroy() {
  NpcPushObj::Destroy();
  NpcTimers::Stop(m_TimeLine);
  NpcTimers::Stop(m_TimeLine_Thaw);
  m_CurTweener.Kill();
  m_CurTweener.Reset();
}

}  // namespace Client::Game::Role
