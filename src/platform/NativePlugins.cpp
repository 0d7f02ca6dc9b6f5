/*
 * Finds the device and media components on demand. A getter looks for the living holder while its
 * static reference is empty, has the holder find or add the component, and keeps the result.
 * Without a holder nothing is kept, so the next call looks again.
 */
#include "platform/NativePlugins.h"

#include "engine/scene/SceneObject.h"

namespace Client::NativePlugin {

NativePlugins* NativePlugins::Living() {
  return engine::SceneObject::FindObjectOfType<NativePlugins>(true);
}

MediaLibrary* NativePlugins::mediaLibrary() {
  if (!mMediaLibrary) {
    NativePlugins* holder = Living();
    if (!holder) return nullptr;
    mMediaLibrary = &holder->AddComponentBasedOnPlatformOnlyIfRequired<MediaLibrary>(MediaLibrary::kTypeName);
  }
  return mMediaLibrary.get();
}

Device* NativePlugins::device() {
  if (!mDevice) {
    NativePlugins* holder = Living();
    if (!holder) return nullptr;
    mDevice = &holder->AddComponentBasedOnPlatformOnlyIfRequired<Device>(Device::kTypeName);
  }
  return mDevice.get();
}

}  // namespace Client::NativePlugin
