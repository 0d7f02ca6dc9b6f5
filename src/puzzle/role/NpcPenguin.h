#pragma once
// A penguin: it stands beside a straight road of snowball markers and keeps
// throwing its snowball to a random cell of the road; the snowball rests,
// melts and comes back, and the penguin throws again. In a guided level it
// rolls the snowball once to the road's first cell, where it stays until the
// guide ends.

#include <memory>
#include <optional>
#include <vector>

#include "puzzle/role/NpcLife.h"
#include "puzzle/role/NpcNormal.h"

namespace Client::Game::Role {

class NpcSnowball;

class NpcPenguin : public NpcNormal, public INpcMove {
 public:
  static constexpr const char* MAP_EDITOR_SCENE = "_MapEditorScene";

  NpcPenguin() { m_ObstaclesType = ObstaclesType::Normal; }

  void Init() override;
  void Start() override;
  void Restore() override;

  // ---- INpcMove
  bool IsInGuide() override;
  void DoGuide() override;
  void FinishGuide() override;
  void StartMove() override;

  void InitDataAsset();
  // The road's first cell (isGuide) or a random one; none without a road.
  std::optional<MapRectData> CollectRoad(const MapRectData& curPoint, bool isGuide);
  // Appends the run of snowball markers from curPoint in the direction.
  void CollectRoadList(const MapRectData& curPoint, DirectionType lastDirect);

  std::shared_ptr<NpcSnowball> snowball() const { return m_Friend.lock(); }
  const std::vector<MapRectData>& routeList() const { return m_RouteList; }
  const std::optional<MapRectData>& targetRectData() const { return m_TargetRectData; }

  int RAND_TIME_MIN = 1;
  int RAND_TIME_MAX = 3;

 private:
  // Rolls the snowball to the target cell (when there are both).
  void Throw(bool untilNextThrow);

  std::weak_ptr<NpcSnowball> m_Friend;  // the registry owns the snowball
  std::optional<MapRectData> m_TargetRectData;
  std::vector<MapRectData> m_RouteList;
  bool m_bInitRoute = false;
  NpcLife m_Life;
};

}  // namespace Client::Game::Role
