#pragma once
// A headless host with the views registered, a player view on a scene object
// of its own (or made from a player template), and helpers that run frames
// until a callback has been called, noting the game time of each call.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/SingletonComponentBase.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHost.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "puzzle/vision/VisionPlayer.h"
#include "resource/RBlueprint.h"

namespace viewtest {

using namespace Client::Game;
using namespace Client::Game::Vision;
using Code::ErrorCode;

class ViewWorld {
 public:
  ViewWorld() {
    Role::RegisterTypes();
    Role::RegisterPlayerTypes();
    Vision::RegisterTypes();
    ::SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    ExecutionMgr::Singleton().Clear();
    Map::MapHelper::Clear();
  }
  ~ViewWorld() {
    ExecutionMgr::Singleton().Clear();
    Map::MapHelper::Clear();
  }

  // A view of type T on a new object at `position`, turned to the direction
  // as the map loader turns placed objects, and initialised.
  template <class T = VisionPlayer>
  T& MakeView(int direct = 1, int status = -1, int objectId = 10001, engine::Vec3 position = {0.5f, 0.5f, 0}) {
    engine::SceneObject& o = engine::SceneObject::Create("Player");
    o.transform().set_position(position);
    o.transform().set_rotation(Map::MapHelper::RotateObject(direct));
    T& view = o.AddComponent<T>();
    view.Init(direct, status, objectId);
    return view;
  }
  // A view made from a player template.
  template <class T>
  T* FromTemplate(const std::string& path, int direct = 1, int objectId = 10001) {
    engine::SceneObject* o = Client::RBlueprint::Instantiate(path, nullptr);
    if (!o) return nullptr;
    o->transform().set_position({0.5f, 0.5f, 0});
    o->transform().set_rotation(Map::MapHelper::RotateObject(direct));
    T* view = o->GetComponent<T>();
    if (view) view->Init(direct, -1, objectId);
    return view;
  }

  // A callback that records the game time and the real time of its call under a name.
  std::function<void()> Note(const std::string& name) {
    return [this, name] {
      gameAt[name] = engine::Time::timeAsDouble() - start;
      realAt[name] = engine::Time::unscaledTimeAsDouble() - realStart;
      ++count[name];
    };
  }
  // Starts the clock of Note.
  void Mark() {
    start = engine::Time::timeAsDouble();
    realStart = engine::Time::unscaledTimeAsDouble();
  }
  bool RunUntilCalled(const std::string& name, double seconds = 10) {
    return host.RunUntil([&] { return count[name] > 0; }, seconds);
  }

  engine::TestHost host;
  std::map<std::string, double> gameAt, realAt;
  std::map<std::string, int> count;
  double start = 0, realStart = 0;
};

// One frame of the fixed step.
constexpr double kFrame = 1.0 / 45.0;

}  // namespace viewtest
