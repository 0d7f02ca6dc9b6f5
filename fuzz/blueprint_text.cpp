// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Blueprint and scene texts read two ways: from the scanned text (as their files
// are loaded) and from the parsed document. Whatever the scan reads must be the
// parsed document value for value, and both reads must agree: a blueprint (a
// scene) or none, the same trees (names, states, components, transforms) and the
// same messages. Whatever an input made or loaded is gone before the next one.

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/FuzzHost.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/BlueprintText.h"
#include "engine/assets/Resources.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace {

void Put(std::string& out, float f) { out += std::to_string(std::bit_cast<uint32_t>(f)) + ","; }
void Put(std::string& out, engine::Vec2 v) { Put(out, v.x), Put(out, v.y); }
void Put(std::string& out, engine::Vec3 v) { Put(out, v.x), Put(out, v.y), Put(out, v.z); }

void Describe(const engine::SceneObject& o, std::string& out) {
  out += "[" + o.name() + "|" + (o.activeSelf() ? "on" : "off") + "|" + std::to_string(o.layer()) + "|" + o.tag() + "|";
  for (auto& c : o.components()) {
    const engine::Component& component = *c;
    out += typeid(component).name();
    if (auto* b = dynamic_cast<const engine::SceneBehaviour*>(c.get())) out += b->enabled() ? "+" : "-";
    out += ";";
  }
  const engine::Transform& t = o.transform();
  Put(out, t.localPosition());
  Put(out, engine::Vec3(t.localRotation().x, t.localRotation().y, t.localRotation().z));
  Put(out, t.localRotation().w);
  Put(out, t.localScale());
  if (auto* r = dynamic_cast<const engine::RectTransform*>(&t)) {
    Put(out, r->anchorMin()), Put(out, r->anchorMax()), Put(out, r->pivot());
    Put(out, r->anchoredPosition()), Put(out, r->sizeDelta());
  }
  for (int i = 0; i < t.childCount(); ++i) Describe(t.GetChild(i)->sceneObject(), out);
  out += "]";
}

// The roots a scene build attached, described, then destroyed; and what it logged.
std::string BuildAndDescribe(const std::function<bool()>& build) {
  std::unordered_set<engine::SceneObject*> before;
  for (auto& r : engine::Engine::Get().roots()) before.insert(r.get());
  std::string log;
  const int listener = engine::Log::AddListener([&log](const engine::LogEntry& e) { log += e.message + "\n"; });
  std::string out = build() ? "" : "none";
  engine::Log::RemoveListener(listener);
  std::vector<engine::SceneObject*> made;
  for (auto& r : engine::Engine::Get().roots())
    if (r && !before.count(r.get())) made.push_back(r.get());
  for (engine::SceneObject* o : made) Describe(*o, out);
  for (engine::SceneObject* o : made) engine::DestroyImmediate(o);
  return out + "\n" + log;
}

// The tree a read made (or "none") and what it logged.
std::string ReadAndDescribe(const std::function<std::unique_ptr<engine::Blueprint>()>& read) {
  std::string log;
  const int listener = engine::Log::AddListener([&log](const engine::LogEntry& e) { log += e.message + "\n"; });
  auto blueprint = read();
  engine::Log::RemoveListener(listener);
  std::string out = blueprint && blueprint->root() ? "" : "none";
  if (blueprint && blueprint->root()) Describe(*blueprint->root(), out);
  return out + "\n" + log;
}

[[noreturn]] void Differ(const char* what, const std::string& scanned, const std::string& parsed) {
  std::fprintf(stderr, "%s differ:\nscanned: %s\nparsed: %s\n", what, scanned.c_str(), parsed.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  engine::ScannedJson scanned;
  if (!scanned.Read(text)) return 0;  // left to the general parser, as the loader does
  auto parsed = engine::ParseJson(text);
  if (!parsed) Differ("acceptance", "read", "refused");
  const engine::Json value = scanned.Value(scanned.root());
  if (value != *parsed || value.dump() != parsed->dump()) Differ("values", value.dump(), parsed->dump());
  // A first read loads (and reports) what the text uses; both reads after it meet the same loaded assets.
  ReadAndDescribe([&] { return engine::ReadBlueprint(*parsed, "fuzz.json"); });
  const std::string a = ReadAndDescribe([&] { return engine::ReadBlueprint(scanned, "fuzz.json"); });
  const std::string b = ReadAndDescribe([&] { return engine::ReadBlueprint(*parsed, "fuzz.json"); });
  if (a != b) Differ("blueprints", a, b);
  BuildAndDescribe([&] { return engine::BuildScene(*parsed, "fuzz.json"); });
  const std::string c = BuildAndDescribe([&] { return engine::BuildScene(scanned, "fuzz.json"); });
  const std::string d = BuildAndDescribe([&] { return engine::BuildScene(*parsed, "fuzz.json"); });
  if (c != d) Differ("scenes", c, d);
  // What the input loaded goes with it: the next input meets the same empty cache, and
  // nothing loaded outlives, at exit, the engine lists its objects are on.
  engine::Resources::Clear();
  return 0;
}
