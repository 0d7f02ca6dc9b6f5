/*
 * Requests two sound packages, then passes the continuation through a callback and a 0.01 s
 * routine on the loader manager. A missing singleton shortens this path, and the continuation
 * still runs.
 */
#include "app/BeginScene.h"

#include "core/LoaderManager.h"
#include "engine/render/Camera.h"
#include "resource/ResourceLoader.h"

namespace Client {

void BeginScene::PreLoadObj(Action completeAction) {
  if (engine::Camera* camera = engine::Camera::main()) camera->set_depth(-1);
  LoadDynamicObject(std::move(completeAction));
}

void BeginScene::LoadDynamicObject(Action completeAction) {
  // The continuation is captured by value, so it outlives this method if the load ends later.
  auto done = [completeAction] {
    if (LoaderManager* loader = LoaderManager::Singleton()) loader->StartRoutine(LoadObject(completeAction));
    else if (completeAction) completeAction();
  };
  if (ResourceLoader* loader = ResourceLoader::Singleton())
    loader->LoadDynamicBundles({BundleType::loginaudio, BundleType::uiaudio}, done);
  else
    done();
}

engine::Routine BeginScene::LoadObject(Action completeAction) {
  co_await engine::Seconds(0.01);
  if (completeAction) completeAction();
}

}  // namespace Client
