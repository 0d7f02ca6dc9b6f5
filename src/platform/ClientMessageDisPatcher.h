#pragma once
// The entry of host messages: JSON texts whose key "funName" names the message
// ("ForceInit" from a native host, "NetError" from the socket client, ...).
// The dispatcher does not read them; it logs each one and hands it, unchanged,
// to its listeners in list order, on the calling thread (the main thread).
//
// The list may change while a message is handed on: the walk goes by index and
// reads the length again before each step, so a listener added during the pass
// gets the message too, and one removed before its turn does not. A listener
// that throws is logged and ends the pass; the next message reaches all again.
//
// One component of the kind exists, on an object kept across scene loads;
// Singleton() is that component while it lives.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneBehaviour.h"

class ClientMessageDisPatcher : public engine::SceneBehaviour {
 public:
  using Listener = std::function<void(const std::string&)>;

  static constexpr const char* kTypeName = "ClientMessageDisPatcher";

  // The living dispatcher, or null.
  static ClientMessageDisPatcher* Singleton();
  static void set_Singleton(ClientMessageDisPatcher* dispatcher);

  // The listener list itself: callers add, remove and clear entries.
  std::vector<Listener>& ClientCallBackAction() { return mClientCallBackAction; }

  // One host message: logs "ClientCallBack:" + param, then the listeners.
  void ClientCallBack(const std::string& param);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  std::vector<Listener> mClientCallBackAction;
};
