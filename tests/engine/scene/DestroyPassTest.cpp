// The end-of-frame destroy pass: many objects of one parent leave it together.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {

// Counts the hook calls through `told`. The hook dereferences the pointer unchecked, so it has to
// be set before the first child arrives.
struct ChildWatcher : Component {
  int* told = nullptr;
  void OnChildrenChanged() override { ++*told; }
};

struct OnDestroyedCall : SceneBehaviour {
  std::function<void()> call;
  void OnDestroyed() override {
    if (call) call();
  }
};

std::vector<std::string> ChildNames(const SceneObject& o) {
  std::vector<std::string> names;
  for (const auto& c : o.children()) names.push_back(c->name());
  return names;
}

TEST(DestroyPass, SiblingsLeaveTogetherAndTheOthersKeepTheirOrder) {
  TestHost host;
  SceneObject& parent = SceneObject::Create("parent");
  int told = 0;
  parent.AddComponent<ChildWatcher>().told = &told;
  for (int i = 0; i < 8; ++i) SceneObject::Create("c" + std::to_string(i), &parent.transform());
  // Adding the eight children may have raised the count already; from here on it covers the
  // destroy pass alone.
  told = 0;
  // Destroy only queues, so the child list does not shift during the loop and the indices keep
  // naming c0, c2, c3 and c7.
  for (int i : {0, 2, 3, 7}) Destroy(*parent.children()[static_cast<size_t>(i)]);
  host.Step(1);
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c1", "c4", "c5", "c6"}));
  EXPECT_EQ(told, 1);
  for (const auto& c : parent.children()) EXPECT_EQ(c->transform().parent(), &parent.transform());
}

TEST(DestroyPass, AHookThatDestroysTheParentAtOnceEndsThePassCleanly) {
  TestHost host;
  Ref<SceneObject> parent(&SceneObject::Create("parent"));
  SceneObject& first = SceneObject::Create("first", &parent->transform());
  SceneObject& second = SceneObject::Create("second", &parent->transform());
  // Both children are queued when this hook runs inside the pass, so the parent and its child list
  // vanish while the pass is still working on them.
  second.AddComponent<OnDestroyedCall>().call = [&] { DestroyImmediate(*parent); };
  Destroy(first);
  Destroy(second);
  host.Step(1);
  EXPECT_FALSE(parent);
}

}  // namespace
