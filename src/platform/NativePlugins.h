#pragma once
// The holder of the device and media components, on the scene object
// "NativePlugins" (kept across scene loads), to which the host's device and
// picture answers are addressed. Each component is added on its first read and
// kept: one already on the object is used as it is; else, on Android, the
// registered class named after the component's with "Android" appended
// (Client.NativePlugin.DeviceAndroid, ...); else the base class.

#include <string>

#include "core/SingletonComponent.h"
#include "engine/base/Object.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Application.h"
#include "platform/Device.h"
#include "platform/MediaLibrary.h"

namespace Client::NativePlugin {

class NativePlugins : public SingletonComponent<NativePlugins> {
 public:
  static constexpr const char* kTypeName = "Client.NativePlugin.NativePlugins";
  static constexpr const char* kObjectName = "NativePlugins";

  // Null while no NativePlugins component lives; else the kept component.
  static MediaLibrary* mediaLibrary();
  static Device* device();

  template <class T>
  T& AddComponentBasedOnPlatformOnlyIfRequired(const std::string& typeName);

 private:
  static NativePlugins* Living();
  inline static engine::Ref<MediaLibrary> mMediaLibrary;
  inline static engine::Ref<Device> mDevice;
};

template <class T>
T& NativePlugins::AddComponentBasedOnPlatformOnlyIfRequired(const std::string& typeName) {
  engine::SceneObject& object = sceneObject();
  if (T* existing = object.GetComponent<T>()) return *existing;
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    if (std::unique_ptr<T> android = engine::TypeRegistry::Get().Create<T>(typeName + "Android")) {
      T* made = android.get();
      object.AddComponentObject(std::move(android));
      return *made;
    }
  }
  return object.AddComponent<T>();
}

}  // namespace Client::NativePlugin
