#pragma once
// The players of the level by instance id; the one of actor-table id 10001 is
// the primary player. Installs the program model's player lookup.

#include <vector>

#include "puzzle/role/ActorMgr.h"
#include "puzzle/role/Player.h"

namespace Client::Game::Role {

class PlayerMgr : public ActorMgr<PlayerMgr, Player> {
 public:
  static constexpr int PRIMARY_ID = 10001;

  Player* primary() const { return m_Primary.get(); }
  const std::shared_ptr<Player>& primaryPtr() const { return m_Primary; }

  void AddActor(const std::shared_ptr<Player>& actor) override;
  // Takes the player out (the primary player too).
  void RemoveActor(const std::shared_ptr<Player>& actor);
  void Clear() override;

  // The player of the first id in the list; the primary player for no list or an empty one.
  std::shared_ptr<Player> GetFilterFirstPlayer(const std::vector<int>* filterIds) const;
  // The players a command may address: those of the given ids, else of the
  // map's paramPlayerInit, sorting that list ascending in place; every player
  // (logged) when both are empty.
  ActorList GetFilterPlayers(std::vector<int>* filterIds) const;

 private:
  friend class TSingleton<PlayerMgr>;
  PlayerMgr();

  std::shared_ptr<Player> m_Primary;
};

}  // namespace Client::Game::Role
