#include "platform/ClientMessageDisPatcher.h"

#include <algorithm>
#include <exception>

#include "config/LogUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {
ClientMessageDisPatcher* s_Singleton = nullptr;
std::atomic<uint64_t> s_NextSerial{0};
}  // namespace

uint64_t ClientMessageDisPatcher::Listener::NextSerial() { return ++s_NextSerial; }

ClientMessageDisPatcher* ClientMessageDisPatcher::Singleton() { return s_Singleton; }

void ClientMessageDisPatcher::set_Singleton(ClientMessageDisPatcher* dispatcher) { s_Singleton = dispatcher; }

bool ClientMessageDisPatcher::Listed(uint64_t serial) const {
  return std::any_of(mClientCallBackAction.begin(), mClientCallBackAction.end(),
                     [serial](const Listener& l) { return l.serial() == serial; });
}

void ClientMessageDisPatcher::ClientCallBack(const std::string& param) {
  LogUtils::Log("ClientCallBack:" + param);
  // The list as the message found it; each entry is a copy, so a listener may
  // change the list (or destroy this component) while it runs.
  const std::vector<Listener> pass = mClientCallBackAction;
  engine::Ref<ClientMessageDisPatcher> self(this);
  for (const Listener& listener : pass) {
    if (!self) return;  // a listener destroyed the dispatcher: its list is gone
    if (!listener || !Listed(listener.serial())) continue;
    try {
      listener(param);
    } catch (const std::exception& e) {
      LogUtils::LogException(e);
    } catch (...) {
      LogUtils::LogException("ClientCallBack: a listener failed");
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
