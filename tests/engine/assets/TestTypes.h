/*
 * Gives asset tests two scene behaviours and an enum that text data can name, because
 * RegisterTestTypes enters them in the shared type registry. That call has to come before any
 * lookup by a "Test." name. Holder's hits, said and created are not registered as fields, so tests
 * read them directly in C++.
 */
#pragma once
// Component types of the asset tests.

#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/base/Event.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Engine.h"

namespace engine::test {

enum class Mode { Slow = 0, Fast = 1 };

struct Holder : SceneBehaviour {
  Ref<SceneObject> sibling;
  std::string label;
  Mode mode = Mode::Slow;
  Color tint = Color::white();
  std::vector<int> steps;
  Ref<DataAsset> data;
  Event<> onClick;
  int hits = 0;
  std::string said;
  int created = 0;
  void Hit() { ++hits; }
  void Say(const std::string& s) { said = s; }
  void OnCreate() override { ++created; }
};

struct Keep : SceneBehaviour {
  // Marks its own scene object as it is created, so no test has to make the call.
  void OnCreate() override { DontDestroyOnLoad(sceneObject()); }
};

inline void RegisterTestTypes() {
  auto& r = TypeRegistry::Get();
  r.Enum<Mode>("Test.Mode", {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
  r.Add<Holder, SceneBehaviour>("Test.Holder")
      .Field("sibling", &Holder::sibling)
      .Field("label", &Holder::label)
      .Field("mode", &Holder::mode)
      .Field("tint", &Holder::tint)
      .Field("steps", &Holder::steps)
      .Field("data", &Holder::data)
      .Event("onClick", &Holder::onClick)
      .Method("Hit", &Holder::Hit)
      .Method("Say", &Holder::Say);
  r.Add<Keep, SceneBehaviour>("Test.Keep");
}

}  // namespace engine::test
