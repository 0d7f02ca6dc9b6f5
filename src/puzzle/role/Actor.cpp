/*
 * Lets actors talk through the grid and puts them back at a level reset. The directional senders
 * turn a direction into the strip of cells beside the actor's rectangle through SendToStrip, which
 * hands the strip's origin to SendMsgToGrid, and that calls the cell's OnReceiveMessage; the group
 * sender skips the grid and calls the members directly. Delivery is a plain nested call, so a
 * receiver may send further messages or change this actor before the send returns.
 */
#include "puzzle/role/Actor.h"

#include <cstdint>

#include "base/LogManager.h"
#include "core/TypeNames.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/GroupMgr.h"

namespace Client::Game::Role {

using Map::MapHelper;
using Map::MapMgr;

std::string Actor::ClassName() const { return ShortTypeName(typeid(*this)); }

std::string Actor::MessageText(const std::any& message) {
  if (!message.has_value()) return std::string();
  // The pointer form of any_cast gives null unless the stored type is exactly the one named. A
  // sender must therefore cast a derived pointer to Actor* to have it logged by its class; any
  // other payload falls through to its type name.
  if (auto* v = std::any_cast<int>(&message)) return std::to_string(*v);
  if (auto* v = std::any_cast<int64_t>(&message)) return std::to_string(*v);
  if (auto* v = std::any_cast<bool>(&message)) return *v ? "True" : "False";
  if (auto* v = std::any_cast<float>(&message)) return std::to_string(*v);
  if (auto* v = std::any_cast<std::string>(&message)) return *v;
  if (auto* v = std::any_cast<MapRectData>(&message)) return v->ToString();
  if (auto* v = std::any_cast<MapPointData>(&message)) return v->ToString();
  if (auto* v = std::any_cast<Actor*>(&message)) return *v ? (*v)->ClassName() : std::string();
  return ShortTypeName(message.type());
}

void Actor::OnReceiveMessage(const std::string& key, const std::any& message) {
  LogManager::Log(ClassName() + " id=" + std::to_string(m_Id) + " point=" + m_MapRectData.ToString() +
                  ": receiverMessage key=" + key + ", message=" + MessageText(message));
}

void Actor::Restore() {
  if (!m_RestoreEnable) return;
  if (m_MapGridData) {
    m_MapRectData = m_MapGridData->MapRectData::Copy();
    if (m_MapGridData->direct > 0) m_Direction = static_cast<DirectionType>(m_MapGridData->direct);
  }
  if (m_ActorInfo) m_IsObstacle = m_ActorInfo->isObstacle;
}

bool Actor::HasType(ObstaclesType target, ObstaclesType inType) {
  if (inType == ObstaclesType::None) return target == ObstaclesType::None;
  // Npc | Driver passes for Driver, but Npc alone fails for Npc | Driver.
  return (target & inType) == inType;
}

void Actor::SendMsgToGrid(const MapPointData* pointData, const std::string& key, const std::any& message) {
  LogManager::Log(ClassName() + " point " + (pointData ? pointData->ToString() : std::string()) +
                  ": SendMsgToGrid key=" + key + ", message=" + MessageText(message));
  if (!pointData) return;
  if (Map::MapGrid* grid = MapMgr::Singleton().GetMapGrid(pointData->x, pointData->y))
    grid->OnReceiveMessage(key, message);
}

void Actor::SendToStrip(DirectionType direction, const std::string& key, const std::any& message) {
  auto strip = MapHelper::GetForwardRect(&m_MapRectData, direction);
  if (strip) SendMsgToGrid(&*strip, key, message);
}

void Actor::SendMsgToForwadGrid(const std::string& key, const std::any& message) {
  SendToStrip(m_Direction, key, message);
}

void Actor::SendMsgToBackGrid(const std::string& key, const std::any& message) {
  SendToStrip(MapHelper::GetRelativeDirect(m_Direction, DirectionType::Down), key, message);
}

void Actor::SendMsgToAroundGrid(const std::string& key, const std::any& message) {
  for (DirectionType d : {DirectionType::Up, DirectionType::Right, DirectionType::Down, DirectionType::Left})
    SendToStrip(d, key, message);
}

void Actor::SendMsgToGroup(int groupId, const std::string& key, const std::any& message) {
  const auto* group = GroupMgr::Singleton().Get(groupId);
  if (!group || group->empty()) return;
  // The shared pointers in the copy also keep each member alive until its turn: one that leaves
  // meanwhile still gets the message, one that joins does not.
  const std::vector<std::shared_ptr<Actor>> members = *group;  // receivers may change the group
  for (const auto& a : members) a->OnReceiveMessage(key, message);
}

}  // namespace Client::Game::Role
