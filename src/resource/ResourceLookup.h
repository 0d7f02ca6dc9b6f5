#pragma once
// The one lookup of resources by path that every typed wrapper goes through.
// The bundle store installs its lookup when it is made; before that no bundle
// has been loaded and the store would answer from the engine's loose resources
// alone, which is what the default does. Keeping the seam here lets code that
// only loads templates (the singleton components) stay free of the store.

#include <string>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace Client::detail {

using ResourceLookupFn = engine::Asset* (*)(const std::string& path, std::type_index kind);

inline ResourceLookupFn& ResourceLookupSlot() {
  static ResourceLookupFn fn = nullptr;
  return fn;
}

inline engine::Asset* LookupResource(const std::string& path, std::type_index kind) {
  if (auto fn = ResourceLookupSlot()) return fn(path, kind);
  return engine::Resources::Load(path, kind);
}

}  // namespace Client::detail
