/*
 * Opens a pit or water cell once something has dropped into it: the base NPC handling runs first,
 * then the drop message clears the obstacle flag and plays one sound.
 */
#include "puzzle/role/NpcDrops.h"

#include <algorithm>
#include <iterator>

#include "config/AudioType.h"
#include "puzzle/role/GameMsg.h"
#include "resource/AudioManager.h"

namespace Client::Game::Role {

void NpcDropObj::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::DROP_OBJECT) EndDrop();
}

void NpcDropObj::EndDrop() {
  m_IsObstacle = false;
  // Without an actor row the id is 0, which is not in kWaterIds, so the hole sound plays.
  const int rowId = m_ActorInfo ? m_ActorInfo->id : 0;
  const bool water = std::find(std::begin(kWaterIds), std::end(kWaterIds), rowId) != std::end(kWaterIds);
  if (auto* audio = AudioManager::Singleton())
    audio->Play(water ? AUDIO_TYPE::DROP_WATER : AUDIO_TYPE::DROP_HOLE, nullptr);
}

void NpcDropObj::Restore() { Npc::Restore(); }

}  // namespace Client::Game::Role
