/*
 * Keeps one push agent alive across scenes and stores the client id it receives. OnStart claims
 * the shared working slot before it starts the push kit, and OnDestroyed frees the slot again. The
 * remaining callbacks write a log line and change no state.
 */
#include "platform/PushServiceAgent.h"

#include <algorithm>

#include "base/LogManager.h"
#include "config/Global.h"
#include "core/utils/LaunchGlobal.h"
#include "engine/base/Object.h"
#include "engine/kits/PushKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Client {

namespace {
engine::Ref<PushServiceAgent> s_Working;
}

bool PushServiceAgent::IsUsableClientId(const std::string& clientId) {
  if (clientId.empty() || clientId.size() > kMaxClientIdLength) return false;
  // The cast matters where char is signed: a byte of 0x80 or more would be negative and refused as
  // a control character. A space (0x20) is refused as well.
  return std::all_of(clientId.begin(), clientId.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}

void PushServiceAgent::OnStart() {
  if (s_Working && s_Working.get() != this) {
    engine::Destroy(*this);
    return;
  }
  s_Working = this;
  engine::DontDestroyOnLoad(sceneObject());
  engine::PushChannelBridge::initPush(sceneObject().name());
}

void PushServiceAgent::OnDestroyed() {
  // A duplicate that removed itself also ends here, and it must not clear the slot of the agent
  // still working.
  if (s_Working.get() == this) s_Working = nullptr;
}

void PushServiceAgent::onReceiveClientId(const std::string& clientId) {
  if (!IsUsableClientId(clientId)) {
    // Logs the length, not the id itself.
    LogManager::LogWarning("push client id refused (" + std::to_string(clientId.size()) + " bytes)");
    return;
  }
  LogManager::Log("push client id received");
  LaunchGlobal::PushClientId = clientId;
  engine::PushChannelBridge::setTag(Global::Channel());
}

void PushServiceAgent::onReceiveMessage(const std::string& payload) {
  LogManager::Log("push message received (" + std::to_string(payload.size()) + " bytes)");
}

void PushServiceAgent::onNotificationMessageArrived(const std::string& text) {
  LogManager::Log("push notification arrived (" + std::to_string(text.size()) + " bytes)");
}

void PushServiceAgent::onNotificationMessageClicked(const std::string& text) {
  LogManager::Log("push notification clicked (" + std::to_string(text.size()) + " bytes)");
}

}  // namespace Client
