/*
 * Sends moving decks down roads of marker cells and carries a player on them. The builder walks
 * one road per group at Start, then a timer that re-arms itself takes a deck from the pool and
 * gives it its group's road. The deck advances cell by cell in OnPhysicsStep, driven by its view,
 * and goes back to the pool after the last cell. Grid messages only set flags or restart the
 * decks; a requested stop happens when the current cell is reached. While a player rides, obstacle
 * flags on the deck's cells are switched off and later put back.
 */
#include "puzzle/role/NpcDeck.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "config/Global.h"
#include "base/LogManager.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcTimers.h"
#include "puzzle/vision/DataAssets.h"
#include "puzzle/vision/VisionNpcMonster.h"

namespace Client::Game::Role {

using Map::MapHelper;
using Map::MapMgr;

namespace {
bool InMapEditor() {
  return engine::Engine::Get().scenes().activeSceneName() == NpcDeckBuilder::MAP_EDITOR_SCENE;
}

DirectionType Opposite(DirectionType d) {
  switch (d) {
    case DirectionType::Up: return DirectionType::Down;
    case DirectionType::Down: return DirectionType::Up;
    case DirectionType::Right: return DirectionType::Left;
    case DirectionType::Left: return DirectionType::Right;
    default: return DirectionType::None;
  }
}

// Only the origin counts, so a rectangle passed here is compared by its x and y alone.
std::pair<int, int> Key(const MapPointData& p) { return {p.x, p.y}; }
}  // namespace

// ---- builder ------------------------------------------------------------------

namespace {

// One past the builder's last group (friend .. friend + status - 1), in the int range
// whatever the map's numbers.
int GroupEnd(const MapGridData& data) {
  // Added in 64 bits because the int sum could overflow. With friend 5 and status 3 the end is 8,
  // for groups 5, 6 and 7; with friend 2147483647 and status 2 it is clamped to 2147483647.
  const int64_t end = int64_t{data.friend_} + data.status;
  return static_cast<int>(std::clamp<int64_t>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void NpcDeckBuilder::Init() {
  // The count, the timings and the corrected status must be set before NpcBuilder::Init, which
  // already makes decks through Create. A negative status becomes one group, and the change stays
  // in the map's shared record.
  m_InitCount = 1;
  InitDataAsset();
  if (m_MapGridData && m_MapGridData->status < 0) m_MapGridData->status = 1;
  if (!InMapEditor()) NpcBuilder::Init();
}

void NpcDeckBuilder::InitDataAsset() {
  if (!m_MapGridData) return;
  const auto* record = DataAsset::LoadRecord<DataAsset::NpcDeckBuilderDataAsset>(m_MapGridData->target);
  if (!record) return;
  RAND_TIME_MIN = record->randTimeMin;
  RAND_TIME_MAX = record->randTimeMax;
  DECK_SPD = record->spd;
}

std::shared_ptr<NpcGhost> NpcDeckBuilder::Create() {
  if (!m_MapGridData) return nullptr;
  // Only a deck row makes decks: a row of another kind (the builder's own, say)
  // would make objects that make objects without end.
  if (!MapMgr::RowIsClass<NpcDeck>(m_MapGridData->target)) {
    LogManager::LogError("NpcDeckBuilder id=" + std::to_string(m_Id) + ": the target row " +
                         std::to_string(m_MapGridData->target) + " is not a deck; no deck is made");
    return nullptr;
  }
  const int first = m_MapGridData->friend_;
  // The group is drawn only when a deck is made. A deck taken from the pool again keeps its group
  // and so runs the same road.
  const int group = Global::Srand.Next(first, GroupEnd(*m_MapGridData));
  auto record = std::make_shared<MapGridData>();
  // CopyTo fills the object it is called on from its argument. The deck needs a record of its own,
  // or setting its group would change the builder's first group.
  record->CopyTo(*m_MapGridData);
  record->friend_ = group;
  return MapMgr::Singleton().CreateMapObject<NpcDeck>(m_MapGridData->target, record);
}

void NpcDeckBuilder::Start() {
  NpcBuilder::Start();
  // Roads come before the timer, since BuildDeck sends a deck back when its group has no road.
  InitRoute();
  FirstRunTimer();
}

void NpcDeckBuilder::InitRoute() {
  m_RouteDict.clear();
  if (!m_MapGridData) return;
  const int first = m_MapGridData->friend_;
  const int end = GroupEnd(*m_MapGridData);
  // A road runs over its group's markers, so only groups that the map's objects
  // name can have one: a group count beyond the number of objects reads those
  // groups alone instead of walking every number in the range.
  const auto& map = MapMgr::Singleton().mapData();
  const size_t objects = map ? map->objects.size() + map->objectExs.size() : 0;
  // The end > first test must stay in front: it keeps a negative difference from turning into a
  // huge unsigned number. With 200 objects, 3 groups are walked one by one, while 1000 groups take
  // the branch below.
  if (end > first && static_cast<uint64_t>(int64_t{end} - first) > objects) {
    LogManager::LogError("NpcDeckBuilder id=" + std::to_string(m_Id) + ": " + std::to_string(m_MapGridData->status) +
                         " groups from " + std::to_string(first) +
                         " are more than the map's objects; only the groups the objects name are read");
    std::set<int> groups;
    auto collect = [&](const auto& records) {
      for (const auto& r : records)
        if (r && r->friend_ >= first && r->friend_ < end) groups.insert(r->friend_);
    };
    if (map) {
      collect(map->objects);
      collect(map->objectExs);
    }
    for (int g : groups) m_RouteDict[g] = GetRoute(g);
    return;
  }
  for (int64_t g = first; g < end; ++g) m_RouteDict[static_cast<int>(g)] = GetRoute(static_cast<int>(g));
}

// At each cell the first direction, in the order Up, Right, Down, Left, that leads to a marker of
// the group is taken, with no backtracking at forks. From a one-cell builder at (2,3) with markers
// at (3,3) and (4,3), the road is those two cells. At (4,3) Left is skipped as the way back;
// otherwise (3,3) would be met again and the road refused.
std::vector<MapPointData> NpcDeckBuilder::GetRoute(int friendId) {
  std::vector<MapPointData> road;
  // Each group's road is walked from the builder on its own: the direction of
  // the previous group's last step must not hide a direction from this one.
  m_RouteDirect = DirectionType::None;
  MapRectData cell = m_MapRectData.Copy();
  std::set<std::pair<int, int>> visited{Key(cell)};
  for (bool stepped = true; stepped;) {
    stepped = false;
    for (DirectionType d : {DirectionType::Up, DirectionType::Right, DirectionType::Down, DirectionType::Left}) {
      if (m_RouteDirect != DirectionType::None && d == Opposite(m_RouteDirect)) continue;
      auto records = MapHelper::GetForwardGridByFriend(&cell, d, friendId);
      if (!records) continue;
      bool marker = false;
      for (const auto& r : *records)
        if (r && HasType(MapHelper::CheckObstacle(r->x, r->y), ObstaclesType::DropDeck)) marker = true;
      if (!marker) continue;
      auto next = MapHelper::GetForwardPoint(&cell, d);
      if (!next) continue;
      // The set starts with the builder's own cell, and no cell enters it twice, so a ring of
      // markers ends the walk instead of looping forever.
      if (!visited.insert(Key(*next)).second) {
        LogManager::LogError("NpcDeckBuilder id=" + std::to_string(m_Id) + ": the deck road of group " +
                             std::to_string(friendId) + " runs into itself at " + next->ToString() +
                             "; no deck is sent down it");
        return {};
      }
      road.push_back(*next);
      m_RouteDirect = d;
      // Only the origin moves; the cell keeps the size of the builder's rectangle.
      cell.MapPointData::CopyTo(*next);
      stepped = true;
      break;
    }
  }
  if (road.empty())
    LogManager::LogError("NpcDeckBuilder id=" + std::to_string(m_Id) + ": the deck road of group " +
                         std::to_string(friendId) + " has no cell; no deck is sent down it");
  return road;
}

// The pointer leads into m_RouteDict and lasts until InitRoute or Destroy clears it; InitDeck
// copies the road for that reason.
const std::vector<MapPointData>* NpcDeckBuilder::Route(int friendId) const {
  auto it = m_RouteDict.find(friendId);
  return it == m_RouteDict.end() ? nullptr : &it->second;
}

void NpcDeckBuilder::StopTimer() { NpcTimers::StopAndForget(m_TimeLine); }

void NpcDeckBuilder::FirstRunTimer() {
  if (InMapEditor()) return;
  StopTimer();
  m_TimeLine = NpcTimers::After(1, m_Life.Guard([this] { RunTimer(true, false); }));
}

// Each run arms the next one. With isSkipBuild the wait starts afresh and no deck is made now,
// which StartMoveAll uses after a halt.
void NpcDeckBuilder::RunTimer(bool isFromFirst, bool isSkipBuild) {
  if (!isSkipBuild) BuildDeck();
  // With RAND_TIME_MAX 6 the wait after the first deck is 5; later waits are drawn from
  // RAND_TIME_MIN and RAND_TIME_MAX.
  const int wait = isFromFirst ? RAND_TIME_MAX - 1 : Global::Srand.Next(RAND_TIME_MIN, RAND_TIME_MAX);
  StopTimer();
  m_TimeLine = NpcTimers::After(wait, m_Life.Guard([this] { RunTimer(false, false); }));
}

void NpcDeckBuilder::BuildDeck() {
  std::shared_ptr<NpcDeck> deck = Depool<NpcDeck>();
  if (!deck) return;
  const int group = deck->mapGridData() ? deck->mapGridData()->friend_ : 0;
  const std::vector<MapPointData>* road = Route(group);
  if (!road || road->empty()) {
    deck->Invalid();  // a refused road: the deck goes straight back to the pool
    return;
  }
  deck->InitDeck(*road, DECK_SPD, this);
}

void NpcDeckBuilder::Over() {
  NpcBuilder::Over();
  StopTimer();
}

void NpcDeckBuilder::Restore() {
  NpcBuilder::Restore();
  // In the map editor FirstRunTimer returns before its own stop, so the timer is stopped here as
  // well.
  StopTimer();
  FirstRunTimer();
}

void NpcDeckBuilder::Destroy() {
  NpcBuilder::Destroy();
  StopTimer();
  m_RouteDirect = DirectionType::None;
  m_RouteDict.clear();
  m_Pool.clear();
  m_Alives.clear();
}

void NpcDeckBuilder::Pause() {
  StopTimer();
  RunTimer(false, true);
}

void NpcDeckBuilder::Resume() {
  StopTimer();
  RunTimer(false, true);
}

// ---- deck ---------------------------------------------------------------------

void NpcDeck::Init() {
  NpcGhost::Init();
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  // The deck's template may carry its driver already.
  auto* view = o->GetComponent<Vision::VisionNpcDeck>();
  if (!view) view = &o->AddComponent<Vision::VisionNpcDeck>();
  // Remove takes this callback away and Valid sets it again. A deck returned by Invalid alone
  // keeps it and is held still by m_bPaused.
  view->Init(m_Life.Guard([this] { OnPhysicsStep(); }));
  m_Vision = engine::Ref<Vision::VisionNpcDeck>(view);
}

void NpcDeck::InitGhost(NpcBuilder* builder) {
  NpcGhost::InitGhost(builder);
  m_DeckBuilder = dynamic_cast<NpcDeckBuilder*>(builder);
}

void NpcDeck::InitDeck(const std::vector<MapPointData>& route, float spd, NpcDeckBuilder* builder) {
  m_Route = route;
  InitGhost(builder);
  SPD_SCALER = spd;
  // Last, since the deck may step only once its road and speed are in place.
  m_bPaused = false;
}

void NpcDeck::StartMoveAll() {
  ForeachAlive([](NpcGhost& g) {
    if (auto* deck = dynamic_cast<NpcDeck*>(&g)) deck->StartMove();
  });
  if (m_DeckBuilder) m_DeckBuilder->RunTimer(false, true);
}

void NpcDeck::StopMoveAll() {
  ForeachAlive([](NpcGhost& g) {
    if (auto* deck = dynamic_cast<NpcDeck*>(&g)) deck->StopMove();
  });
  // Without this the builder would send new decks into a line that stands still.
  if (m_DeckBuilder) m_DeckBuilder->StopTimer();
}

void NpcDeck::OnReceiveMessage(const std::string& key, const std::any& message) {
  NpcGhost::OnReceiveMessage(key, message);
  if (key == GameMsg::CHECKED_OBJECT) {
    // Only noted here: OnPhysicsStep stops the line once this deck sits exactly on a cell.
    m_bPrepareToEmbark = true;
  } else if (key == GameMsg::MOVE_BE_TRIGGER) {
    m_bIsArrive = false;
    m_bHasPlayer = true;
    // The cast matters: std::any keeps the exact type, and receivers of this key expect an Actor*.
    SendMsgToGrid(&m_MapRectData, GameMsg::FLLOW_ME, static_cast<Actor*>(this));
    StartMoveAll();
  } else if (key == GameMsg::CHECKED_FRONT_OBJECT) {
    m_bPrepareToDisembark = true;
  } else if (key == GameMsg::LEAVE_CURRENT_POINT) {
    m_bIsArrive = false;
    m_bHasPlayer = false;
    // Must happen now, because with m_bHasPlayer off the later steps no longer touch obstacle
    // flags.
    RecoverObstacles_LastStep();
    StartMoveAll();
  }
}

// Works in two phases: one preparation per road cell, then the same increment on each call until
// the cell is reached. With cells 1 apart and SPD_SCALER 0.25, a cell takes four calls.
void NpcDeck::OnPhysicsStep() {
  if (m_bPaused) return;
  engine::Transform* t = transform();
  if (!t) return;
  if (m_Step < 0 || m_Step >= static_cast<int>(m_Route.size())) {
    // No road cell to drift to (a deck never sent down a road): back to the pool.
    m_bPaused = true;
    Remove(false);
    return;
  }
  if (!m_bPrepared) {
    // Kept because m_MapRectData already becomes the next cell below, while the old cell's flags
    // are put back only on arrival.
    m_LastPoint = static_cast<const MapPointData&>(m_MapRectData);
    m_TargetRect.CopyTo(m_MapRectData);
    m_TargetRect.MapPointData::CopyTo(m_Route[static_cast<size_t>(m_Step)]);
    // Sent before m_MapRectData changes, so it reaches the cell being left, where the rider still
    // stands.
    if (m_bHasPlayer) SendMsgToGrid(&m_MapRectData, GameMsg::FLLOW_UPDATE_POS, m_TargetRect);
    m_Increment = (m_TargetRect.GetPosition() - m_MapRectData.GetPosition()) * SPD_SCALER;
    // On the grid the deck stands on the next cell from here on, ahead of its picture. The
    // increment must be computed first, or it would be zero.
    m_MapRectData.CopyTo(m_TargetRect);
    if (m_Increment.x > 0) m_Direct = DirectionType::Right;
    else if (m_Increment.x < 0) m_Direct = DirectionType::Left;
    else if (m_Increment.y > 0) m_Direct = DirectionType::Up;
    else if (m_Increment.y < 0) m_Direct = DirectionType::Down;
    else m_Direct = DirectionType::None;
    if (m_bHasPlayer) StoreObstacles(m_TargetRect);
    m_bPrepared = true;
  }
  t->set_position(t->position() + m_Increment);
  if (!IsBeyondTarget()) return;
  // Removes the overshoot: with an increment of 0.3 the fourth call reaches 1.2 and is set back to
  // 1, so errors do not add up along the road.
  t->set_position(m_TargetRect.GetPosition());
  if (m_bHasPlayer) RecoverObstacles(m_LastPoint);
  m_Step += 1;
  if (m_Step < static_cast<int>(m_Route.size())) {
    m_bPrepared = false;
  } else {
    m_bPaused = true;
    Remove(true);
  }
  if (m_bPrepareToEmbark) {
    m_bPrepareToEmbark = false;
    StopMoveAll();
    // Switches off the obstacles on the deck's own cell, so that the cell no longer reports them
    // through obstaclesType().
    StoreObstacles(m_MapRectData);
    m_bIsArrive = true;
  }
  if (m_bPrepareToDisembark) {
    m_bPrepareToDisembark = false;
    StopMoveAll();
    SendMsgToGrid(&m_MapRectData, GameMsg::FLLOW_ME);
    m_bIsArrive = true;
  }
}

// Compares only the axis of travel, and counts an exact hit as well as an overshoot.
bool NpcDeck::IsBeyondTarget() {
  engine::Transform* t = transform();
  if (!t) return false;
  const engine::Vec3 p = t->position();
  const engine::Vec3 target = m_TargetRect.GetPosition();
  switch (m_Direct) {
    case DirectionType::Up: return p.y >= target.y;
    case DirectionType::Right: return p.x >= target.x;
    case DirectionType::Down: return p.y <= target.y;
    case DirectionType::Left: return p.x <= target.x;
    default: return false;
  }
}

// Keeps two generations. On the way from A to B, the flags saved for A move to m_RecoverDict and
// those of B are saved and switched off; on arrival RecoverObstacles puts A's back.
void NpcDeck::StoreObstacles(const MapPointData& nextPoint) {
  m_RecoverDict = std::move(m_StoreDict);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  m_StoreDict.clear();
  for (const auto& actor : MapHelper::GetActor(nextPoint.x, nextPoint.y)) {
    if (!actor || actor.get() == this) continue;
    m_StoreDict[actor->id()] = actor->isObstacle();
    actor->set_isObstacle(false);
  }
}

void NpcDeck::RecoverObstacles(const MapPointData& prePoint) {
  if (m_RecoverDict.empty()) return;
  for (const auto& actor : MapHelper::GetActor(prePoint.x, prePoint.y)) {
    if (!actor) continue;
    auto recovered = m_RecoverDict.find(actor->id());
    if (recovered != m_RecoverDict.end()) actor->set_isObstacle(recovered->second);
    auto stored = m_StoreDict.find(actor->id());
    // An actor covering both cells was already off when the second cell was saved, so false was
    // stored for it. Its first value, say true, is carried over, or the next recovery would leave
    // it off.
    if (stored != m_StoreDict.end()) stored->second = recovered != m_RecoverDict.end() ? recovered->second : false;
  }
  m_RecoverDict.clear();
}

// Finds actors by id, not by cell, so they get their flags back wherever they stand now; ids that
// belong to no NPC are passed over.
void NpcDeck::RecoverObstacles_LastStep() {
  auto& map = MapMgr::Singleton();
  for (const auto* dict : {&m_RecoverDict, &m_StoreDict})
    for (const auto& [id, obstacle] : *dict)
      if (auto npc = map.GetNpcByInstanceId(id)) npc->set_isObstacle(obstacle);
}

void NpcDeck::Remove(bool isOutOfRange) {
  m_Glide.Kill();
  // Stops the stepping, which would otherwise move the transform against the glide below.
  if (auto* view = m_Vision.get()) view->set_FixedFunc(nullptr);
  engine::Transform* t = transform();
  if (!isOutOfRange || !t) {
    Invalid();
    return;
  }
  if (m_bHasPlayer) SendMsgToGrid(&m_MapRectData, GameMsg::DECK_OUT_OF_RANGE, static_cast<Actor*>(this));
  engine::Vec3 delta{0, 0, 0};
  switch (m_Direct) {
    case DirectionType::Up: delta.y = 1; break;
    case DirectionType::Right: delta.x = 1; break;
    case DirectionType::Down: delta.y = -1; break;
    case DirectionType::Left: delta.x = -1; break;
    default: break;
  }
  // Slides one unit further in the last direction. The deck stays alive and on its last road cell
  // until the glide ends and Invalid pools it.
  m_Glide = engine::Tweens::Move(*t, t->position() + delta, 1.0f)
                .SetEase(engine::Ease::Linear)
                .OnComplete(m_Life.Guard([this] { Invalid(); }));
}

void NpcDeck::Valid() {
  // A glide left running would call Invalid on a deck that is in use again.
  m_Glide.Kill();
  m_Glide.Reset();
  if (m_MapGridData) m_MapRectData.CopyTo(static_cast<const MapRectData&>(*m_MapGridData));
  if (auto* t = transform())
    if (m_MapGridData) t->set_position(m_MapGridData->GetPosition());
  if (auto* view = m_Vision.get()) view->set_FixedFunc(m_Life.Guard([this] { OnPhysicsStep(); }));
  // Shown last, so the deck appears on its starting cell and not where it was before.
  NpcGhost::Valid();
}

void NpcDeck::Invalid() {
  // Must come first: the rider flag and both saved sets are cleared below, and the obstacles would
  // stay off.
  if (m_bHasPlayer) RecoverObstacles_LastStep();
  m_bPaused = true;
  m_bPrepared = m_bHasPlayer = m_bPrepareToEmbark = m_bPrepareToDisembark = m_bIsArrive = false;
  m_Step = 0;
  m_Route.clear();
  m_Increment = engine::Vec3{0, 0, 0};
  m_TargetRect = MapRectData(0, 0, 1, 1);
  m_Direct = DirectionType::None;
  m_StoreDict.clear();
  m_RecoverDict.clear();
  m_LastPoint = MapPointData(0, 0);
  m_Glide.Reset();
  // Off the map, on the grid as on screen: a pooled deck answers no cell's
  // messages and stands on no cell until Valid puts it on its builder's cell.
  m_MapRectData.x = -1;
  m_MapRectData.y = -1;
  if (auto* t = transform()) {
    const engine::Vec3 p = t->position();
    t->set_position(engine::Vec3{-1, -1, p.z});
  }
  // Joins the pool only after the reset above, since the next Depool may hand this deck out again.
  NpcGhost::Invalid();
}

void NpcDeck::Over() {
  NpcGhost::Over();
  m_bPaused = true;
}

void NpcDeck::Restore() {
  NpcGhost::Restore();
  // A reset leaves no deck on a road: each returns to the pool at once, without the glide, and the
  // builder's own Restore starts the sequence anew.
  Remove(false);
}

}  // namespace Client::Game::Role
