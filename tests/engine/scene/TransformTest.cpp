/*
 * Checks the transform tree: how local values combine into world values, what a change of parent
 * keeps, and what the different searches see. A child holds its values relative to its parent, so
 * setting a world position has to be turned back into a local one. Searches that start at a
 * transform also see inactive children, while global ones leave them out unless asked.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {
// Compares with a tolerance, because rotations leave small rounding errors that an exact
// comparison would trip over.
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
  // Scale first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees
  // about z to (0, 2, 0) and moves to (10, 2, 0).
  ExpectNear(c.transform().position(), {10, 2, 0});
  c.transform().set_position({0, 0, 0});
  // The same way backwards: the origin minus (10, 0, 0) is (-10, 0, 0), turned back it is (0, 10,
  // 0), and halved it is (0, 5, 0).
  ExpectNear(c.transform().localPosition(), {0, 5, 0});
  ExpectNear(p.transform().InverseTransformPoint(c.transform().position()), c.transform().localPosition());
}

TEST(Transform, SetParentKeepsOrResetsWorldValues) {
  TestHost host;
  SceneObject& p = SceneObject::Create("p");
  p.transform().set_position({5, 5, 0});
  SceneObject& c = SceneObject::Create("c");
  c.transform().set_position({1, 1, 0});
  // `true` keeps the world position, so the local one becomes (1, 1, 0) - (5, 5, 0) = (-4, -4, 0).
  // `false` keeps the local values and lets the world position jump.
  c.transform().SetParent(&p.transform(), true);
  ExpectNear(c.transform().position(), {1, 1, 0});
  ExpectNear(c.transform().localPosition(), {-4, -4, 0});
  c.transform().SetParent(nullptr, false);
  ExpectNear(c.transform().position(), {-4, -4, 0});
  // No cycles.
  c.transform().SetParent(&p.transform(), false);
  // Refused, since p would end up below its own child; p stays a root and an error is logged.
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
  EXPECT_EQ(SceneObject::Find("root/a/b"), nullptr);  // global finds see active objects only
  EXPECT_EQ(SceneObject::FindWithTag("event"), nullptr);
  a.SetActive(true);
  EXPECT_EQ(SceneObject::Find("root/a/b"), &b);
  EXPECT_EQ(SceneObject::Find("b"), &b);
  EXPECT_EQ(SceneObject::FindWithTag("event"), &b);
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
  // The search upwards starts at the object itself, so b gets its own Transform and not that of
  // its parent.
  EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
  EXPECT_EQ(m.GetComponentInParent<Mark>(), &m);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Mark>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Mark>(true), &m);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Mark>().size(), 0u);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Mark>(true).size(), 1u);
}
