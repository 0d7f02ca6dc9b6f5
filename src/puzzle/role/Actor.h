#pragma once
// Everything placed on a level's grid: where it stands and faces, what kind of
// obstacle it is, and how it talks to its neighbours. Actors talk through grid
// messages (a key and an optional payload) sent to a cell, to the cells ahead,
// behind or around, or to a group; every actor standing on the target cell
// gets the message at once, inside the sender's call.

#include <any>
#include <memory>
#include <string>

#include "config/ActorConfig.h"
#include "puzzle/map/DirectionType.h"
#include "puzzle/map/MapGridData.h"
#include "puzzle/map/ObstaclesType.h"

namespace Client::Game::Role {

using Map::DirectionType;
using Map::MapGridData;
using Map::MapPointData;
using Map::MapRectData;
using Map::ObstaclesType;
using ActorInfo = ActorConfig::ActorInfo;

class Actor {
 public:
  Actor() = default;
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  int id() const { return m_Id; }
  void set_id(int v) { m_Id = v; }
  const ActorInfo* actorInfo() const { return m_ActorInfo; }
  void set_actorInfo(const ActorInfo* v) { m_ActorInfo = v; }
  // The map record the actor was made from; shared with the map.
  const std::shared_ptr<MapGridData>& mapGridData() const { return m_MapGridData; }
  void set_mapGridData(std::shared_ptr<MapGridData> v) { m_MapGridData = std::move(v); }
  bool isObstacle() const { return m_IsObstacle; }
  void set_isObstacle(bool v) { m_IsObstacle = v; }
  // The rectangle the actor covers now.
  MapRectData& mapRectData() { return m_MapRectData; }
  const MapRectData& mapRectData() const { return m_MapRectData; }
  void set_mapRectData(const MapRectData& v) { m_MapRectData = v; }
  DirectionType direction() const { return m_Direction; }
  void set_direction(DirectionType v) { m_Direction = v; }
  bool restoreEnable() const { return m_RestoreEnable; }
  void set_restoreEnable(bool v) { m_RestoreEnable = v; }
  // The kind flags while isObstacle is on, None while it is off.
  ObstaclesType obstaclesType() const { return m_IsObstacle ? m_ObstaclesType : ObstaclesType::None; }

  // Runs once when the map manager has placed the actor.
  virtual void Init() {}
  // Logs the message; kinds call this first and then act on the keys they know.
  virtual void OnReceiveMessage(const std::string& key, const std::any& message);
  virtual void Start() {}
  virtual void Prepare() {}
  virtual bool IsArrive() { return true; }
  virtual bool IsDead() { return false; }
  virtual void Over() {}
  // With restoreEnable on: back to the record's rectangle (z 0), its facing when
  // above 0, and the row's obstacle state.
  virtual void Restore();
  virtual void Destroy() {}

  // With inType None: whether target is None; otherwise whether target holds every bit of inType.
  static bool HasType(ObstaclesType target, ObstaclesType inType);
  // The same against the kind flags, whatever isObstacle says.
  bool HasType(ObstaclesType type) const { return HasType(m_ObstaclesType, type); }

  // Delivers to the cell at the point (nothing for no point or one outside the grid).
  void SendMsgToGrid(const MapPointData* pointData, const std::string& key, const std::any& message = {});
  // To the origin cell of the strip ahead in the current direction.
  void SendMsgToForwadGrid(const std::string& key, const std::any& message = {});
  // To the origin cell of the strip behind.
  void SendMsgToBackGrid(const std::string& key, const std::any& message = {});
  // To the origin cells of the strips Up, Right, Down and Left, in that order.
  void SendMsgToAroundGrid(const std::string& key, const std::any& message = {});
  // To every actor of the group, in join order (the sender too when it belongs).
  void SendMsgToGroup(int groupId, const std::string& key, const std::any& message = {});

  // The class name used in log lines.
  std::string ClassName() const;
  // The text of a message payload for log lines (empty for none).
  static std::string MessageText(const std::any& message);

 protected:
  void SendToStrip(DirectionType direction, const std::string& key, const std::any& message);

  int m_Id = 0;
  const ActorInfo* m_ActorInfo = nullptr;
  std::shared_ptr<MapGridData> m_MapGridData;
  bool m_IsObstacle = false;
  MapRectData m_MapRectData;
  ObstaclesType m_ObstaclesType = ObstaclesType::None;
  DirectionType m_Direction = DirectionType::None;
  bool m_RestoreEnable = true;
};

using ActorPtr = std::shared_ptr<Actor>;

}  // namespace Client::Game::Role
