/*
 * Loads templates and scenes from the test data folder, instantiates them and checks that the
 * copies are independent, complete and correctly wired. Most tests go from Resources::Load or
 * Instantiate to a Holder component found by path, whose fields record what was read from the file
 * and which calls reached it. One test parses its template from inline JSON instead. Broken
 * templates are judged by the log together with whatever could still be built. Messages by name
 * are queued, so the host has to step before their effect is visible.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/device/HostMessage.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RectTransform.h"
#include "BuildPaths.h"

namespace engine {
namespace {

using test::Holder;

class BlueprintTest : public ::testing::Test {
 protected:
  // The host is built first, with its data folder, and the component types are registered in the
  // body. This has to come before any template is loaded, as an unregistered type is logged as
  // unknown and left out.
  BlueprintTest() : host_(Options()) { test::RegisterTestTypes(); }
  static TestHostOptions Options() {
    TestHostOptions o;
    // The macro is a string literal, joined to "/data" by the compiler, so the folder does not
    // depend on the directory the test is run from.
    o.dataDir = MIRVEX_TEST_DIR "/data";
    return o;
  }
  // An empty path means the root itself. The result is null both when the path leads nowhere and
  // when the object there has no Holder, so callers check it before use if either can happen.
  static Holder* HolderAt(SceneObject& root, const std::string& path) {
    if (path.empty()) return root.GetComponent<Holder>();
    Transform* t = root.transform().Find(path);
    return t ? t->sceneObject().GetComponent<Holder>() : nullptr;
  }
  TestHost host_;
};

TEST_F(BlueprintTest, CopiesPointIntoThemselvesAndKeepOnlyBoundListeners) {
  const Blueprint* bp = Resources::Load<Blueprint>("Test/Pair");
  ASSERT_NE(nullptr, bp);
  EXPECT_EQ(bp, Resources::Load<Blueprint>("Test/Pair")) << "cached by path";

  SceneObject* first = Instantiate(bp);
  // Two copies are needed to show that references are redirected per copy: with only one, an `A`
  // pointing at a shared `B` would go unnoticed.
  SceneObject* second = Instantiate(bp);
  ASSERT_TRUE(first && second);
  EXPECT_EQ("Pair(Clone)", first->name());
  for (SceneObject* copy : {first, second}) {
    Holder* a = HolderAt(*copy, "A");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(copy->transform().Find("B")->sceneObject().GetInstanceID(), a->sibling->GetInstanceID());
    EXPECT_EQ(test::Mode::Fast, a->mode);
    EXPECT_EQ(1, a->created) << "fields are in place before the copy wakes";
  }
  Holder* b = HolderAt(*first, "B");
  EXPECT_FALSE(b->sceneObject().activeSelf());
  EXPECT_EQ(Vec3(1, 2, 3), b->transform().localPosition());
  EXPECT_EQ(Vec3(2, 2, 2), b->transform().localScale());
  EXPECT_EQ((std::vector<int>{1, 2, 3}), b->steps);
  EXPECT_NEAR(0.5f, b->tint.a, 0.01f);

  // A code-added listener stays behind when the live object is copied.
  Holder* root = HolderAt(*first, "");
  int codeCalls = 0;
  root->onClick.AddListener([&] { ++codeCalls; });
  SceneObject* third = Instantiate(first);
  ASSERT_NE(nullptr, third);
  EXPECT_EQ("Pair(Clone)(Clone)", third->name());
  Holder* thirdRoot = HolderAt(*third, "");
  // Listeners come in two kinds: the two bound in the template are copied, and the one added from
  // code is not, so that count is 0.
  EXPECT_EQ(2, thirdRoot->onClick.GetPersistentEventCount());
  EXPECT_EQ(0u, thirdRoot->onClick.listenerCount());
  thirdRoot->onClick.Invoke();
  EXPECT_EQ(1, HolderAt(*third, "A")->hits);
  EXPECT_EQ("bound", HolderAt(*third, "A")->said);
  // The copied listeners act on the copy's own `A`. Had they kept their old target, this count
  // would be 1 after invoking the third object's event.
  EXPECT_EQ(0, HolderAt(*first, "A")->hits);
  EXPECT_EQ(0, codeCalls);
  root->onClick.Invoke();
  EXPECT_EQ(1, HolderAt(*first, "A")->hits);
  EXPECT_EQ(1, codeCalls);
  // This drops only listeners added from code; the two bound in the template remain.
  root->onClick.RemoveAllListeners();
  EXPECT_EQ(2, root->onClick.GetPersistentEventCount());
}

TEST_F(BlueprintTest, PlacementAndNestedTemplatesWithOverrides) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().set_position({10, 0, 0});
  SceneObject* placed = Instantiate(Resources::Load<Blueprint>("Test/Pair"), Vec3(1, 1, 0), Quat::identity(),
                                    &parent.transform());
  ASSERT_NE(nullptr, placed);
  // The position passed in is in world space. Under a parent at x = 10 the local x is therefore
  // -9, not 1.
  EXPECT_EQ(Vec3(1, 1, 0), placed->transform().position());
  EXPECT_EQ(&parent.transform(), placed->transform().parent());

  SceneObject* outer = Instantiate("Test/Outer");
  ASSERT_NE(nullptr, outer);
  Holder* innerB = HolderAt(*outer, "Inner/B");
  ASSERT_NE(nullptr, innerB);
  EXPECT_EQ("overridden", innerB->label);
  // The reference from `A` to `B` must lead into this nested copy, not to the template it was
  // built from.
  EXPECT_EQ(&outer->transform().Find("Inner/B")->sceneObject(), HolderAt(*outer, "Inner/A")->sibling.get());
  // A new copy of the inner template still has its own label, so the override was applied to the
  // nested copy only.
  EXPECT_EQ("b", HolderAt(*Instantiate("Test/Pair"), "B")->label) << "the used template is untouched";
}

TEST_F(BlueprintTest, BadTemplatesAreLoggedWithTheFileAndBuiltAsFarAsPossible) {
  // Loading still returns a template: each fault is logged and the part concerned is skipped or
  // keeps its default, while the rest of the tree is built.
  const Blueprint* bp = Resources::Load<Blueprint>("Test/Broken");
  ASSERT_NE(nullptr, bp);
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "Broken.json"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "unknown component type \"Test.NoSuchComponent\""));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "missing path \"Missing/Path\""));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "NotJson.asset.json"));
  Holder* h = bp->root()->GetComponent<Holder>();
  ASSERT_NE(nullptr, h);
  EXPECT_EQ("still built", h->label);
  EXPECT_EQ(test::Mode::Slow, h->mode) << "a mistyped value keeps the default";
  EXPECT_FALSE(h->data) << "a data asset that is not JSON is no asset";
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "\"target\" and \"type\" are texts"));
  EXPECT_EQ(1, h->onClick.GetPersistentEventCount()) << "the good listener is kept";
  EXPECT_NE(nullptr, bp->root()->transform().Find("Kid"));

  EXPECT_EQ(nullptr, Instantiate("Test/Nowhere"));
  // Asset paths may not climb out of the resource folder, so this gives null just like the unknown
  // name above.
  EXPECT_EQ(nullptr, Resources::Load<Blueprint>("../outside"));
  // The log is cleared so that the match below can only come from this load. A template that
  // contains itself would otherwise be expanded without end.
  host_.log().Clear();
  Resources::Load<Blueprint>("Test/Loop");
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "uses itself"));
}

// "transform" and "rect" are read into the object's transform after its components are
// made; a transform type in the component list replaces (and frees) that transform.
TEST_F(BlueprintTest, ATransformInTheComponentListTakesTheTransformValues) {
  Json doc = Json::parse(R"({"blueprint": 1, "root": {"name": "R", "transform": {"pos": [1, 2, 3]},
    "components": [{"type": "Transform", "id": "t"}, {"type": "Test.Holder",
                    "onClick": [{"target": "", "type": "t", "method": "Hit"}]}],
    "children": [{"name": "Ui", "rect": {"pivot": [0, 1]}, "components": [{"type": "RectTransform"}]}]}})");
  auto bp = ReadBlueprint(doc, "inline");
  ASSERT_NE(nullptr, bp);
  SceneObject& root = *bp->root();
  EXPECT_EQ(Vec3(1, 2, 3), root.transform().localPosition());
  // "Hit" is a Holder method, so this error proves that the id "t" was resolved to the Transform
  // made from the component list, and that the lookup then failed there.
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "has no method \"Hit\"")) << "the id names the new transform";
  Transform* ui = root.transform().Find("Ui");
  ASSERT_NE(nullptr, ui);
  // The cast succeeds only if the listed RectTransform took the place of the child's plain
  // transform; the pivot then shows that "rect" was applied to the new one.
  auto* rect = dynamic_cast<RectTransform*>(ui);
  ASSERT_NE(nullptr, rect);
  EXPECT_EQ(Vec2(0, 1), rect->pivot());
}

TEST_F(BlueprintTest, SceneFileSurvivorStaysWhenTheNextSceneReplacesTheRest) {
  ASSERT_TRUE(host_.LoadScene("First"));
  ASSERT_NE(nullptr, host_.Find("Keeper"));
  Holder* temp = host_.Find("Temp")->GetComponent<Holder>();
  EXPECT_EQ(host_.Find("Keeper"), temp->sibling.get()) << "scene references start with a root name";
  // The reference is taken before the scene change and tested after it, so it shows that the same
  // object survived and not that a new one with the same name was made.
  Ref<SceneObject> keeper(host_.Find("Keeper"));

  ASSERT_TRUE(host_.LoadScene("Second"));
  host_.Step();
  EXPECT_TRUE(keeper);
  EXPECT_EQ(nullptr, host_.Find("Temp"));
  ASSERT_NE(nullptr, host_.Find("Other"));
  EXPECT_EQ("Second", host_.engine().scenes().activeSceneName());
}

TEST_F(BlueprintTest, MessagesByNameReachNamedMethodsOnTheMainThread) {
  SceneObject* o = Instantiate("Test/Pair");
  // Messages find their receiver by object name, so the copy is renamed to the name used below.
  o->set_name("NativePlugins");
  SendMessage("NativePlugins", "Say", "hello");
  EXPECT_EQ("", o->GetComponent<Holder>()->said) << "delivered at the next frame";
  host_.Step();
  EXPECT_EQ("hello", o->GetComponent<Holder>()->said);
  // Neither an unknown object nor an unknown method is reported to the sender. The warnings appear
  // only when the queue is delivered in the next step.
  SendMessage("Nobody", "Say", "x");
  SendMessage("NativePlugins", "NoSuchMethod", "x");
  host_.Step();
  EXPECT_TRUE(host_.log().Contains(LogType::Warning, "no active object \"Nobody\""));
  EXPECT_TRUE(host_.log().Contains(LogType::Warning, "has no method NoSuchMethod"));
}

}  // namespace
}  // namespace engine
