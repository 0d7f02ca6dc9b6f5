#include "engine/device/HostMessage.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  Engine::Get().Post([objectName, method, text] {
    SceneObject* o = SceneObject::Find(objectName);
    if (!o) {
      Log::Warning("SendMessage: no active object \"" + objectName + "\" for " + method);
      return;
    }
    if (!o->SendMessage(method, text))
      Log::Warning("SendMessage: \"" + objectName + "\" has no method " + method);
  });
}

}  // namespace engine
