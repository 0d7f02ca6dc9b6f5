/*
 * Makes the platform components known to the engine's type registry, so that they can be created
 * by type name and their answer methods called by text. It must run before such a name is looked
 * up. It also gives the window framework its test for a tablet.
 */
#include "platform/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/kits/ShareKit.h"
#include "platform/ClientMessageDisPatcher.h"
#include "platform/Device.h"
#include "platform/DeviceAndroid.h"
#include "platform/MediaLibrary.h"
#include "platform/MediaLibraryAndroid.h"
#include "platform/NativePlugins.h"
#include "platform/Platform.h"
#include "platform/PushServiceAgent.h"
#include "ui/DeviceKind.h"

namespace Client::Bridges {

void RegisterTypes() {
  using namespace NativePlugin;
  // The window framework opens local pages by the kind of device.
  DeviceKind::Install(&Platform::IsPad);
  engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  registry.Add<engine::ShareKit, engine::SceneBehaviour>(engine::ShareKit::kTypeName);
  // The text given to Method is the name a caller outside the client uses, so it must stay as that
  // caller sends it even if the C++ method is renamed.
  registry.Add<ClientMessageDisPatcher, engine::SceneBehaviour>(ClientMessageDisPatcher::kTypeName)
      .Method("ClientCallBack", &ClientMessageDisPatcher::ClientCallBack);
  registry.Add<NativePlugins, engine::SceneBehaviour>(NativePlugins::kTypeName);
  registry.Add<MediaLibrary, engine::SceneBehaviour>(MediaLibrary::kTypeName)
      .Method("PickImageFinished", &MediaLibrary::PickImageFinished)
      .Method("UpLoadImageFinished", &MediaLibrary::UpLoadImageFinished)
      .Method("SaveImageToGalleryFinished", &MediaLibrary::SaveImageToGalleryFinished);
  // NativePlugins forms this name by appending "Android" to the base component's name and asks for
  // it as a MediaLibrary, hence the base type given here. If the names drift apart, Android falls
  // back to the plain base class. DeviceAndroid below follows the same rule.
  registry.Add<MediaLibraryAndroid, MediaLibrary>(MediaLibraryAndroid::kTypeName);
  registry.Add<Device, engine::SceneBehaviour>(Device::kTypeName).Method("OnReciveSMS", &Device::OnReciveSMS);
  registry.Add<DeviceAndroid, Device>(DeviceAndroid::kTypeName);
  // The push kit is started with a scene object's name and calls back by method name; these four
  // texts are what it can reach.
  registry.Add<PushServiceAgent, engine::SceneBehaviour>(PushServiceAgent::kTypeName)
      .Method("onReceiveClientId", &PushServiceAgent::onReceiveClientId)
      .Method("onReceiveMessage", &PushServiceAgent::onReceiveMessage)
      .Method("onNotificationMessageArrived", &PushServiceAgent::onNotificationMessageArrived)
      .Method("onNotificationMessageClicked", &PushServiceAgent::onNotificationMessageClicked);
}

}  // namespace Client::Bridges
