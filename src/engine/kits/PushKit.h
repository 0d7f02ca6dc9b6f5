#pragma once
// The push-notification kit. `PushChannelBridge` starts it with the name of the
// scene object that receives its callbacks and tags the device. The kit calls
// back by method name on that object, each with one text, on the main thread:
// "onReceiveClientId" (the device's push client id), "onReceiveMessage" (a
// message payload as JSON text), "onNotificationMessageArrived" and
// "onNotificationMessageClicked" (the notification text).
//
// Without a backend installed (this machine has no push service) both calls
// are only logged and nothing ever calls back.

#include <memory>
#include <string>

namespace engine {

class IPushKit {
 public:
  virtual ~IPushKit() = default;
  virtual void initPush(const std::string& objectName) = 0;
  virtual void setTag(const std::string& tag) = 0;
};

class PushChannelBridge {
 public:
  static constexpr const char* kOnReceiveClientId = "onReceiveClientId";
  static constexpr const char* kOnReceiveMessage = "onReceiveMessage";
  static constexpr const char* kOnNotificationMessageArrived = "onNotificationMessageArrived";
  static constexpr const char* kOnNotificationMessageClicked = "onNotificationMessageClicked";

  static void initPush(const std::string& objectName);
  static void setTag(const std::string& tag);

  static IPushKit& Get();
  // nullptr restores the default.
  static void Install(std::shared_ptr<IPushKit> kit);
};

}  // namespace engine
