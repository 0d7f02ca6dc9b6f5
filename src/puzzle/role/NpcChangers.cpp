/*
 * Turns a message on a cell into a one-time change to a player or another NPC. Each
 * OnReceiveMessage lets the base handle the message, checks the key and the trigger flag, then
 * calls BeTrigger, which looks up the record's target by actor id.
 */
#include "puzzle/role/NpcChangers.h"

#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "puzzle/vision/VisionPlayer.h"

namespace Client::Game::Role {

bool NpcChgFromBase::FromTarget(const std::string& key, const std::string& expected, const std::any& message) const {
  if (key != expected || !m_MapGridData) return false;
  // The pointer form of any_cast gives null for a payload that is not an int instead of throwing.
  // With target 3, a payload of 3 matches and 4 does not.
  const int* mover = std::any_cast<int>(&message);
  return mover && *mover == m_MapGridData->target;
}

void NpcChgFromBase::BeTrigger() {
  // Set before the lookups, so the trigger is used up even when no player is found.
  m_IsBeTrigger = true;
  if (!m_MapGridData) return;
  std::shared_ptr<Player> player = PlayerMgr::Singleton().GetActorByActorId(m_MapGridData->target);
  if (!player) return;
  const auto& record = player->mapGridData();
  if (!record) return;
  record->x = m_MapGridData->x;
  record->y = m_MapGridData->y;
  record->direct = static_cast<int>(player->direction());
}

void NpcTurnChgFrom::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (!m_IsBeTrigger && FromTarget(key, GameMsg::TURN_BE_TRIGGER, message)) BeTrigger();
}

void NpcMoveToChgFrom::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (!m_IsBeTrigger && FromTarget(key, GameMsg::MOVE_BE_TRIGGER, message)) BeTrigger();
}

void NpcChgRestoreEnable::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::MOVE_BE_TRIGGER && !m_IsBeTrigger) BeTrigger();
}

void NpcChgRestoreEnable::BeTrigger() {
  m_IsBeTrigger = true;
  if (!m_MapGridData) return;
  // With the flag off, the target's Npc::Restore stops before it shows or places the object.
  if (std::shared_ptr<Npc> npc = NpcMgr::Singleton().GetActorByActorId(m_MapGridData->target))
    npc->set_restoreEnable(false);
}

void NpcChgStatusToMine::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::MOVE_BE_TRIGGER && !m_IsBeTrigger) BeTrigger();
}

void NpcChgStatusToMine::BeTrigger() {
  m_IsBeTrigger = true;
  if (!m_MapGridData) return;
  std::shared_ptr<Player> player = PlayerMgr::Singleton().GetActorByActorId(m_MapGridData->target);
  if (!player) return;
  if (auto* view = dynamic_cast<Vision::VisionPlayer*>(player->iPlayer())) view->UpdateToStatus(m_MapGridData->status);
}

void NpcChgStatusToMine::Restore() {
  Npc::Restore();
  // Rearming here lets the next arrival apply the status again.
  m_IsBeTrigger = false;
}

}  // namespace Client::Game::Role
