#include "platform/ClientMessageDisPatcher.h"

#include <exception>

#include "config/LogUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {
ClientMessageDisPatcher* s_Singleton = nullptr;
}  // namespace

ClientMessageDisPatcher* ClientMessageDisPatcher::Singleton() { return s_Singleton; }

void ClientMessageDisPatcher::set_Singleton(ClientMessageDisPatcher* dispatcher) { s_Singleton = dispatcher; }

void ClientMessageDisPatcher::ClientCallBack(const std::string& param) {
  LogUtils::Log("ClientCallBack:" + param);
  for (size_t i = 0; i < mClientCallBackAction.size(); ++i) {
    // A copy: the listener may remove itself, or replace the list, while it runs.
    Listener listener = mClientCallBackAction[i];
    if (!listener) continue;
    try {
      listener(param);
    } catch (const std::exception& e) {
      LogUtils::LogException(e);
      return;
    } catch (...) {
      LogUtils::LogException("ClientCallBack: a listener failed");
      return;
    }
  }
}

void ClientMessageDisPatcher::OnCreate() {
  s_Singleton = this;
  engine::DontDestroyOnLoad(sceneObject());
}

void ClientMessageDisPatcher::OnDestroyed() {
  mClientCallBackAction.clear();
  if (s_Singleton == this) s_Singleton = nullptr;
}
