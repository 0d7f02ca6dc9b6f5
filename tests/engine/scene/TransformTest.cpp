/*
 * Checks that local and world values of transforms agree while a tree is moved, turned, scaled,
 * re-parented or rebuilt, and that searches through the tree respect the active state. Small trees
 * are compared with numbers worked out by hand. Larger chains are compared with UpTheTree, which
 * recomputes a world point from the local values alone and so serves as a second opinion on the
 * engine's own results. World values are read before a change as well as after it, so that a
 * result left over from before the change shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {
// The tolerance is per axis and leaves room for float rounding, as a quarter turn built from Euler
// angles seldom gives exact zeros.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
  TestHost host;
  SceneObject& p = SceneObject::Create("p");
  p.transform().set_localPosition({10, 0, 0});
  p.transform().set_localRotation(Quat::Euler(0, 0, 90));
  p.transform().set_localScale({2, 2, 2});
  SceneObject& c = SceneObject::Create("c", &p.transform());
  c.transform().set_localPosition({1, 0, 0});
  // Scale comes first, then rotation, then the move: (1,0,0) doubles to (2,0,0), turns by 90
  // degrees to (0,2,0) and shifts to (10,2,0).
  ExpectNear(c.transform().position(), {10, 2, 0});
  c.transform().set_position({0, 0, 0});
  // The same steps undone in reverse: the origin less (10,0,0) is (-10,0,0), turned back by 90
  // degrees it is (0,10,0), and halved (0,5,0).
  ExpectNear(c.transform().localPosition(), {0, 5, 0});
  ExpectNear(p.transform().InverseTransformPoint(c.transform().position()), c.transform().localPosition());
}

TEST(Transform, SetParentKeepsOrResetsWorldValues) {
  TestHost host;
  SceneObject& p = SceneObject::Create("p");
  p.transform().set_position({5, 5, 0});
  SceneObject& c = SceneObject::Create("c");
  c.transform().set_position({1, 1, 0});
  c.transform().SetParent(&p.transform(), true);
  ExpectNear(c.transform().position(), {1, 1, 0});
  ExpectNear(c.transform().localPosition(), {-4, -4, 0});
  // With false the local values stay and the world values give way: local (-4,-4,0) is now read
  // with no parent above it.
  c.transform().SetParent(nullptr, false);
  ExpectNear(c.transform().position(), {-4, -4, 0});
  // No cycles.
  c.transform().SetParent(&p.transform(), false);
  // p is the parent of c by now, so this would close a loop. The call is refused with a logged
  // error and p stays a root.
  p.transform().SetParent(&c.transform());
  EXPECT_EQ(p.transform().parent(), nullptr);
  EXPECT_TRUE(host.log().Contains(LogType::Error, "descendant"));
}

TEST(Transform, FindSiblingsAndGlobalFinds) {
  TestHost host;
  SceneObject& root = SceneObject::Create("root");
  SceneObject& a = SceneObject::Create("a", &root.transform());
  SceneObject& b = SceneObject::Create("b", &a.transform());
  SceneObject::Create("c", &root.transform());
  b.set_tag("event");
  a.SetActive(false);
  EXPECT_EQ(root.transform().Find("a/b"), &b.transform());  // inactive children are found
  EXPECT_EQ(root.transform().Find("a/x"), nullptr);
  // b itself was not switched off; the inactive a above it is enough to hide it from global finds.
  EXPECT_EQ(SceneObject::Find("root/a/b"), nullptr);  // global finds see active objects only
  EXPECT_EQ(SceneObject::FindWithTag("event"), nullptr);
  a.SetActive(true);
  EXPECT_EQ(SceneObject::Find("root/a/b"), &b);
  // A bare name matches at any depth, not just among the roots.
  EXPECT_EQ(SceneObject::Find("b"), &b);
  EXPECT_EQ(SceneObject::FindWithTag("event"), &b);
  // The children of root go from a, c to c, a, which puts a at index 1.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(root.transform().GetChild(1), &a.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST(Transform, ComponentsInChildrenAndParents) {
  struct Mark : SceneBehaviour {};
  TestHost host;
  SceneObject& root = SceneObject::Create("root");
  SceneObject& a = SceneObject::Create("a", &root.transform());
  SceneObject& b = SceneObject::Create("b", &a.transform());
  auto& m = b.AddComponent<Mark>();
  EXPECT_EQ(root.GetComponentInChildren<Mark>(), &m);
  // The search upwards starts at the object itself, so b's own transform is found before that of
  // a.
  EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
  EXPECT_EQ(m.GetComponentInParent<Mark>(), &m);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Mark>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Mark>(true), &m);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Mark>().size(), 0u);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Mark>(true).size(), 1u);
}

namespace {
// The world point of `local` under `t`, worked out level by level up to the root.
Vec3 UpTheTree(const Transform& t, Vec3 local) {
  Vec3 p = local;
  // The point starts in the space of t, so t's own scale, rotation and position apply first and
  // the root's last. An empty point gives the position of t itself.
  for (const Transform* at = &t; at; at = at->parent())
    p = at->localPosition() + at->localRotation() * Vec3::Scale(at->localScale(), p);
  return p;
}

// The point (3,-2,1) differs on each axis, so a wrong rotation or scale shows, which the position
// alone could hide.
void ExpectWorldFollowsLocals(const Transform& t) {
  ExpectNear(t.position(), UpTheTree(t, {}));
  ExpectNear(t.TransformPoint({3, -2, 1}), UpTheTree(t, {3, -2, 1}));
  ExpectNear(t.InverseTransformPoint(UpTheTree(t, {3, -2, 1})), {3, -2, 1});
}
}  // namespace

// Each change is made after every world value of a chain was asked: the
// deepest one follows whichever level changed, its parent included.
TEST(Transform, WorldValuesFollowEveryChangeAboveThem) {
  struct Case {
    const char* what;
    std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
  };
  const std::vector<Case> cases = {
      {"root moves", [](Transform& r, Transform&, Transform&, Transform&) { r.set_localPosition({7, 1, 0}); }},
      {"middle turns", [](Transform&, Transform& m, Transform&, Transform&) { m.set_localEulerAngles({0, 0, 30}); }},
      {"middle scales", [](Transform&, Transform& m, Transform&, Transform&) { m.set_localScale({2, 0.5f, 1}); }},
      {"middle to another parent", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
      {"middle to another parent, world kept", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
      {"the other parent moves after the move",
       [](Transform&, Transform& m, Transform& l, Transform& o) {
         m.SetParent(&o, false);
         (void)l.position();
         // The leaf was read under its new parent just before, so it has to notice a move of a
         // parent it did not have at the start.
         o.set_localPosition({-5, 9, 2});
       }},
      {"middle becomes a root", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
      {"leaf set in world values",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.set_position({1, 2, 3});
         l.set_rotation(Quat::Euler(0, 0, 45));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost host;
    Transform& root = SceneObject::Create("root").transform();
    root.set_localPosition({10, 0, 0});
    root.set_localEulerAngles({0, 0, 90});
    Transform& mid = SceneObject::Create("mid", &root).transform();
    mid.set_localPosition({0, 4, 0});
    Transform& leaf = SceneObject::Create("leaf", &mid).transform();
    // The leaf starts at world (5,1,0): (1,1,0) plus the middle's (0,4,0) is (1,5,0), which the
    // root turns to (-5,1,0) and shifts by 10.
    leaf.set_localPosition({1, 1, 0});
    Transform& other = SceneObject::Create("other").transform();
    other.set_localScale({3, 3, 3});
    // This pass must stay ahead of the change: it makes the engine work out the old world values
    // first.
    for (Transform* t : {&root, &mid, &leaf, &other}) ExpectWorldFollowsLocals(*t);
    c.change(root, mid, leaf, other);
    for (Transform* t : {&root, &mid, &leaf, &other}) ExpectWorldFollowsLocals(*t);
  }
  // Set in world values, the leaf is where it was put.
  TestHost host;
  Transform& root = SceneObject::Create("root").transform();
  root.set_localScale({2, 2, 2});
  Transform& leaf = SceneObject::Create("leaf", &root).transform();
  // A position that ignored the parent's scale of 2 would read back as (2,4,6).
  leaf.set_position({1, 2, 3});
  ExpectNear(leaf.position(), {1, 2, 3});
}

// A tree built apart from the scene and then put into it, and a transform
// replaced by another kind under children that were already placed.
TEST(Transform, WorldValuesOfTreesBuiltApartAndOfReplacedTransforms) {
  TestHost host;
  // The test owns this tree until the pointer is moved into Attach below. The child reference
  // stays good across that move, since the same objects are handed over.
  std::unique_ptr<SceneObject> top = SceneObject::CreateDetached("top");
  top->transform().set_localPosition({5, 0, 0});
  SceneObject& child = SceneObject::Attach(SceneObject::CreateDetached("child"), &top->transform());
  child.transform().set_localPosition({0, 2, 0});
  ExpectNear(child.transform().position(), {5, 2, 0});
  top->transform().set_localPosition({6, 0, 0});
  ExpectNear(child.transform().position(), {6, 2, 0});
  Transform& holder = SceneObject::Create("holder").transform();
  holder.set_localPosition({0, 0, 1});
  SceneObject::Attach(std::move(top), &holder);
  // The holder adds its (0,0,1) to a child two levels down, whose position was already read while
  // the tree stood apart.
  ExpectNear(child.transform().position(), {6, 2, 1});

  struct Wider : Transform {};
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& below = SceneObject::Create("below", &parent.transform());
  below.transform().set_localPosition({1, 0, 0});
  ExpectNear(below.transform().position(), {1, 0, 0});
  // Adding a component derived from Transform replaces the one the object had. The child must end
  // up under the new one.
  parent.AddComponent<Wider>();
  ExpectNear(below.transform().position(), {1, 0, 0});
  // The transform is asked for anew, as a reference taken before the replacement would name the
  // old one.
  parent.transform().set_localPosition({0, 3, 0});
  ExpectNear(below.transform().position(), {1, 3, 0});
}
