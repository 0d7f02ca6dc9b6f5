/*
 * Sorts actors into lists by the group number in their record at the time of Add. Remove searches
 * all lists instead of reading that number again, so an actor whose record has changed since is
 * still found.
 */
#include "puzzle/role/GroupMgr.h"

namespace Client::Game::Role {

void GroupMgr::Add(const std::shared_ptr<Actor>& actor) {
  if (!actor || !actor->mapGridData() || actor->mapGridData()->friend_ < 0) return;
  m_Groups[actor->mapGridData()->friend_].push_back(actor);
}

void GroupMgr::Remove(const Actor* actor) {
  if (!actor) return;
  for (auto it = m_Groups.begin(); it != m_Groups.end();) {
    std::erase_if(it->second, [actor](const std::shared_ptr<Actor>& a) { return a.get() == actor; });
    it = it->second.empty() ? m_Groups.erase(it) : std::next(it);
  }
}

const std::vector<std::shared_ptr<Actor>>* GroupMgr::Get(int groupId) const {
  auto it = m_Groups.find(groupId);
  return it == m_Groups.end() ? nullptr : &it->second;
}

}  // namespace Client::Game::Role
