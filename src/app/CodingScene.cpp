/*
 * Loads one puzzle level in stages and clears its shared state afterwards. PreLoadObj writes the
 * section and level into MapMgr; one LoadObject then fetches the resource packages through chained
 * callbacks, and the other builds the map over several frames. PreLoadUI shows a window that
 * LoadEnd hides again just before the game control starts.
 */
#include "app/CodingScene.h"

#include <string>

#include "adventure/guide/GuideConfig.h"
#include "app/SceneTypes.h"
#include "base/LogManager.h"
#include "config/StoryAnimConfig.h"
#include "core/LoaderManager.h"
#include "engine/base/TypeRegistry.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/GameControl.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "resource/ResourceLoader.h"
#include "ui/UIManager.h"

namespace Client {

using Game::Map::MapMgr;

void CodingScene::RegisterType() {
  // Not a lookup of the base: one that missed would register every late library.
  RegisterSceneInterface();
  engine::TypeRegistry::Get().Add<CodingScene, SceneInterface>(kTypeName);
}

BundleTypeSet CodingScene::DynamicBundlesOf(int section, int level) {
  BundleTypeSet set{BundleType::bdynamic};
  // A row adds at most one package: a level with a row of type 1 and none of type 2 gets bdynamic
  // and anim_begin.
  for (const StoryAnimData* row : StoryAnimConfig::Singleton().GetDataBySectionAndLevel(section, level)) {
    if (!row) continue;
    if (row->type == 1) set.Add(BundleType::anim_begin);
    else if (row->type == 2) set.Add(BundleType::anim_end);
  }
  return set;
}

void CodingScene::PreLoadObj(Action completeAction) {
  if (m_Param.size() < 2)
    LogManager::LogError("CodingScene: the scene needs [section, level]; got " + std::to_string(m_Param.size()) +
                         " numbers, the missing ones are 1");
  MapMgr& map = MapMgr::Singleton();
  // A missing number becomes 1, so [3] loads section 3, level 1. Both must be set before
  // LoadObject, because the routine that builds the map is given no level and works on what MapMgr
  // holds.
  map.set_section(m_Param.size() > 0 ? m_Param[0] : 1);
  map.set_level(m_Param.size() > 1 ? m_Param[1] : 1);
  LoadObject(map.section(), map.level(), std::move(completeAction));
}

void CodingScene::LoadObject(int section, int level, Action completeAction) {
  ResourceLoader* loader = ResourceLoader::Singleton();
  if (!loader) {
    LogManager::LogError("CodingScene: no resource loader; the level loads without its packages");
    if (LoaderManager* scenes = LoaderManager::Singleton()) scenes->StartRoutine(LoadObject(std::move(completeAction)));
    return;
  }
  // Each step starts when the one before has completed.
  auto startMap = [completeAction] {
    if (LoaderManager* scenes = LoaderManager::Singleton()) {
      scenes->StartRoutine(LoadObject(completeAction));
    } else {
      LogManager::LogError("CodingScene: no loader to build the map on");
      if (completeAction) completeAction();
    }
  };
  // The steps are written last to first because each lambda captures the one that follows it. The
  // loader is fetched anew in each, as it may have gone between two callbacks; without it the
  // chain moves on to the next step.
  auto loadModel = [startMap] {
    if (ResourceLoader* l = ResourceLoader::Singleton()) l->LoadStaticBundles({BundleType::model}, startMap);
    else startMap();
  };
  auto loadAudio = [section, loadModel] {
    if (ResourceLoader* l = ResourceLoader::Singleton())
      l->LoadStaticBundles({BundleType::gameaudio, BundleTypeOf(section + 10)}, loadModel);
    else loadModel();
  };
  loader->LoadDynamicBundlesBySection(DynamicBundlesOf(section, level), section, loadAudio);
}

engine::Routine CodingScene::LoadObject(Action completeAction) {
  MapMgr& map = MapMgr::Singleton();
  // Each wait puts the next step into a later frame, so that no single frame carries the whole
  // load.
  co_await engine::NextFrame();
  GuideConfig::Singleton().LoadConfig();
  co_await engine::NextFrame();
  map.LoadMapData();
  co_await engine::NextFrame();
  map.LoadMapBg();
  co_await engine::NextFrame();
  map.InitMapGrid();
  co_await engine::NextFrame();
  map.LoadMapObjects();
  co_await engine::NextFrame();
  map.OnMapLoadEnd();
  co_await engine::Seconds(kLoadEndDelay);
  if (completeAction) completeAction();
}

void CodingScene::PreLoadUI(Action completeAction) {
  UIManager::ShowWindow(kCodingWindowPath);
  if (completeAction) completeAction();
}

void CodingScene::LoadEnd() {
  UIManager::HideWindow(kCodingWindowPath);
  Game::Map::GameControl::Start();
}

void CodingScene::Clear() {
  // This state is reached through a singleton and static calls, so it would not go away with the
  // scene object.
  Game::ExecutionMgr::Singleton().Clear();
  Game::Map::MapHelper::Clear();
  Game::Map::MapMgrCamera::ClearCameraControl();
}

}  // namespace Client
