/*
 * Hands a target over by messages inside one cell: NpcMoveTarget answers an arrival with
 * CHG_TO_TARGET, and NpcTempTarget notes the frame and hides what stands with it on later
 * arrivals. The two hold no pointer to each other and meet only through the cell.
 */
#include "puzzle/role/NpcTempTargets.h"

#include "engine/scene/Time.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcMgr.h"

namespace Client::Game::Role {

void NpcTempTarget::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::MOVE_BE_TRIGGER) {
    // In the frame of the switch the stored count equals the current one, so the arrival that
    // caused it hides nothing; from the next frame on the test passes.
    if (m_IsBeTrigger && m_FrameCount < engine::Time::frameCount())
      SendMsgToGrid(&m_MapRectData, GameMsg::HIDE_OBJECT, static_cast<Actor*>(this));
  } else if (key == GameMsg::CHG_TO_TARGET) {
    if (!m_IsBeTrigger) BeTrigger();
  }
}

void NpcTempTarget::BeTrigger() {
  m_IsBeTrigger = true;
  m_ObstaclesType |= ObstaclesType::Target;
  m_FrameCount = engine::Time::frameCount();
}

void NpcMoveTarget::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key != GameMsg::MOVE_BE_TRIGGER || m_IsBeTrigger) return;
  // Has to come before BeTrigger, which moves the temporary targets off this cell, where the
  // message would miss them.
  SendMsgToGrid(&m_MapRectData, GameMsg::CHG_TO_TARGET);
  BeTrigger();
}

void NpcMoveTarget::BeTrigger() {
  m_IsBeTrigger = true;
  if (m_MapGridData) {
    std::shared_ptr<Npc> marker = NpcMgr::Singleton().GetActorByActorId(m_MapGridData->target);
    const std::shared_ptr<MapGridData> place = marker ? marker->mapGridData() : nullptr;
    if (place) {
      for (const auto& actor : Map::MapHelper::GetActor(m_MapGridData->x, m_MapGridData->y)) {
        if (!actor || !Actor::HasType(actor->obstaclesType(), ObstaclesType::TempTarget)) continue;
        // The record itself is rewritten before Restore, so later resets use the new cell too.
        if (const auto& record = actor->mapGridData()) {
          record->x = place->x;
          record->y = place->y;
        }
        actor->Restore();
      }
    }
  }
  m_RestoreEnable = false;
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
}

void NpcGuideRoute::Restore() {
  Npc::Restore();
  m_IsObstacle = false;
}

}  // namespace Client::Game::Role
