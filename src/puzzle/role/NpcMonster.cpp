/*
 * Runs a monster that wanders along marked cells and loses life to blows, and a spider that shares
 * its stepping code. Wandering is a loop: StartMove waits a random pause, MoveToNextPoint draws a
 * neighbouring cell, StepTo glides there, and the end of the glide calls StartMove again. m_Pause
 * breaks the loop at StartMove. A blow lowers m_Blood at once, while the heart and the death
 * follow from callbacks of the view, or directly without one. Callbacks given to timers, tweens
 * and the view go through m_Life, so they do nothing once the monster is gone.
 */
#include "puzzle/role/NpcMonster.h"

#include <cmath>
#include <numbers>

#include "config/Global.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/NpcTimers.h"
#include "puzzle/vision/DataAssets.h"
#include "puzzle/vision/VisionNpcMonster.h"
#include "resource/RBlueprint.h"
#include "resource/RTexture.h"

namespace Client::Game::Role {

using Map::MapHelper;
using Vision::NpcAnimStatus;
using Vision::VisionNpcMonster;

namespace {
int RecordDirect(const MapGridData* record) { return record ? record->direct : -1; }
int RecordStatus(const MapGridData* record) { return record ? record->status : -1; }
}  // namespace

VisionNpcMonster* NpcMonster::vision() const { return m_vnm.get(); }

std::vector<engine::SpriteRenderer*> NpcMonster::hearts() const {
  std::vector<engine::SpriteRenderer*> out;
  for (const auto& r : m_BloodSprite) out.push_back(r.get());
  return out;
}

// ---- set-up -------------------------------------------------------------------

void NpcMonster::Init() {
  Npc::Init();
  // Comes before the steps below because they depend on it: the pause range feeds StartMove, and
  // IS_RAND_BLOOD and QUESTION_COUNT decide which row InitBloodView builds.
  InitDataAsset();
  m_Blood = m_ActorInfo ? m_ActorInfo->blood : 0;
  if (IsInGuide()) DoGuide();
  else InitAnimator();
  InitBloodView();
}

void NpcMonster::InitDataAsset() {
  if (!m_MapGridData) return;
  const auto* record = DataAsset::LoadRecord<DataAsset::NpcSnowMonsterDataAsset>(m_MapGridData->objectId);
  if (!record) return;
  RAND_TIME_MIN = record->randTimeMin;
  RAND_TIME_MAX = record->randTimeMax;
  IS_RAND_BLOOD = record->isRandBlood;
  RAND_BLOOD_MIN = record->randBloodMin;
  RAND_BLOOD_MAX = record->randBloodMax;
  QUESTION_COUNT = record->qustionCount;
}

bool NpcMonster::IsInGuide() { return Map::GameControl::Singleton().stage().IsInGuide(); }

void NpcMonster::AttachVision() {
  // Makes repeated calls harmless: after a guide, InitAnimator comes here a second time and keeps
  // the view that DoGuide attached.
  if (m_vnm) return;
  engine::SceneObject* o = m_SceneObject.get();
  if (!o) return;
  VisionNpcMonster* view = o->GetComponent<VisionNpcMonster>();
  if (!view) view = &o->AddComponent<VisionNpcMonster>();
  m_vnm = engine::Ref<VisionNpcMonster>(view);
}

// Shows the monster idle whatever its record's status says, and starts no wandering; FinishGuide
// later initialises the view again with the real status.
void NpcMonster::DoGuide() {
  AttachVision();
  if (auto* view = m_vnm.get()) view->Init(RecordDirect(m_MapGridData.get()), static_cast<int>(NpcAnimStatus::Idle));
}

void NpcMonster::InitAnimator() {
  AttachVision();
  const int status = RecordStatus(m_MapGridData.get());
  if (auto* view = m_vnm.get()) view->Init(RecordDirect(m_MapGridData.get()), status);
  if (status == 1) StartMove();
}

void NpcMonster::FinishGuide() { InitAnimator(); }

// Places heart `index` at (index - (count - 1) / 2) * HEART_SPACING. Three hearts sit at -1, 0 and
// 1 spacings, two at -0.5 and 0.5. Returns null if the blueprint gives no object.
engine::SceneObject* NpcMonster::AddHeart(engine::Transform& hp, const char* path, int index, int count) {
  engine::SceneObject* heart = RBlueprint::Instantiate(path, &hp);
  if (!heart) return nullptr;
  // The hearts form one centred row above the monster.
  const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * HEART_SPACING;
  heart->transform().set_localPosition(engine::Vec3(x, 0, 0));
  return heart;
}

void NpcMonster::InitBloodView() {
  engine::Transform* root = transform();
  engine::Transform* hp = root ? root->Find(HP_CHILD) : nullptr;
  if (!hp) return;
  if (IS_RAND_BLOOD) {
    // Question marks stand in for the hearts and are not stored in m_BloodSprite, so the row
    // doesn't give away the drawn life and blows leave it unchanged.
    for (int i = 0; i < QUESTION_COUNT; ++i) AddHeart(*hp, HP_RAND_PATH, i, QUESTION_COUNT);
    return;
  }
  if (m_Blood <= 0) return;
  m_BloodSprite.clear();
  for (int i = 0; i < m_Blood; ++i) {
    engine::SceneObject* heart = AddHeart(*hp, HP_FULL_PATH, i, m_Blood);
    if (!heart) continue;
    if (m_Blood > BLOOD_COLUMN) heart->transform().set_localScale(engine::Vec3(2, 2, 2));
    m_BloodSprite.emplace_back(heart->GetComponent<engine::SpriteRenderer>());
  }
}

void NpcMonster::ResetBloodView() {
  if (IS_RAND_BLOOD) return;
  for (auto& r : m_BloodSprite)
    if (auto* renderer = r.get()) renderer->set_sprite(RTexture::LoadSprite(HP_FULL_PATH));
}

void NpcMonster::SubBloodView() {
  if (IS_RAND_BLOOD || m_BloodSprite.empty()) return;
  // m_Blood is already lowered here, so it is the index of the heart just lost: with 3 hearts the
  // first blow leaves 2 and empties the last one, index 2. The range check also covers a row left
  // shorter by hearts that failed to load.
  if (m_Blood < 0 || m_Blood >= static_cast<int>(m_BloodSprite.size())) return;
  if (auto* renderer = m_BloodSprite[static_cast<size_t>(m_Blood)].get())
    renderer->set_sprite(RTexture::LoadSprite(HP_EMPTY_PATH));
}

// ---- blows --------------------------------------------------------------------

void NpcMonster::OnReceiveMessage(const std::string& key, const std::any& message) {
  Npc::OnReceiveMessage(key, message);
  if (key == GameMsg::ATTACK_OBJECT) BeAttack();
}

void NpcMonster::BeAttack() {
  m_Blood -= 1;
  auto onAttacked = m_Life.Guard([this] { SubBloodView(); });
  VisionNpcMonster* view = m_vnm.get();
  if (m_Blood > 0) {
    if (view) view->BeAttack(onAttacked, nullptr);
    else SubBloodView();
    return;
  }
  // Keeps a blow on a dead monster from pushing the life below 0.
  m_Blood = 0;
  // The view calls the death check from its hit routine, whose host object the
  // death deactivates: the engine would end that routine while it still runs.
  // So the monster stops blocking at once and is hidden from the main-thread
  // queue at the next frame.
  auto checkDead = m_Life.Guard([this] {
    // Life is tested again because a Restore between the blow and this callback may have refilled
    // it; CheckDead repeats the test a frame later for the same reason.
    if (m_Blood > 0) return;
    m_IsObstacle = false;
    engine::Engine::Get().Post(m_Life.Guard([this] { CheckDead(); }));
  });
  if (view) {
    view->BeAttack(onAttacked, checkDead);
  } else {
    // Without a view no hit routine is running, so the death need not be put off.
    SubBloodView();
    CheckDead();
  }
}

void NpcMonster::CheckDead() {
  if (m_Blood > 0) return;
  m_Blood = 0;
  Dead();
}

void NpcMonster::Dead() {
  m_IsObstacle = false;
  if (auto* o = m_SceneObject.get()) o->SetActive(false);
}

// ---- run life -----------------------------------------------------------------

void NpcMonster::Prepare() {
  Npc::Prepare();
  // The upper bound is excluded, as the index draw in DrawNextPoint also relies on: bounds 2 and 5
  // give 2, 3 or 4. The draw replaces the life from the actor table.
  if (IS_RAND_BLOOD) m_Blood = Global::Srand.Next(RAND_BLOOD_MIN, RAND_BLOOD_MAX);
  NpcTimers::StopAndForget(m_TimeLine);
  // A glide under way is not stopped here; when it completes, its StartMove returns on this flag.
  m_Pause = true;
}

void NpcMonster::Restore() {
  Npc::Restore();
  if (!m_RestoreEnable) return;
  m_Blood = m_ActorInfo ? m_ActorInfo->blood : 0;
  ResetBloodView();
  if (auto* o = m_SceneObject.get()) o->SetActive(true);
  if (auto* view = m_vnm.get()) {
    view->Restore();
    view->Rotate(RecordDirect(m_MapGridData.get()), false);
  }
  // Ends a glide still under way, which would otherwise go on moving the restored monster towards
  // its old target.
  m_CurTweener.Kill();
  m_CurTweener.Reset();
  // Must be cleared before StartMove below, which returns at once while it is set.
  m_Pause = false;
  NpcTimers::StopAndForget(m_TimeLine);
  StartMove();
}

void NpcMonster::Destroy() {
  Npc::Destroy();
  NpcTimers::StopAndForget(m_TimeLine);
  m_CurTweener.Kill();
  m_CurTweener.Reset();
}

// ---- wandering ----------------------------------------------------------------

void NpcMonster::StartMove() {
  if (m_Pause) return;
  // Keeps at most one pause pending, so two calls can't start two wandering loops.
  NpcTimers::StopAndForget(m_TimeLine);
  const int pause = Global::Srand.Next(RAND_TIME_MIN, RAND_TIME_MAX);
  m_TimeLine = NpcTimers::After(pause, m_Life.Guard([this] {
    InitRoute();
    if (!m_Pause) MoveToNextPoint();
  }));
}

void NpcMonster::InitRoute() {
  if (m_bInitRoute) return;
  // Set before the search, so a search that finds no route is not repeated at later steps.
  m_bInitRoute = true;
  m_RouteList.clear();
  if (!m_MapGridData) return;
  for (const auto& record : MapHelper::GetGridByFriend(m_MapGridData->friend_, m_MapGridData->objectId)) {
    if (!record || !HasType(MapHelper::CheckObstacle(record->x, record->y), ObstaclesType::DropSnowMonster)) continue;
    // The first marked record becomes the whole route, with cells in order so that list neighbours
    // are map neighbours. A record at (3, 5) of width 3 gives (3, 5), (4, 5), (5, 5). Width wins
    // over height, and a single cell leaves the route empty.
    if (record->width > 1) {
      for (int i = 0; i < record->width; ++i) m_RouteList.emplace_back(record->x + i, record->y);
    } else if (record->height >= 2) {
      for (int j = 0; j < record->height; ++j) m_RouteList.emplace_back(record->x, record->y + j);
    }
    return;
  }
}

std::vector<MapPointData> NpcMonster::GetAroundPoint() {
  std::vector<MapPointData> out;
  for (size_t i = 0; i < m_RouteList.size(); ++i) {
    if (!m_RouteList[i].EqualPoint(m_MapRectData)) continue;
    if (i > 0) out.push_back(m_RouteList[i - 1]);
    if (i + 1 < m_RouteList.size()) out.push_back(m_RouteList[i + 1]);
    return out;
  }
  // Reached when the monster stands on no cell of the route: it then heads for the second one.
  if (m_RouteList.size() >= 2) out.push_back(m_RouteList[1]);
  return out;
}

std::optional<MapPointData> NpcMonster::DrawNextPoint() {
  std::vector<MapPointData> candidates;
  for (const auto& p : GetAroundPoint())
    if (!p.EqualPoint(m_MapRectData)) candidates.push_back(p);
  if (candidates.empty()) return std::nullopt;
  const int index = Global::Srand.Next(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

void NpcMonster::FaceTowards(const MapPointData& next) {
  engine::Transform* t = transform();
  VisionNpcMonster* view = m_vnm.get();
  if (!t || !view) return;
  // The angle about the vertical axis, read from where the local rotation turns
  // the forward axis (Euler angles may spell a half turn as x and z of 180).
  const engine::Vec3 forward = t->localRotation() * engine::Vec3(0, 0, 1);
  // A forward axis of (1, 0, 0) gives 90, Right; (-1, 0, 0) gives -90, which becomes 270, Left.
  // Rounding absorbs small float errors that would miss the exact cases below.
  const double degrees = std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)) * 180.0 / std::numbers::pi;
  int angle = static_cast<int>(std::lround(degrees)) % 360;
  if (angle < 0) angle += 360;
  DirectionType facing = DirectionType::None;
  switch (angle) {
    case 0: facing = DirectionType::Up; break;
    case 90: facing = DirectionType::Right; break;
    case 180: facing = DirectionType::Down; break;
    case 270: facing = DirectionType::Left; break;
    default: return;  // any other angle turns nothing
  }
  DirectionType want = DirectionType::None;
  // The y difference is tested first, so it decides when a target differs on both axes.
  if (next.y > m_MapRectData.y) want = DirectionType::Up;
  else if (next.y < m_MapRectData.y) want = DirectionType::Down;
  else if (next.x > m_MapRectData.x) want = DirectionType::Right;
  else if (next.x < m_MapRectData.x) want = DirectionType::Left;
  if (want != DirectionType::None && want != facing) view->Rotate(static_cast<int>(want), false);
}

void NpcMonster::StepTo(const MapPointData& next, bool animate) {
  MapPointData cell = next;
  // Route cells are built from x and y alone, so the height comes from the record.
  cell.z = m_MapGridData ? m_MapGridData->z : 0;
  m_MapRectData.MapPointData::CopyTo(cell);
  VisionNpcMonster* view = animate ? m_vnm.get() : nullptr;
  if (view) view->UpdateToStatus(NpcAnimStatus::Move);
  engine::Transform* t = transform();
  if (!t) return;
  // The glide takes its target from the cell just set: the monster counts as standing there from
  // the start, while its picture needs a second to arrive. Completion schedules the next pause.
  m_CurTweener = engine::Tweens::Move(*t, m_MapRectData.GetPosition(), 1.0f).OnComplete(m_Life.Guard([this, animate] {
    if (animate)
      if (auto* v = m_vnm.get()) v->UpdateToStatus(NpcAnimStatus::Idle);
    StartMove();
  }));
}

void NpcMonster::MoveToNextPoint() {
  auto next = DrawNextPoint();
  // With no candidate no new pause is scheduled, so wandering ends until something calls StartMove
  // again.
  if (!next) return;
  // Must come before StepTo, which overwrites the current cell; afterwards there would be no
  // difference left to read a direction from.
  FaceTowards(*next);
  StepTo(*next, true);
}

// ---- spider -------------------------------------------------------------------

void NpcSpider::InitDataAsset() {
  if (!m_MapGridData) return;
  const auto* record = DataAsset::LoadRecord<DataAsset::NpcSpiderDataAsset>(m_MapGridData->objectId);
  if (!record) return;
  RAND_TIME_MIN = record->randTimeMin;
  RAND_TIME_MAX = record->randTimeMax;
}

// Unlike the monster's version, passes no direction or status to the view and doesn't call
// StartMove.
void NpcSpider::InitAnimator() { AttachVision(); }

std::vector<MapPointData> NpcSpider::GetAroundPoint() {
  std::vector<MapPointData> out;
  // Reads the markers around the spider afresh at each step instead of following a stored route,
  // so its paths may branch; up to four cells qualify.
  for (DirectionType d : {DirectionType::Up, DirectionType::Right, DirectionType::Down, DirectionType::Left}) {
    auto p = MapHelper::GetForwardPoint(&m_MapRectData, d);
    if (p && HasType(MapHelper::CheckObstacle(p->x, p->y), ObstaclesType::DropSpider)) out.push_back(*p);
  }
  return out;
}

void NpcSpider::MoveToNextPoint() {
  auto next = DrawNextPoint();
  if (!next) return;
  // Glides without turning or switching between the move and idle animations.
  StepTo(*next, false);
}

}  // namespace Client::Game::Role
