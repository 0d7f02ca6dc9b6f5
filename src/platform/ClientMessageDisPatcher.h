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
// One pass walks the list by index, reading its length before each step: a
// listener added during the pass gets the same message in that pass, and a
// removal moves the later listeners down one place, so the one after a
// removed entry is passed over for that message. A listener that throws is
// logged and ends the pass; the next message reaches every listener again.
//
// One component of the kind exists, on an object kept across scene loads;
// Singleton() is that component while it lives.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneBehaviour.h"

class ClientMessageDisPatcher : public engine::SceneBehaviour {
 public:
  // A callable taking the message text.
  using Listener = std::function<void(const std::string&)>;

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
  std::vector<Listener> mClientCallBackAction;
};
