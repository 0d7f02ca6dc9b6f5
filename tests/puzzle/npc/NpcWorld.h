#pragma once
// Shared set-up of the NPC tests: a headless host on the shipped data, the
// type registrations, the frame timers ticked after each engine frame as the
// main loop does, levels loaded from map text the way the coding scene loads
// them, and programs run through the execution manager until game over.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/guide/GuideConfig.h"
#include "config/ActorConfig.h"
#include "config/Global.h"
#include "core/SingletonComponentBase.h"
#include "core/TimerManager.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/NpcPuzzleTypes.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "resource/RTexture.h"
#include "startup/SingleManager.h"
#include "BuildPaths.h"

namespace npctest {

using Client::Game::Code::ErrorCode;
using Client::Game::Map::MapHelper;
using Client::Game::Map::MapMgr;
using Client::Game::Role::NpcMgr;

// One map record.
struct Obj {
  int objectId;
  int x;
  int y;
  int direct = -1;
  int friend_ = -1;
  int target = -1;
  int status = -1;
  int width = 1;
  int height = 1;
};

inline std::string ObjJson(const Obj& o) {
  return "{\"objectId\":" + std::to_string(o.objectId) + ",\"x\":" + std::to_string(o.x) +
         ",\"y\":" + std::to_string(o.y) + ",\"z\":0,\"width\":" + std::to_string(o.width) +
         ",\"height\":" + std::to_string(o.height) + ",\"direct\":" + std::to_string(o.direct) +
         ",\"friend\":" + std::to_string(o.friend_) + ",\"target\":" + std::to_string(o.target) +
         ",\"status\":" + std::to_string(o.status) + ",\"orderLayer\":1}";
}

inline std::string MapJson(int width, int height, const std::vector<Obj>& objects) {
  std::string list;
  for (const auto& o : objects) list += (list.empty() ? "" : ",") + ObjJson(o);
  return "{\"mapId\":1,\"version\":1,\"backgroud\":1,\"audio\":10001,\"width\":" + std::to_string(width) +
         ",\"height\":" + std::to_string(height) +
         ",\"commands\":[],\"commandInit\":[],\"paramPlayerInit\":[10001],\"paramNpcInit\":[],\"objects\":[" + list +
         "],\"objectExs\":[]}";
}

// Program text of one main function.
namespace prog {
inline std::string Rec(int id, const std::string& cls, const std::string& param) {
  return "{\"id\":" + std::to_string(id) + ",\"full_name\":\"Client.Game.Code." + cls + "\",\"param\":{" + param + "}}";
}
inline std::string Val(int v) { return Rec(0, "IntVal", "\"val\":" + std::to_string(v)); }
inline std::string Move(int n) { return Rec(101, "BehaviorMove", "\"player\":10001,\"number\":" + Val(n)); }
inline std::string Wait(int n) { return Rec(107, "BehaviorWait", "\"player\":10001,\"number\":" + Val(n)); }
inline std::string Push() { return Rec(105, "BehaviorPush", "\"player\":10001"); }
inline std::string Attack() { return Rec(104, "BehaviorAttack", "\"player\":10001"); }
inline std::string Front(int actorId) {
  return Rec(501, "ConditionEqualDirect", "\"player\":10001,\"number\":" + std::to_string(actorId) + ",\"direct\":1");
}
inline std::string WaitUntil(const std::string& condition) {
  return Rec(108, "BehaviorWaitUntil", "\"player\":10001,\"condition\":" + condition);
}
inline std::string Main(const std::vector<std::string>& subs) {
  std::string list;
  for (const auto& s : subs) list += (list.empty() ? "" : ",") + s;
  return "[" + Rec(0, "CodeFunc", "\"subs\":[" + list + "],\"func_name\":\"main\"") + "]";
}
}  // namespace prog

inline engine::TestHostOptions Options() {
  engine::TestHostOptions o;
  o.dataDir = MIRVEX_DATA_DIR;
  return o;
}

inline void ClearWorld() {
  // No tutorial table: a level run earlier in the process loads it, and level 1-1 has a
  // tutorial whose NPCs wait for it instead of moving by themselves.
  Client::GuideConfig::Singleton().Reset();
  Client::Game::ExecutionMgr::Singleton().Clear();
  MapHelper::Clear();
  TimerManager::Clear();
  auto& mgr = MapMgr::Singleton();
  mgr.set_section(1);
  mgr.set_level(1);
}

class NpcWorld {
 public:
  explicit NpcWorld(uint32_t seed = 1) : host_(Options()) {
    engine::assets::RegisterTypes();
    engine::render::RegisterTypes();
    Client::Game::Role::RegisterTypes();
    Client::Game::Role::RegisterPlayerTypes();
    Client::Game::Role::RegisterCellNpcTypes();
    Client::Game::Role::RegisterPuzzleNpcTypes();
    Client::Game::Vision::RegisterTypes();
    SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    SingleManager::Singleton().Init("");
    ClearWorld();
    Client::Global::Srand.Seed(seed);
  }
  ~NpcWorld() { ClearWorld(); }
  NpcWorld(const NpcWorld&) = delete;
  NpcWorld& operator=(const NpcWorld&) = delete;

  engine::TestHost& host() { return host_; }

  // Loads a level from map text one step per frame, as the coding scene does.
  bool Load(const std::string& mapText) {
    auto data = std::make_shared<Client::Game::Map::MapData>();
    Client::Framework::JsonNode node = Client::Framework::UJson::ToObject(mapText);
    data->Parse(Client::Framework::UJson::AsNode(node), "test map");
    auto& mgr = MapMgr::Singleton();
    mgr.set_mapData(data);
    mgr.LoadMapBg();
    Frame();
    mgr.InitMapGrid();
    Frame();
    mgr.LoadMapObjects();
    Frame();
    return !mgr.mapGrids().empty();
  }

  // One frame: the engine's, then the frame timers, then the running program.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host_.Step();
      if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
      if (running_) {
        Client::Game::ExecutionMgr::Singleton().UpdateExecute();
        while (gameOver_ && gameOver_->HasMessages()) {
          code_ = gameOver_->GetNextMessage().MessageObject;
          running_ = false;
        }
      }
    }
  }
  // Frames covering `seconds` of game time.
  void Advance(double seconds) { Frame(static_cast<int>(std::ceil(seconds * 45.0 - 1e-6))); }
  double Now() const { return engine::Time::timeAsDouble(); }

  // Starts a run of the program (the run-start broadcast first).
  void Start(const std::string& programText) {
    auto& exec = Client::Game::ExecutionMgr::Singleton();
    gameOver_ = Client::Messaging::Bus::MessageBusManager::Subscribe<ErrorCode>(
        Client::Game::ExecutionMgr::GAME_OVER_KEY);
    exec.ClearCode();
    for (const auto& f : Client::Game::Code::CodeSerialize::Deserialize(programText)) exec.AddFunc(f);
    MapHelper::Prepare();
    exec.Execute();
    running_ = true;
    code_.reset();
  }
  // Runs the program to its end (or the time-out); the posted code, or none.
  std::optional<ErrorCode> Run(const std::string& programText, double timeout = 60) {
    Start(programText);
    const double end = Now() + timeout;
    while (running_ && Now() < end) Frame();
    return code_;
  }
  // The level reset after a run, as the coding window makes it.
  void Reset() {
    running_ = false;
    MapHelper::Over();
    Client::Game::ExecutionMgr::Singleton().Restore();
    MapHelper::Restore();
    Frame();
  }
  bool running() const { return running_; }
  std::optional<ErrorCode> code() const { return code_; }

  // The first NPC of the actor-table row, as T.
  template <class T>
  std::shared_ptr<T> Npc(int actorId) const {
    return std::dynamic_pointer_cast<T>(NpcMgr::Singleton().GetActorByActorId(actorId));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> Npcs(int actorId) const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& n : NpcMgr::Singleton().actors())
      if (n->actorInfo() && n->actorInfo()->id == actorId)
        if (auto t = std::dynamic_pointer_cast<T>(n)) out.push_back(t);
    return out;
  }
  Client::Game::Role::Player* player() const {
    return Client::Game::Role::PlayerMgr::Singleton().primary();
  }

  // Error and exception lines logged so far (the shipped animation controllers'
  // own load errors aside: they belong to the views' data).
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : host_.log().entries())
      if ((e.type == engine::LogType::Error || e.type == engine::LogType::Exception) &&
          e.message.find(".controller.json") == std::string::npos)
        out.push_back(e.message);
    return out;
  }
  int CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& e : host_.log().entries())
      if (e.message.find(part) != std::string::npos) ++n;
    return n;
  }

 private:
  mutable engine::TestHost host_;
  Client::Messaging::Bus::MessageBusManager::SubscriptionPtr<ErrorCode> gameOver_;
  bool running_ = false;
  std::optional<ErrorCode> code_;
};

inline const engine::Sprite* Sprite(const std::string& path) { return Client::RTexture::LoadSprite(path); }

// Whether a player could walk onto the cell (no blocking flag there).
inline bool Blocks(int x, int y) {
  return Client::Game::Role::Player::IsCantMoveObstacle(MapHelper::CheckObstacle(x, y));
}

}  // namespace npctest
