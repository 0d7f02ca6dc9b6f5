#pragma once
// The non-player characters of the level by instance id.

#include "puzzle/role/ActorMgr.h"
#include "puzzle/role/Npc.h"

namespace Client::Game::Role {

class NpcMgr : public ActorMgr<NpcMgr, Npc> {
 public:
  // The NPC of the first id of the map's paramNpcInit that exists when that
  // list has entries, else the first NPC; none without a map.
  std::shared_ptr<Npc> GetFirstNpc() const;
  // Whether a penguin, or a snow monster whose record has status 1, exists.
  bool HasMoveNpc() const;
  // Ends the guided mode of every NPC that moves by itself.
  void ReusemeMoveNpc();
  // The NPC made from exactly that map record.
  std::shared_ptr<Npc> NpcByGridData(const MapGridData* gridData) const;

 private:
  friend class TSingleton<NpcMgr>;
  // Installs the program readers' lookup of NPCs by actor-table id.
  NpcMgr();
};

}  // namespace Client::Game::Role
