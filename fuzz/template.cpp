// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Templates and scenes: a blueprint document read, copied into the scene and run
// for a frame; the same text as a scene file built and run for a frame. Whatever
// an input made is destroyed before the next one.

#include <algorithm>
#include <unordered_set>

#include "support/FuzzHost.h"
#include "engine/assets/Blueprint.h"
#include "engine/base/Json.h"

namespace {

void DestroyNewRoots(const std::unordered_set<engine::SceneObject*>& before) {
  auto& roots = engine::Engine::Get().roots();
  std::vector<engine::SceneObject*> made;
  for (auto& r : roots)
    if (r && !before.count(r.get())) made.push_back(r.get());
  for (engine::SceneObject* o : made) engine::DestroyImmediate(o);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& host = fuzz::Host();
  auto doc = engine::ParseJson(fuzz::Text(data, size));
  if (!doc) return 0;
  std::unordered_set<engine::SceneObject*> before;
  for (auto& r : engine::Engine::Get().roots()) before.insert(r.get());
  if (auto blueprint = engine::ReadBlueprint(*doc, "fuzz.json")) {
    engine::Instantiate(blueprint.get());
    host.Step();
    DestroyNewRoots(before);
  }
  if (engine::BuildScene(*doc, "fuzz.json")) {
    host.Step();
    DestroyNewRoots(before);
  }
  host.Step();
  return 0;
}
