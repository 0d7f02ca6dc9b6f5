#include "app/RegisterTypes.h"

#include "app/ClientApp.h"
#include "app/ForegroundBackgroundManager.h"
#include "app/SceneTypes.h"
#include "engine/base/TypeRegistry.h"

namespace Client::core {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<ClientApp, engine::SceneBehaviour>("Client.ClientApp");
  r.Add<ForegroundBackgroundManager, engine::SceneBehaviour>("Client.ForegroundBackgroundManager");
  RegisterSceneTypes();
}

}  // namespace Client::core
