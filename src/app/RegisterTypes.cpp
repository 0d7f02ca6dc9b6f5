#include "app/RegisterTypes.h"

#include "app/ClientApp.h"
#include "app/ForegroundBackgroundManager.h"
#include "app/SceneTypes.h"
#include "engine/base/TypeRegistry.h"
#include "net/NetWorkManager.h"
#include "platform/Platform.h"

namespace Client::core {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<ClientApp, engine::SceneBehaviour>("Client.ClientApp");
  r.Add<ForegroundBackgroundManager, engine::SceneBehaviour>("Client.ForegroundBackgroundManager");
  RegisterSceneTypes();
  // The launch layer's HTTP service reads the device's proxy from the platform.
  NetWorkManager::InstallSystemProxySource(&Platform::GetURLConnection);
}

}  // namespace Client::core
