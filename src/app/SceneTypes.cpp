/*
 * Adds the scene types to the registry, with SceneInterface ahead of BeginScene, which names it as
 * base.
 */
#include "app/SceneTypes.h"

#include "app/BeginScene.h"
#include "app/ReLogin.h"
#include "core/SceneInterface.h"
#include "engine/base/TypeRegistry.h"

namespace Client {

void RegisterSceneTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<SceneInterface>("Client.SceneInterface");
  r.Add<BeginScene, SceneInterface>("Client.BeginScene");
  // ReLogin's aniParent is registered by name along with the type.
  r.Add<ReLogin, engine::SceneBehaviour>("Client.ReLogin").Field("aniParent", &ReLogin::aniParent);
}

}  // namespace Client
