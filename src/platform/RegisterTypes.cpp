#include "platform/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "platform/ClientMessageDisPatcher.h"

namespace Client::Bridges {

void RegisterTypes() {
  engine::TypeRegistry::Get().Add<ClientMessageDisPatcher, engine::SceneBehaviour>(ClientMessageDisPatcher::kTypeName);
}

}  // namespace Client::Bridges
