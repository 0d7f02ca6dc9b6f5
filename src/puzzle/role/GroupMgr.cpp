#include "puzzle/role/GroupMgr.h"

namespace Client::Game::Role {

void GroupMgr::Add(const std::shared_ptr<Actor>& actor) {
  if (!actor || !actor->mapGridData() || actor->mapGridData()->friend_ < 0) return;
  m_Groups[actor->mapGridData()->friend_].push_back(actor);
}

const std::vector<std::shared_ptr<Actor>>* GroupMgr::Get(int groupId) const {
  auto it = m_Groups.find(groupId);
  return it == m_Groups.end() ? nullptr : &it->second;
}

}  // namespace Client::Game::Role
