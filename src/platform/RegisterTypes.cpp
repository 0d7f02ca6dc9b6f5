#include "platform/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "platform/ClientMessageDisPatcher.h"
#include "platform/MediaLibrary.h"

namespace Client::Bridges {

void RegisterTypes() {
  engine::TypeRegistry::Get().Add<ClientMessageDisPatcher, engine::SceneBehaviour>(ClientMessageDisPatcher::kTypeName);
  engine::TypeRegistry::Get()
      .Add<MediaLibrary, engine::SceneBehaviour>(MediaLibrary::kTypeName)
      .Method("PickImageFinished", &MediaLibrary::PickImageFinished)
      .Method("UpLoadImageFinished", &MediaLibrary::UpLoadImageFinished);
}

}  // namespace Client::Bridges
