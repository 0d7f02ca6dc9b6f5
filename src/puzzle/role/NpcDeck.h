#pragma once
// Decks (rafts) and the deck builder that sends them down roads of deck
// markers laid across water, one every few seconds. A deck drifts cell by cell
// along its road in the physics step and vanishes beyond its end. A player
// waiting in front of a deck's path stops it (and every other deck and the
// spawn timer) to step on; the deck carries the player, hiding the obstacle
// flags of the cells it passes (the water), and stops again when the rider
// waits to step off. Carried off the map's road, the rider's running
// statement fails with OutOfRange.
//
// Roads are open chains of markers starting next to the builder. A road that
// runs into itself (a closed ring) or that has no cell is refused with a
// logged error: no deck is sent down it.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TimeLine.h"
#include "engine/anim/Tween.h"
#include "engine/base/Object.h"
#include "puzzle/role/NpcBuilder.h"
#include "puzzle/role/NpcLife.h"

namespace Client::Game::Vision {
class VisionNpcDeck;
}

namespace Client::Game::Role {

class NpcDeck;

class NpcDeckBuilder : public NpcBuilder {
 public:
  static constexpr const char* MAP_EDITOR_SCENE = "_MapEditorScene";

  NpcDeckBuilder() { m_ObstaclesType = ObstaclesType::Npc | ObstaclesType::Driver; }

  void Init() override;
  void Start() override;
  void Over() override;
  void Restore() override;
  void Destroy() override;
  // A deck of the row `target` on the builder's cell, of a group drawn from
  // friend .. friend + status - 1.
  std::shared_ptr<NpcGhost> Create() override;

  void InitDataAsset();
  void InitRoute();
  // The road of one group: the cells of its deck markers, from the builder on;
  // empty (with a logged error) for a group without markers or a closed ring.
  std::vector<MapPointData> GetRoute(int friendId);
  void FirstRunTimer();
  void RunTimer(bool isFromFirst, bool isSkipBuild);
  void BuildDeck();
  void Pause();
  void Resume();
  // Stops and forgets the spawn timer.
  void StopTimer();

  const std::vector<MapPointData>* Route(int friendId) const;
  const std::shared_ptr<TimeLine>& timeLine() const { return m_TimeLine; }

  int RAND_TIME_MIN = 4;
  int RAND_TIME_MAX = 7;
  float DECK_SPD = 0.02f;

 private:
  std::shared_ptr<TimeLine> m_TimeLine;
  DirectionType m_RouteDirect = DirectionType::None;
  std::map<int, std::vector<MapPointData>> m_RouteDict;
  NpcLife m_Life;
};

class NpcDeck : public NpcGhost {
 public:
  NpcDeck() { m_ObstaclesType = ObstaclesType::Npc; }

  void Init() override;
  void InitGhost(NpcBuilder* builder) override;
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  bool IsArrive() override { return m_bIsArrive; }
  void Over() override;
  void Restore() override;
  void Valid() override;
  void Invalid() override;

  void InitDeck(const std::vector<MapPointData>& route, float spd, NpcDeckBuilder* builder);
  void StartMove() { m_bPaused = false; }
  void StopMove() { m_bPaused = true; }
  void StartMoveAll();
  void StopMoveAll();
  // One physics step of the drift.
  void OnPhysicsStep();
  bool IsBeyondTarget();
  void StoreObstacles(const MapPointData& nextPoint);
  void RecoverObstacles(const MapPointData& prePoint);
  void RecoverObstacles_LastStep();
  void Remove(bool isOutOfRange);

  bool paused() const { return m_bPaused; }
  bool hasPlayer() const { return m_bHasPlayer; }
  int step() const { return m_Step; }
  const std::vector<MapPointData>& route() const { return m_Route; }
  NpcDeckBuilder* deckBuilder() const { return m_DeckBuilder; }
  bool isGliding() const { return m_Glide.IsActive(); }

  float SPD_SCALER = 0.02f;

 private:
  bool m_bPaused = true;
  bool m_bPrepared = false;
  bool m_bHasPlayer = false;
  bool m_bPrepareToEmbark = false;
  bool m_bPrepareToDisembark = false;
  bool m_bIsArrive = false;
  int m_Step = 0;
  std::vector<MapPointData> m_Route;
  engine::Vec3 m_Increment{0, 0, 0};
  MapRectData m_TargetRect{0, 0, 1, 1};
  DirectionType m_Direct = DirectionType::None;
  engine::Ref<Vision::VisionNpcDeck> m_Vision;
  std::unordered_map<int, bool> m_StoreDict;
  std::unordered_map<int, bool> m_RecoverDict;
  MapPointData m_LastPoint{0, 0};
  NpcDeckBuilder* m_DeckBuilder = nullptr;  // the builder owns its decks
  engine::TweenHandle m_Glide;              // the glide off the road's end
  NpcLife m_Life;
};

}  // namespace Client::Game::Role
