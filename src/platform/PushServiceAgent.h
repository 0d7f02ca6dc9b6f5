#pragma once
// Push registration: on its first frame the agent keeps its object across
// scene loads and starts the push kit with that object's name; the kit calls
// back by name. A client id replaces the kept one (LaunchGlobal::PushClientId,
// sent to the server after each login) and tags the device with the
// distribution channel. Messages and notifications are received and logged,
// nothing more. One agent works at a time: a later one removes itself.

#include <string>

#include "engine/scene/SceneBehaviour.h"

namespace Client {

class PushServiceAgent : public engine::SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "Client.PushServiceAgent";
  // The kit's alias answers (unused by the client).
  static constexpr const char* kBindAlias = "bindAlias";
  static constexpr const char* kUnbindAlias = "unbindAlias";
  // The longest client id taken; a longer one, or one with control characters, is refused.
  static constexpr size_t kMaxClientIdLength = 256;

  void OnStart() override;
  void OnDestroyed() override;

  void onReceiveClientId(const std::string& clientId);
  void onReceiveMessage(const std::string& payload);
  void onNotificationMessageArrived(const std::string& text);
  void onNotificationMessageClicked(const std::string& text);

  static bool IsUsableClientId(const std::string& clientId);
};

}  // namespace Client
