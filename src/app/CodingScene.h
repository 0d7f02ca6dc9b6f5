#pragma once
// The scene object of the Coding scene, in which one level is played. Its
// parameters are [section, level]. The window preload shows the coding window;
// the object preload loads the level's packages and has the map manager build
// the level one step per frame; at the end of the load the coding window is
// hidden and the level start sequence runs. Leaving the scene clears the
// program run and the grid world.

#include <set>

#include "core/SceneInterface.h"
#include "engine/scene/Routine.h"
#include "resource/BundleType.h"

namespace Client {

class CodingScene : public SceneInterface {
 public:
  static constexpr const char* kTypeName = "Client.CodingScene";
  static constexpr const char* kCodingWindowPath = "Kelmarks/UI/Game/UICodingWindow";
  // Seconds between the end of the map load and the completion of the object preload.
  static constexpr double kLoadEndDelay = 0.4;

  // Registers the scene object by its class name. Safe to call again.
  static void RegisterType();

  void SetParam(const SceneParam& param) override { m_Param = param; }
  SceneParam GetParam() override { return m_Param; }
  void Tick(int64_t) override {}
  void PreLoadObj(Action completeAction) override;
  void PreLoadUI(Action completeAction) override;
  void LoadEnd() override;
  void Clear() override;

  // The dynamic packages of a level: bdynamic, and the story packages its
  // story rows ask for.
  static BundleTypeSet DynamicBundlesOf(int section, int level);

  // The object preload of a level without the scene switch (headless runs):
  // the level's packages, then the map one step per frame on the loader's
  // object, then 0.4 s, then completeAction.
  static void LoadObject(int section, int level, Action completeAction);

  SceneParam m_Param;

 private:
  static engine::Routine LoadObject(Action completeAction);
};

}  // namespace Client
