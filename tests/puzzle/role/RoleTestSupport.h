#pragma once
// A small grid world built by hand: a map of a given size, its cells, and
// actors placed on it with rows of the shipped actor table.

#include <memory>
#include <string>
#include <vector>

#include "../map/MapTestSupport.h"
#include "config/ActorConfig.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"

namespace roletest {

using namespace Client::Game::Map;
using namespace Client::Game::Role;

// Records every grid message it receives, in a shared journal.
struct Journal {
  std::vector<std::string> lines;
};

template <class Base>
class Recording : public Base {
 public:
  Recording(Journal* journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
  void OnReceiveMessage(const std::string& key, const std::any& message) override {
    Base::OnReceiveMessage(key, message);
    if (m_Journal) m_Journal->lines.push_back(m_Name + ":" + key);
  }

 private:
  Journal* m_Journal;
  std::string m_Name;
};

class GridWorld {
 public:
  GridWorld(int width, int height) {
    auto map = std::make_shared<MapData>();
    map->width = width;
    map->height = height;
    MapMgr::Singleton().set_mapData(map);
    MapMgr::Singleton().InitMapGrid();
  }

  // Places an actor as the map loader does: record, row, place, obstacle state, id.
  template <class T>
  std::shared_ptr<T> Place(std::shared_ptr<T> actor, int rowId, int x, int y, int friendId = -1, int w = 1, int h = 1) {
    auto record = std::make_shared<MapGridData>();
    record->objectId = rowId;
    record->x = x;
    record->y = y;
    record->width = w;
    record->height = h;
    record->friend_ = friendId;
    const auto* row = Client::ActorConfig::Singleton().Table().Find(rowId);
    actor->set_mapGridData(record);
    actor->set_actorInfo(row);
    actor->set_mapRectData(record->MapRectData::Copy());
    actor->set_isObstacle(row ? row->isObstacle : true);
    actor->set_id(++m_NextId);
    GroupMgr::Singleton().Add(actor);
    return actor;
  }
  template <class T>
  std::shared_ptr<T> PlaceNpc(std::shared_ptr<T> npc, int rowId, int x, int y, int friendId = -1) {
    Place(npc, rowId, x, y, friendId);
    NpcMgr::Singleton().AddActor(npc);
    return npc;
  }
  template <class T>
  std::shared_ptr<T> PlaceInCell(std::shared_ptr<T> actor, int rowId, int x, int y) {
    Place(actor, rowId, x, y);
    MapMgr::Singleton().GetMapGrid(x, y)->AddActor(actor);
    return actor;
  }
  template <class T>
  std::shared_ptr<T> PlacePlayer(std::shared_ptr<T> player, int rowId, int x, int y) {
    Place(player, rowId, x, y);
    PlayerMgr::Singleton().AddActor(player);
    return player;
  }

 private:
  int m_NextId = 0;
};

}  // namespace roletest
