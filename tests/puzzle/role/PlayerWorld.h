#pragma once
// A level for the player tests: a headless host on the shipped data, a map
// given as JSON text loaded through the map manager, a recording view in place
// of the player's own, test NPCs with chosen flags that record the grid
// messages they get, and a program run frame by frame.

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponentBase.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/assets/Resources.h"
#include "engine/testing/TestHost.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceFunc.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"

namespace playertest {

using namespace Client::Game;
using Code::ErrorCode;
using Map::ObstaclesType;
using Role::IPlayer;

// Records what the player hands its view; Tick() ends the pending action the
// way the view does (leave first, then the end callbacks in order).
class RecordingView : public IPlayer {
 public:
  struct Call {
    std::string op;
    int number = 0;  // turn quarter turns, wait amount, push direction
    ErrorCode code = ErrorCode::None;
    engine::Vec3 target{};
  };
  std::vector<Call> calls;
  std::deque<Action> pending;  // callbacks not called yet, in the order the view would call them
  int restores = 0;
  int initDirect = 0, initStatus = 0, initObject = 0;
  engine::Transform* fllow = nullptr;

  void Init(int d, int s, int o) override {
    initDirect = d;
    initStatus = s;
    initObject = o;
  }
  float GetPushSpeed() override { return 2.0f; }
  void OnMoveAction(engine::Vec3 target, ErrorCode code, Action leave, Action action) override {
    calls.push_back({"move", 0, code, target});
    Queue(leave);
    Queue(action);
  }
  void OnTurnAction(int turn, Action action) override {
    calls.push_back({"turn", turn});
    Queue(action);
  }
  void OnWaitAction(int wait, Action action) override {
    calls.push_back({"wait", wait});
    Queue(action);
  }
  void OnPushAction(Action onPush, ErrorCode code, int direction, Action action) override {
    calls.push_back({"push", direction, code});
    Queue(onPush);
    Queue(action);
  }
  void OnPressAction(Action onPress, Action onPressed, Action action) override {
    calls.push_back({"press"});
    Queue(onPress);
    Queue(onPressed);
    Queue(action);
  }
  void OnAttackAction(Action onAttack, ErrorCode code, Action action) override {
    calls.push_back({"attack", 0, code});
    Queue(onAttack);
    Queue(action);
  }
  void OnError(Action action) override {
    calls.push_back({"error"});
    Queue(action);
  }
  void SetFllow(engine::Transform* t) override { fllow = t; }
  void Restore(engine::Vec3, int, int) override {
    ++restores;
    pending.clear();
  }
  void Destroy() override {}

  // Calls every pending callback (the end of the running animation).
  void Tick() {
    auto run = std::move(pending);
    pending.clear();
    for (auto& a : run) a();
  }
  // The callbacks, kept for a later call (a stale animation end).
  std::deque<Action> Take() {
    auto out = std::move(pending);
    pending.clear();
    return out;
  }

 private:
  void Queue(const Action& a) {
    if (a) pending.push_back(a);
  }
};

// An NPC with chosen flags that records the grid messages it gets.
class TestNpc : public Role::Npc {
 public:
  TestNpc(ObstaclesType flags, int actorId) {
    m_ObstaclesType = flags;
    m_IsObstacle = true;
    m_Info.id = actorId;
    m_ActorInfo = &m_Info;
  }
  struct Got {
    std::string key;
    std::any message;
  };
  std::vector<Got> got;
  bool arrive = true;
  bool dead = false;
  void OnReceiveMessage(const std::string& key, const std::any& message) override { got.push_back({key, message}); }
  bool IsArrive() override { return arrive; }
  bool IsDead() override { return dead; }
  void Restore() override {}
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (const auto& g : got) out.push_back(g.key);
    return out;
  }

 private:
  Client::ActorConfig::ActorInfo m_Info;
};

class World {
 public:
  World() {
    Role::RegisterTypes();
    Role::RegisterPlayerTypes();
    Vision::RegisterTypes();
    ::SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    Reset();
    gameOver = Client::Messaging::Bus::MessageBusManager::Subscribe<ErrorCode>(ExecutionMgr::GAME_OVER_KEY);
  }
  ~World() { Reset(); }

  static void Reset() {
    ExecutionMgr::Singleton().Clear();
    Map::MapHelper::Clear();
  }

  // Loads a map text: a width x height grid with the objects given as
  // {"objectId", "x", "y", "direct"} records; the player's view becomes `view`
  // unless the player keeps the view of its template.
  std::shared_ptr<Role::Player> Load(const std::string& mapJson, bool recordingView = true) {
    auto data = std::make_shared<Map::MapData>();
    auto node = Client::Framework::UJson::ToObject(mapJson);
    data->Parse(Client::Framework::UJson::AsNode(node), "fixture");
    auto& mgr = Map::MapMgr::Singleton();
    mgr.set_mapData(data);
    mgr.LoadMapBg();
    mgr.InitMapGrid();
    mgr.LoadMapObjects();
    auto& players = Role::PlayerMgr::Singleton().actors();
    player = players.empty() ? nullptr : players.front();
    if (player && recordingView) player->set_iPlayer(&view);
    return player;
  }

  // A test NPC on a cell.
  std::shared_ptr<TestNpc> AddNpc(int x, int y, ObstaclesType flags, int actorId = 29999) {
    auto npc = std::make_shared<TestNpc>(flags, actorId);
    npc->set_id(1000 + nextNpc_++);
    npc->mapRectData() = Map::MapRectData(x, y, 1, 1);
    Role::NpcMgr::Singleton().AddActor(npc);
    return npc;
  }

  struct Run {
    ErrorCode code = ErrorCode::None;
    bool over = false;
    int frames = 0;
  };
  // Runs the program text until the game is over (the view ends each action
  // one frame after it began, unless `tick` is off).
  Run RunProgram(const std::string& text, int maxFrames = 2000, bool tick = true) {
    Start(text);
    return Continue(maxFrames, tick);
  }
  void Start(const std::string& text) {
    auto& mgr = ExecutionMgr::Singleton();
    mgr.ClearCode();
    for (const auto& f : Code::CodeSerialize::Deserialize(text)) mgr.AddFunc(f);
    Map::MapHelper::Prepare();
    mgr.Execute();
  }
  Run Continue(int maxFrames = 2000, bool tick = true) {
    auto& mgr = ExecutionMgr::Singleton();
    Run r;
    while (r.frames < maxFrames && !mgr.isGameOver()) {
      host.Step();
      mgr.UpdateExecute();
      if (tick) view.Tick();
      ++r.frames;
    }
    while (gameOver->HasMessages()) {
      r.code = gameOver->GetNextMessage().MessageObject;
      r.over = true;
    }
    return r;
  }

  engine::TestHost host;
  RecordingView view;
  std::shared_ptr<Role::Player> player;
  std::shared_ptr<Client::Messaging::Bus::MessageSubscription<ErrorCode>> gameOver;

 private:
  int nextNpc_ = 0;
};

// A map text: size and object records (objectId, x, y, direct).
struct Obj {
  int objectId, x, y, direct = -1;
};
inline std::string MapJson(int width, int height, const std::vector<Obj>& objects) {
  std::string out = "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                    ",\"paramPlayerInit\":[10001,10002,10003],\"objects\":[";
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto& o = objects[i];
    if (i) out += ",";
    out += "{\"objectId\":" + std::to_string(o.objectId) + ",\"x\":" + std::to_string(o.x) +
           ",\"y\":" + std::to_string(o.y) + ",\"direct\":" + std::to_string(o.direct) + "}";
  }
  return out + "]}";
}

constexpr int BOOKER = 10001, BIRD = 10002, MUSHROOM = 10003, TARGET = 20011, WALL = 20111;

}  // namespace playertest
