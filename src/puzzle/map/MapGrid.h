#pragma once
// One cell of the grid: its point and the plain grid objects covering it.
// Players and NPCs are not listed here; their registries find them by their
// current rectangle.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/map/MapPointData.h"
#include "puzzle/map/ObstaclesType.h"

namespace Client::Game::Role {
class Actor;
}

namespace Client::Game::Map {

class MapGrid {
 public:
  MapGrid() = default;
  MapGrid(int x, int y) : m_MapPointData(x, y) {}

  const MapPointData& mapPointData() const { return m_MapPointData; }
  void set_mapPointData(const MapPointData& p) { m_MapPointData = p; }
  const std::vector<std::shared_ptr<Role::Actor>>& actors() const { return m_Actors; }
  void set_actors(std::vector<std::shared_ptr<Role::Actor>> a) { m_Actors = std::move(a); }
  // OR of the current flags of the cell's actors; None for an empty cell.
  ObstaclesType obstaclesType() const;
  bool isEmpty() const { return m_Actors.empty(); }

  void AddActor(std::shared_ptr<Role::Actor> actor);
  // Takes the actor off the cell (nothing when it is not there).
  void RemoveActor(const Role::Actor* actor);
  Role::Actor* GetActorByInstanceId(int instanceId) const;

  void Start();
  void Prepare();
  void Over();
  void Restore();
  // Destroys every actor of the cell.
  void Clear();

  // Delivers a grid message to every actor standing on the cell: its grid
  // actors, then the NPCs, then the players there, in that order, at once.
  void OnReceiveMessage(const std::string& key, const std::any& message = {});

 private:
  MapPointData m_MapPointData;
  std::vector<std::shared_ptr<Role::Actor>> m_Actors;
};

}  // namespace Client::Game::Map
