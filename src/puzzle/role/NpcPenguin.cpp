/*
 * Gives a penguin its own snowball and keeps a cycle of throws going. Init creates the snowball
 * from an altered copy of the penguin's map record, and Start makes the first throw once a road is
 * found. StartMove draws a road cell and hands the ball a callback that leads back to StartMove,
 * so the cycle needs no timer here. A guide throw passes no callback, and the cycle then waits for
 * FinishGuide.
 */
#include "puzzle/role/NpcPenguin.h"

#include <limits>

#include "config/Global.h"
#include "base/LogManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/NpcSnowball.h"
#include "puzzle/vision/DataAssets.h"

namespace Client::Game::Role {

using Map::MapHelper;
using Map::MapMgr;

namespace {
bool InMapEditor() { return engine::Engine::Get().scenes().activeSceneName() == NpcPenguin::MAP_EDITOR_SCENE; }
}  // namespace

void NpcPenguin::Init() {
  NpcNormal::Init();
  InitDataAsset();
  m_RouteList.clear();
  // With the flag cleared, the next CollectRoad searches the road again from the cell it is given.
  m_bInitRoute = false;
  if (!m_MapGridData) return;
  auto record = std::make_shared<MapGridData>();
  // The changes go into a copy because the penguin keeps using its own record.
  record->CopyTo(*m_MapGridData);
  record->direct = static_cast<int>(DirectionType::Up);
  record->objectId = m_MapGridData->target;
  record->status = NpcSnowball::STATUS_MOVE;
  // The snowball draws one layer above its penguin, as far as the layer numbers go.
  if (record->orderLayer < std::numeric_limits<int>::max()) record->orderLayer += 1;
  if (m_MapGridData->target <= 0 || InMapEditor()) return;
  // Only a snowball row makes the penguin's snowball: a row of another kind (the
  // penguin's own, say) would make objects that make objects without end.
  if (!MapMgr::RowIsClass<NpcSnowball>(m_MapGridData->target)) {
    LogManager::LogError("NpcPenguin id=" + std::to_string(m_Id) + ": the target row " +
                         std::to_string(m_MapGridData->target) + " is not a snowball; the penguin throws none");
    return;
  }
  m_Friend = MapMgr::Singleton().CreateMapObject<NpcSnowball>(m_MapGridData->target, record);
}

void NpcPenguin::InitDataAsset() {
  // Without a map record or a tuning record the defaults 1 and 3 stay in force.
  if (!m_MapGridData) return;
  const auto* record = DataAsset::LoadRecord<DataAsset::NpcPenguinDataAsset>(m_MapGridData->objectId);
  if (!record) return;
  RAND_TIME_MIN = record->randTimeMin;
  RAND_TIME_MAX = record->randTimeMax;
}

void NpcPenguin::Start() {
  NpcNormal::Start();
  if (InMapEditor()) return;
  // The cell drawn here only shows whether a road exists, since DoGuide and StartMove choose
  // again. It still takes one number from Global::Srand.
  m_TargetRectData = CollectRoad(m_MapRectData, false);
  if (!m_TargetRectData || !snowball()) return;
  if (IsInGuide()) DoGuide();
  else StartMove();
}

std::optional<MapRectData> NpcPenguin::CollectRoad(const MapRectData& curPoint, bool isGuide) {
  if (!m_bInitRoute) {
    // Set before the search, so a penguin without a road searches once and not at every throw. The
    // first direction that yields a marker supplies the whole road.
    m_bInitRoute = true;
    for (DirectionType d : {DirectionType::Up, DirectionType::Right, DirectionType::Down, DirectionType::Left}) {
      if (!m_RouteList.empty()) break;
      CollectRoadList(curPoint, d);
    }
  }
  if (m_RouteList.empty()) return std::nullopt;
  if (isGuide) return m_RouteList.front().Copy();
  const int index = Global::Srand.Next(0, static_cast<int>(m_RouteList.size()));
  return m_RouteList[static_cast<size_t>(index)].Copy();
}

void NpcPenguin::CollectRoadList(const MapRectData& curPoint, DirectionType lastDirect) {
  MapRectData cell = curPoint;
  // A straight run ends at the map's edge at the latest.
  for (;;) {
    // Cells are appended nearest first, which makes front() the guide's cell. With markers on the
    // next two cells and none on the third, the list holds two.
    auto next = MapHelper::GetForwardRect(&cell, lastDirect);
    if (!next || !HasType(MapHelper::CheckObstacle(next->x, next->y), ObstaclesType::DropSnowball)) return;
    if (next->EqualPoint(cell)) return;  // no direction: the cell itself
    m_RouteList.push_back(*next);
    cell = *next;
  }
}

bool NpcPenguin::IsInGuide() { return Map::GameControl::Singleton().stage().IsInGuide(); }

void NpcPenguin::Throw(bool untilNextThrow) {
  auto ball = snowball();
  if (!m_TargetRectData || !ball) return;
  ball->Move(*m_TargetRectData, untilNextThrow ? NpcSnowball::Action(m_Life.Guard([this] { StartMove(); }))
                                                : NpcSnowball::Action());
}

void NpcPenguin::DoGuide() {
  m_TargetRectData = CollectRoad(m_MapRectData, true);
  Throw(false);
}

void NpcPenguin::StartMove() {
  // Without a road the target becomes empty and Throw returns at once, so no cycle begins.
  m_TargetRectData = CollectRoad(m_MapRectData, false);
  Throw(true);
}

void NpcPenguin::FinishGuide() { StartMove(); }

void NpcPenguin::Restore() {
  NpcNormal::Restore();
  StartMove();
}

}  // namespace Client::Game::Role
