#pragma once
// The entry of host messages: JSON texts whose key "funName" names the message
// ("ForceInit" from a native host, "NetError" from the socket client, ...).
// The dispatcher does not read them; it logs each one and hands it, unchanged,
// to its listeners in list order, on the calling thread (the main thread).
// The application's own pause, focus and quit events come in the same way:
//   {"funName":"OnClientPause","bPause":"True"|"False"}
//   {"funName":"OnVisibleChange","isVisible":"1"|"0"}
//   {"funName":"OnClientQuit"}
//
// One pass walks the list as it was when the message came in. A listener
// removed during the pass (by itself or another) is not called for the rest
// of it; one added during the pass gets the next message. A listener that
// throws is logged and the later ones still get the message.
//
// One component of the kind exists, on an object kept across scene loads;
// Singleton() is that component while it lives.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneBehaviour.h"

class ClientMessageDisPatcher : public engine::SceneBehaviour {
 public:
  // A callable taking the message text. Copies of one listener share its
  // serial, by which the dispatcher tells whether it is still in the list.
  class Listener : public std::function<void(const std::string&)> {
   public:
    using std::function<void(const std::string&)>::function;
    uint64_t serial() const { return serial_; }

   private:
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
  };

  static constexpr const char* kTypeName = "ClientMessageDisPatcher";
  static constexpr int kTargetFrameRate = 60;

  // The living dispatcher, or null.
  static ClientMessageDisPatcher* Singleton();
  static void set_Singleton(ClientMessageDisPatcher* dispatcher);

  // The listener list itself: callers add, remove and clear entries.
  std::vector<Listener>& ClientCallBackAction() { return mClientCallBackAction; }

  // One host message: logs "ClientCallBack:" + param, then the listeners.
  void ClientCallBack(const std::string& param);

  // The texts of the component's own messages.
  static std::string PauseMessage(bool paused);
  static std::string FocusMessage(bool focused);
  static std::string QuitMessage();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  bool Listed(uint64_t serial) const;

  std::vector<Listener> mClientCallBackAction;
};
