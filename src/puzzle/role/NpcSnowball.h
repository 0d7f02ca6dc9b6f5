#pragma once
// A snowball. One that a penguin throws (map status 0) rolls from the
// penguin's cell to a cell of the penguin's road, rests there a little, melts
// and comes back for the next throw. When a run starts it freezes where it is
// and is a pushable object for the whole run. A snowball lying on the map
// (any other status) is a plain pushable object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeLine.h"
#include "puzzle/role/NpcPushObj.h"

namespace Client::Game::Role {

class NpcSnowball : public NpcPushObj {
 public:
  using Action = std::function<void()>;

  static constexpr int STATUS_IDLE = -1;
  static constexpr int STATUS_MOVE = 0;
  static constexpr int FRIEND_SNOW = 1;
  static constexpr int FRIEND_ICE = 2;

  NpcSnowball() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Push; }

  void Init() override;
  void Prepare() override;
  void Restore() override;
  void Destroy() override;

  // The tuning record of the map record's objectId, when there is one.
  void InitDataAsset();
  // One throw to the cell; onDead (or none: the snowball stays) when it has melted.
  void Move(const MapRectData& rectData, Action onDead);
  // Back on the penguin's cell, shown, without timers or roll.
  void Alive();
  void OnArrive(Action onDead);
  void Thaw(Action onDead);
  void Dead(Action onDead);

  bool isThrown() const { return m_MapGridData && m_MapGridData->status == STATUS_MOVE; }
  bool prepared() const { return m_Prepared; }
  bool isRolling() const { return m_CurTweener.IsActive(); }
  const MapRectData& oldRectData() const { return m_OldRectData; }
  const std::shared_ptr<TimeLine>& restTimer() const { return m_TimeLine; }
  const std::shared_ptr<TimeLine>& thawTimer() const { return m_TimeLine_Thaw; }

  int RAND_TIME_MIN = 1;
  int RAND_TIME_MAX = 3;
  int DEAD_DELAY = 2;
  float MOVE_SPD = 0.5f;
  std::vector<std::string> SECOND_LINKS{"Kelmarks/LevelMap/3/Texture/fullpit1", "Kelmarks/LevelMap/3/Texture/fullpit2"};

 private:
  std::shared_ptr<TimeLine> m_TimeLine;
  std::shared_ptr<TimeLine> m_TimeLine_Thaw;
  engine::TweenHandle m_CurTweener;
  bool m_Prepared = false;
  MapRectData m_OldRectData;
  // The snowball's own copy of its row, when its group picks the filled-pit picture.
  std::unique_ptr<ActorInfo> m_OwnInfo;
};

}  // namespace Client::Game::Role
