/*
 * Matches the id sent with MOVE_BE_TRIGGER against the record's target and, when they agree, sends
 * HIDE_OBJECT to its own cell with itself as the argument.
 */
#include "puzzle/role/NpcTarget.h"

#include "puzzle/role/GameMsg.h"

namespace Client::Game::Role {

void NpcTarget::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key != GameMsg::MOVE_BE_TRIGGER || !m_MapGridData) return;
  const int* mover = std::any_cast<int>(&message);
  if (!mover || *mover != m_MapGridData->target) return;
  SendMsgToGrid(&m_MapRectData, GameMsg::HIDE_OBJECT, static_cast<Actor*>(this));
}

}  // namespace Client::Game::Role
