#include "platform/ClientMessageDisPatcher.h"

#include <exception>

#include "base/LogUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {
ClientMessageDisPatcher* s_Singleton = nullptr;
}  // namespace

ClientMessageDisPatcher* ClientMessageDisPatcher::Singleton() { return s_Singleton; }

void ClientMessageDisPatcher::set_Singleton(ClientMessageDisPatcher* dispatcher) { s_Singleton = dispatcher; }

void ClientMessageDisPatcher::ClientCallBack(const std::string& param) {
  LogUtils::Log("ClientCallBack:" + param);
  // The list is walked by index, its length read again before each step: a
  // listener added during the pass gets this message too, and one removed
  // moves the later ones down by one place. Each entry is copied before it
  // runs, so a listener may change the list (or destroy this component) while
  // it runs.
  engine::Ref<ClientMessageDisPatcher> self(this);
  for (size_t i = 0; self && i < mClientCallBackAction.size(); ++i) {
    const Listener listener = mClientCallBackAction[i];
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

std::string ClientMessageDisPatcher::PauseMessage(bool paused) {
  return std::string(R"({"funName":"OnClientPause","bPause":")") + (paused ? "True" : "False") + "\"}";
}

std::string ClientMessageDisPatcher::FocusMessage(bool focused) {
  return std::string(R"({"funName":"OnVisibleChange","isVisible":")") + (focused ? "1" : "0") + "\"}";
}

std::string ClientMessageDisPatcher::QuitMessage() { return R"({"funName":"OnClientQuit"})"; }

void ClientMessageDisPatcher::OnCreate() {
  s_Singleton = this;
  engine::DontDestroyOnLoad(sceneObject());
  engine::Time::set_targetFrameRate(kTargetFrameRate);
  // The main-thread queue is the engine's own Post queue, drained every frame.
}

void ClientMessageDisPatcher::OnDestroyed() {
  LogUtils::Clear();
  mClientCallBackAction.clear();
  if (s_Singleton == this) s_Singleton = nullptr;
}

void ClientMessageDisPatcher::OnApplicationPause(bool paused) { ClientCallBack(PauseMessage(paused)); }

void ClientMessageDisPatcher::OnApplicationFocus(bool focused) { ClientCallBack(FocusMessage(focused)); }

void ClientMessageDisPatcher::OnApplicationQuit() { ClientCallBack(QuitMessage()); }
