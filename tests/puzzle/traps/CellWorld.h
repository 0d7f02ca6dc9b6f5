#pragma once
// A level for the tests of the cell NPCs: a headless host on the shipped data
// and tables, a map given as JSON text loaded through the map manager with the
// real actor rows and templates, and helpers to send grid messages to cells.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponentBase.h"
#include "engine/assets/Resources.h"
#include "engine/testing/TestHost.h"
#include "base/UJson.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"

namespace celltest {

using namespace Client::Game;
using Map::MapHelper;
using Map::MapMgr;
using Map::ObstaclesType;
using Role::GameMsg;

constexpr int BOOKER = 10001, BIRD = 10002, TARGET = 20011, WALL = 20111, PLATE = 20301, TRAP = 20302,
              GATE = 20307, TURN_CHECK = 20303, CHECK = 20304, KEEP = 20305, STATUS = 20306, TEMP_TARGET = 20002,
              MOVE_TARGET = 20003, ROUTE = 20004, HOLE = 21001, WATER = 21008;

struct Obj {
  int objectId, x, y;
  int direct = -1, friend_ = -1, target = -1, status = -1;
};

inline std::string MapJson(int width, int height, const std::vector<Obj>& objects) {
  std::string out = "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                    ",\"backgroud\":1,\"paramPlayerInit\":[10001,10002],\"objects\":[";
  for (size_t i = 0; i < objects.size(); ++i) {
    const Obj& o = objects[i];
    if (i) out += ",";
    out += "{\"objectId\":" + std::to_string(o.objectId) + ",\"x\":" + std::to_string(o.x) +
           ",\"y\":" + std::to_string(o.y) + ",\"direct\":" + std::to_string(o.direct) +
           ",\"friend\":" + std::to_string(o.friend_) + ",\"target\":" + std::to_string(o.target) +
           ",\"status\":" + std::to_string(o.status) + "}";
  }
  return out + "]}";
}

class World {
 public:
  World() {
    Role::RegisterTypes();
    Role::RegisterPlayerTypes();
    Role::RegisterCellNpcTypes();
    Vision::RegisterTypes();
    ::SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    Reset();
  }
  ~World() { Reset(); }

  static void Reset() {
    ExecutionMgr::Singleton().Clear();
    MapHelper::Clear();
  }

  void Load(int width, int height, const std::vector<Obj>& objects) {
    auto data = std::make_shared<Map::MapData>();
    auto node = Client::Framework::UJson::ToObject(MapJson(width, height, objects));
    data->Parse(Client::Framework::UJson::AsNode(node), "fixture");
    auto& mgr = MapMgr::Singleton();
    mgr.set_mapData(data);
    mgr.LoadMapBg();
    mgr.InitMapGrid();
    mgr.LoadMapObjects();
    host.Step();
  }

  // The first NPC of a row standing on a cell, as its kind.
  template <class T>
  std::shared_ptr<T> NpcAt(int x, int y) const {
    for (const auto& npc : Role::NpcMgr::Singleton().actors())
      if (npc->mapRectData().ContainPoint(x, y))
        if (auto t = std::dynamic_pointer_cast<T>(npc)) return t;
    return nullptr;
  }
  std::shared_ptr<Role::Player> PlayerOf(int actorId) const {
    return Role::PlayerMgr::Singleton().GetActorByActorId(actorId);
  }

  // A grid message to a cell, as a player sends it.
  void Send(int x, int y, const std::string& key, const std::any& message = {}) {
    auto players = Role::PlayerMgr::Singleton().actors();
    ASSERT_FALSE(players.empty());
    Map::MapPointData p(x, y);
    players.front()->SendMsgToGrid(&p, key, message);
  }

  engine::TestHost host;
};

}  // namespace celltest
