/*
 * Packs a call by object and method name into a task for the current engine. The object is looked
 * up when the task runs, so one created after the call can still receive it.
 */
#include "engine/device/HostMessage.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  // Captured by value: the caller's strings may be gone by then.
  bool posted = Engine::PostToCurrent([objectName, method, text] {
    SceneObject* o = SceneObject::Find(objectName);
    if (!o) {
      Log::Warning("SendMessage: no active object \"" + objectName + "\" for " + method);
      return;
    }
    if (!o->SendMessage(method, text))
      Log::Warning("SendMessage: \"" + objectName + "\" has no method " + method);
  });
  if (!posted) Log::Warning("SendMessage: no engine runs; " + objectName + "." + method + " is dropped");
}

}  // namespace engine
