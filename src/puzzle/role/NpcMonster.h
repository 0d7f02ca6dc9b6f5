#pragma once
// Snow monsters and spiders. A monster blocks the player and must be attacked
// as many times as it has blood; hearts above it show the blood, or question
// marks when the blood is drawn at random at each run start. While the child
// edits, a monster of status 1 wanders to and fro along its straight road of
// markers, and a spider (after the first level reset) between neighbouring
// spider markers; both stop when the run starts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TimeLine.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcLife.h"

namespace Client::Game::Vision {
class VisionNpcMonster;
}

namespace Client::Game::Role {

class NpcMonster : public Npc, public INpcMove {
 public:
  static constexpr const char* HP_FULL_PATH = "Kelmarks/Textures/hp_fill";
  static constexpr const char* HP_EMPTY_PATH = "Kelmarks/Textures/hp_empty";
  static constexpr const char* HP_RAND_PATH = "Kelmarks/Textures/hp_rand";
  static constexpr const char* HP_CHILD = "HP";
  static constexpr int BLOOD_COLUMN = 5;
  // Distance between two hearts in the row above the monster (world units).
  static constexpr float HEART_SPACING = 0.3f;

  NpcMonster() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Moster; }

  void Init() override;
  // The NPC reaction, then "attack_object": a blow.
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  void Prepare() override;
  bool IsDead() override { return !m_IsObstacle; }
  void Restore() override;
  void Destroy() override;

  // ---- INpcMove
  bool IsInGuide() override;
  void DoGuide() override;
  void FinishGuide() override;
  void StartMove() override;

  virtual void InitDataAsset();
  virtual void InitRoute();
  virtual void InitAnimator();
  // The cells the NPC may step to next.
  virtual std::vector<MapPointData> GetAroundPoint();
  virtual void MoveToNextPoint();

  void InitBloodView();
  void ResetBloodView();
  void SubBloodView();
  void BeAttack();
  void CheckDead();
  void Dead();
  void StopMove() { m_Pause = true; }

  int blood() const { return m_Blood; }
  bool paused() const { return m_Pause; }
  bool isStepping() const { return m_CurTweener.IsActive(); }
  const std::shared_ptr<TimeLine>& pauseTimer() const { return m_TimeLine; }
  const std::vector<MapPointData>& routeList() const { return m_RouteList; }
  // The heart renderers, in creation order (empty with random blood).
  std::vector<engine::SpriteRenderer*> hearts() const;
  Vision::VisionNpcMonster* vision() const;

  int RAND_TIME_MIN = 1;
  int RAND_TIME_MAX = 3;
  bool IS_RAND_BLOOD = false;
  int RAND_BLOOD_MIN = 1;
  int RAND_BLOOD_MAX = 9;
  int QUESTION_COUNT = 3;

 protected:
  // Adds the view when the scene object has none yet.
  void AttachVision();
  // One step of 1 s to the cell; the next pause follows.
  void StepTo(const MapPointData& next, bool animate);
  // A candidate other than the current cell, drawn uniformly; none when there is none.
  std::optional<MapPointData> DrawNextPoint();
  // Turns the view towards the next cell when the NPC does not already face it.
  void FaceTowards(const MapPointData& next);
  // One heart (or question mark) copied from the template under "HP".
  engine::SceneObject* AddHeart(engine::Transform& hp, const char* path, int index, int count);

  int m_Blood = 0;
  bool m_Pause = false;
  engine::TweenHandle m_CurTweener;
  std::shared_ptr<TimeLine> m_TimeLine;
  std::vector<engine::Ref<engine::SpriteRenderer>> m_BloodSprite;
  engine::Ref<Vision::VisionNpcMonster> m_vnm;
  std::vector<MapPointData> m_RouteList;
  bool m_bInitRoute = false;
  NpcLife m_Life;
};

class NpcSpider : public NpcMonster {
 public:
  void InitDataAsset() override;
  void InitAnimator() override;
  std::vector<MapPointData> GetAroundPoint() override;
  void MoveToNextPoint() override;
};

}  // namespace Client::Game::Role
