#pragma once
// The groups of the map's "friend" numbers: the actors of each, in join order.

#include <map>
#include <memory>
#include <vector>

#include "core/utils/TSingleton.h"
#include "puzzle/role/Actor.h"

namespace Client::Game::Role {

class GroupMgr : public TSingleton<GroupMgr> {
 public:
  // Joins the actor to its record's group; no group without a record or for a negative number.
  void Add(const std::shared_ptr<Actor>& actor);
  // Takes the actor out of every group; a group left empty goes.
  void Remove(const Actor* actor);
  // The group's list, or null.
  const std::vector<std::shared_ptr<Actor>>* Get(int groupId) const;
  void Clear() { m_Groups.clear(); }

 private:
  friend class TSingleton<GroupMgr>;
  GroupMgr() = default;

  std::map<int, std::vector<std::shared_ptr<Actor>>> m_Groups;
};

}  // namespace Client::Game::Role
