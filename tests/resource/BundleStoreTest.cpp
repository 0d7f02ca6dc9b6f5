// The bundle store and the resource loader over the fixture packages in
// tests/resource/data: lookups, static and dynamic loads, the section filter,
// scene unloads and hosts that are missing or go away.

#include <algorithm>

#include <gtest/gtest.h>

#include "resource/RAssetWrappers.h"
#include "resource/RAudio.h"
#include "resource/RBlueprint.h"
#include "resource/RTexture.h"
#include "resource/ResourceLoader.h"
#include "ResourceTestSupport.h"

namespace {

using Client::RBundle;
using Client::ResourceLoader;

// Loads bundles through the resource loader and checks which objects the bundle store then finds,
// keeps or frees. Loads advance only while the host steps frames, so a test starts one with the
// Count callback and steps until the completions it expects have arrived. Static and dynamic loads
// fill separate stores, and scene unloads empty only the dynamic one. SetUp refreshes the
// singletons before Init and fetches the loader last.
struct BundleStoreTest : ::testing::Test {
  engine::TestHost host{restest::FixtureData()};
  RBundle& bundle = RBundle::Singleton();
  ResourceLoader* loader = nullptr;
  int completions = 0;

  void SetUp() override {
    restest::FreshSingletons();
    bundle.Init();
    loader = ResourceLoader::Singleton();
    ASSERT_NE(loader, nullptr);
  }
  void TearDown() override { restest::FreshSingletons(); }

  // A counter instead of a flag also reveals a load that completes twice.
  ResourceLoader::Action Count() {
    return [this] { ++completions; };
  }
  // expected is the total since the counter was last zero, not the number of further completions:
  // a second load waits for 2. The frame limit turns a load that never completes into a failed
  // test instead of a hang.
  bool StepUntilDone(int expected = 1, int maxFrames = 200) {
    for (int i = 0; i < maxFrames && completions < expected; ++i) host.Step();
    return completions >= expected;
  }
  // Gives the names in the store's own order. The expected lists are sorted as text, so
  // "bdynamic_level12" stands before "bdynamic_level2".
  static std::vector<std::string> Names(const RBundle::Store& s) {
    std::vector<std::string> out;
    for (auto& [k, v] : s) out.push_back(k);
    return out;
  }
};

TEST_F(BundleStoreTest, StaticLoadMakesSpritesFindableAndSetsTheStartFlag) {
  ASSERT_EQ(bundle.sharedBundle().size(), 1u);  // "shared_ui" opened at start
  EXPECT_EQ(Client::RTexture::LoadSprite("Kelmarks/Textures/ui_grade_A"), nullptr);
  EXPECT_TRUE(host.log().Contains(engine::LogType::Warning,
                                  "load texture error! can not find Kelmarks/Textures/ui_grade_A"));

  loader->LoadStaticBundles({BundleType::bstatic}, Count());
  // The callback never runs inside the call itself, so the caller can finish its own setup first.
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(loader->StartResourceLoadEnd());
  ASSERT_TRUE(StepUntilDone());
  EXPECT_TRUE(loader->StartResourceLoadEnd());
  EXPECT_EQ(Names(bundle.StaticLoadedObject()), (std::vector<std::string>{"bstatic_a", "bstatic_twins"}));

  engine::Sprite* sprite = Client::RTexture::LoadSprite("Kelmarks/Textures/ui_grade_A");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.width, 8);
  // The form with a folder and a name words its warning differently from the one with a full path.
  EXPECT_EQ(Client::RTexture::LoadSprite("Level", "none"), nullptr);
  EXPECT_TRUE(host.log().Contains(engine::LogType::Warning, "load texture error! can not find none in Level"));
  EXPECT_NE(Client::RAudio::Load("Sound/Effect/cmd_finishe"), nullptr);
  EXPECT_NE(Client::RTexture::LoadTexture2DFullName("Kelmarks/Textures", "ui_tex_only"), nullptr);
  // The shared bundle is never searched.
  EXPECT_EQ(Client::RTexture::LoadSprite("Kelmarks/Textures/Common/frame"), nullptr);
  // The missing bundle file was skipped with a debug line; the load still completed.
  EXPECT_FALSE(host.log().Contains(engine::LogType::Error, "bstatic_missing")) << host.log().Dump();
}

TEST_F(BundleStoreTest, KindsAreCheckedAfterTheStoreAnswers) {
  // No static or dynamic bundle is loaded yet, so the request falls through to the loose
  // resources.
  EXPECT_NE(Client::RBlueprint::Load("Kelmarks/Textures/pic_first"), nullptr);  // loose template before the load
  loader->LoadStaticLevelBundles({BundleType::bstatic}, Count());
  ASSERT_TRUE(StepUntilDone());
  EXPECT_FALSE(loader->StartResourceLoadEnd());  // a level load leaves the flag alone
  // The first object named "pic_first" in its bundle is a picture: no template,
  // and the loose resources are not asked.
  EXPECT_EQ(Client::RBlueprint::Load("Kelmarks/Textures/pic_first"), nullptr);
  // A template and a picture share a name: the template comes first.
  EXPECT_EQ(Client::RTexture::LoadTexture2DFullName("Kelmarks/Textures", "twin"), nullptr);
  EXPECT_NE(Client::RTexture::LoadSprite("Kelmarks/Textures/twin"), nullptr);
  // A plain picture is no answer to a sprite request, although the same name can be loaded as a
  // texture.
  EXPECT_EQ(Client::RTexture::LoadSprite("Kelmarks/Textures/ui_tex_only"), nullptr);
  // A name that exists but holds another kind gives null, not a wrongly typed object.
  EXPECT_EQ(Client::RAudio::Load("Kelmarks/Textures/ui_grade_A"), nullptr);
  // Paths the map does not know go to the loose resources alone.
  EXPECT_NE(Client::RTexture::LoadTexture2DFullName("Loose", "only_loose"), nullptr);
  EXPECT_EQ(Client::RTextAssets::Load("Nothing/here"), nullptr);
}

TEST_F(BundleStoreTest, DynamicObjectsGoWithTheSceneAndStaticCopiesStay) {
  loader->LoadStaticBundles({BundleType::bstatic}, Count());
  // bstatic is loaded a second time on purpose, so the same names exist as separate objects in
  // both stores.
  loader->LoadDynamicBundles({BundleType::bdynamic, BundleType::bstatic}, Count());
  ASSERT_TRUE(StepUntilDone(2));
  EXPECT_EQ(Names(bundle.DynamicLoadedObject()),
            (std::vector<std::string>{"bdynamic_level1", "bdynamic_level12", "bdynamic_level2", "bstatic_a",
                                      "bstatic_twins"}));
  // The references are taken before the unload so that they can show afterwards whether the
  // objects are really gone.
  engine::Ref<engine::Asset> tip(bundle.LoadResource("Kelmarks/Textures/tip1", typeid(engine::Blueprint)));
  ASSERT_TRUE(tip);
  engine::Asset* staticGrade = bundle.StaticLoadedObject().at("bstatic_a").front().get();
  // With both copies loaded, the static one answers. That way a result stays valid when the scene
  // goes.
  EXPECT_EQ(bundle.LoadResource("Kelmarks/Textures/ui_grade_A", typeid(engine::Blueprint)), staticGrade);
  engine::Ref<engine::Asset> dynamicGrade(bundle.DynamicLoadedObject().at("bstatic_a").front().get());
  ASSERT_TRUE(dynamicGrade);
  EXPECT_NE(dynamicGrade.get(), staticGrade);

  // Comparing object counts shows that the unload frees the objects and does not merely empty the
  // map.
  size_t before = engine::PackageObjectCount();
  bundle.UnLoadResource();
  EXPECT_FALSE(tip);
  EXPECT_FALSE(dynamicGrade);
  EXPECT_TRUE(bundle.DynamicLoadedObject().empty());
  EXPECT_LT(engine::PackageObjectCount(), before);
  EXPECT_EQ(bundle.LoadResource("Kelmarks/Textures/tip1", typeid(engine::Blueprint)), nullptr);
  // The same pointer as before the unload: the static copy was neither freed nor loaded again.
  EXPECT_EQ(bundle.LoadResource("Kelmarks/Textures/ui_grade_A", typeid(engine::Blueprint)), staticGrade);
}

TEST_F(BundleStoreTest, SectionFilterIsAPlainSubstringTest) {
  // The section number is searched for as text in the bundle name. Section 1 matches level1 and
  // level12, and section 2 matches level2 but also level12, because "12" contains "2". With -1
  // nothing is filtered out, and 7 matches no bundle but the load still completes.
  struct Case {
    int section;
    std::vector<std::string> loaded;
  } cases[] = {
      {1, {"bdynamic_level1", "bdynamic_level12"}},
      {2, {"bdynamic_level12", "bdynamic_level2"}},
      {-1, {"bdynamic_level1", "bdynamic_level12", "bdynamic_level2"}},
      {7, {}},
  };
  for (const auto& c : cases) {
    // Without the unload, the bundles of the previous row would still be listed. The counter is
    // reset because StepUntilDone compares totals.
    bundle.UnLoadResource();
    completions = 0;
    loader->LoadDynamicBundlesBySection({BundleType::bdynamic}, c.section, Count());
    ASSERT_TRUE(StepUntilDone()) << c.section;
    EXPECT_EQ(Names(bundle.DynamicLoadedObject()), c.loaded) << c.section;
  }
}

TEST_F(BundleStoreTest, GroupsLoadOneBundleAfterTheOtherInSetOrder) {
  std::vector<std::string> order;
  loader->LoadStaticBundles({BundleType::uiaudio, BundleType::model, BundleType::bstatic}, Count());
  for (int i = 0; i < 200 && completions == 0; ++i) {
    host.Step();
    // Looking after every frame is what makes the order visible, since the store lists names in
    // its own order and not by time of arrival. Sorted names would put bstatic_a first, so the
    // expected list can only come from the load order.
    for (auto& n : Names(bundle.StaticLoadedObject()))
      if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
  }
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"uiaudio_c", "model_b", "bstatic_a", "bstatic_twins"}));
}

TEST_F(BundleStoreTest, EmptyAndRepeatedLoadsCompleteAfterAFrameOpeningNothing) {
  // This group opens no bundle, but its completion still waits for the next frame, just as a real
  // load's would.
  loader->LoadStaticBundles({BundleType::gameaudio}, Count());
  EXPECT_EQ(completions, 0);
  host.Step();
  EXPECT_EQ(completions, 1);

  loader->LoadStaticBundles({BundleType::model}, Count());
  ASSERT_TRUE(StepUntilDone(2));
  // Taken after the first load, so that a repeated load that created anything would raise the
  // count.
  size_t objects = engine::PackageObjectCount();
  engine::Asset* first = bundle.StaticLoadedObject().at("model_b").front().get();
  loader->LoadStaticBundles({BundleType::model}, Count());
  host.Step();
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(engine::PackageObjectCount(), objects);
  // The object from the first load is still in place, so pointers held by callers survive a
  // repeated load.
  EXPECT_EQ(bundle.StaticLoadedObject().at("model_b").front().get(), first);
}

TEST_F(BundleStoreTest, MissingOrVanishingHosts) {
  // Without a host a static load logs an error and never completes, so a caller waiting for it
  // gets no callback.
  bundle.LoadStaticBundles(nullptr, {BundleType::bstatic}, Count());
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "LoadStaticBundles Error!"));
  EXPECT_EQ(completions, 0);
  bundle.LoadDynamicBundles(nullptr, {BundleType::bdynamic}, Count());
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "LoadDynamicBundles no level Error!"));
  bundle.LoadDynamicBundlesBySection(nullptr, {BundleType::bdynamic}, 1, Count());
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "LoadDynamicBundles Error!"));
  // Both dynamic forms log an error too but still call back, which gives 0 + 1 + 1 = 2.
  EXPECT_EQ(completions, 2);

  // A host that goes away mid-load: no completion; what was loaded stays.
  auto& obj = engine::SceneObject::Create("host");
  auto& behaviour = obj.AddComponent<engine::SceneBehaviour>();
  bundle.LoadStaticBundles(engine::Ref<engine::SceneBehaviour>(&behaviour),
                           {BundleType::uiaudio, BundleType::model}, Count());
  // Stops at the first frame that shows the first bundle, while the second is still to come. This
  // relies on groups being loaded one after another.
  for (int i = 0; i < 200 && !bundle.StaticLoadedObject().count("uiaudio_c"); ++i) host.Step();
  ASSERT_TRUE(bundle.StaticLoadedObject().count("uiaudio_c"));
  engine::Destroy(obj);
  // Many more frames than the rest of the load would need, so a load that outlived its host would
  // be noticed.
  host.Step(50);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(bundle.StaticLoadedObject().count("uiaudio_c"));
  EXPECT_FALSE(bundle.StaticLoadedObject().count("model_b"));
}

TEST_F(BundleStoreTest, WithoutAnAssetMapEverythingIsLoose) {
  // With an empty map no bundle belongs to any group. The load completes after one frame with
  // nothing opened, and lookups go to the loose resources.
  RAssetMap::Singleton().Clear();
  loader->LoadStaticBundles({BundleType::bstatic}, Count());
  host.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(bundle.StaticLoadedObject().empty());
  EXPECT_NE(Client::RBlueprint::Load("Kelmarks/Textures/pic_first"), nullptr);
}

}  // namespace

namespace {

// A bundle name from the asset map that would climb out of the data folder has no
// in-package path, so no package outside is ever opened, whatever its name holds.
TEST_F(BundleStoreTest, BundleNamesThatLeaveTheDataFolderHaveNoPath) {
  // The names climb with leading dots, go down one folder and up two, use a backslash, or start at
  // the root. The plain "shared_ui" is the counter-example that must still get a path.
  for (const char* name : {"../../../x/shared_pkg", "a/../../shared_x", "..\\shared_y", "/abs/shared_z", "shared_ui"}) {
    // Cleared for each name, so the error found below belongs to this name and not to an earlier
    // one.
    host.log().Clear();
    const std::string path = bundle.GetABPath(name);
    if (std::string(name) == "shared_ui") {
      EXPECT_NE(path, "");
      continue;
    }
    EXPECT_EQ(path, "") << name;
    EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "leaves the data folder")) << name;
  }
}

}  // namespace
