/*
 * Adds the scene classes to the type registry, the base before the scene object that names it as
 * its base.
 */
#include "app/SceneTypes.h"

#include "app/BeginScene.h"
#include "app/ReLogin.h"
#include "core/SceneInterface.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace Client {

void RegisterSceneInterface() {
  // This function's own address is the group's key, so a repeated call returns before adding the
  // base again.
  if (!engine::TypeGroups::FirstRegistration(&RegisterSceneInterface)) return;
  engine::TypeRegistry::Get().Add<SceneInterface>("Client.SceneInterface");
}

void RegisterSceneTypes() {
  RegisterSceneInterface();
  auto& r = engine::TypeRegistry::Get();
  r.Add<BeginScene, SceneInterface>("Client.BeginScene");
  r.Add<ReLogin, engine::SceneBehaviour>("Client.ReLogin").Field("aniParent", &ReLogin::aniParent);
}

}  // namespace Client
