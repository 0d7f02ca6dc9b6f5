// The typed wrappers: template paths and objects, data assets, clips and raw
// pictures from URLs, the sound table through the shipped packages, and the
// shipped packages themselves.

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "core/utils/PathUtils.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "resource/AudioManager.h"
#include "resource/RAssetWrappers.h"
#include "resource/RAudio.h"
#include "resource/RBlueprint.h"
#include "resource/RTexture.h"
#include "resource/ResourceLoader.h"

namespace {

using Client::RBlueprint;

// Builds a whole WAV file in memory: a 44-byte header, then silence, as one channel of 16-bit
// samples at 8000 a second. Wav(800) has 1600 bytes of data, is 1644 bytes long and lasts 0.1 s.
std::vector<uint8_t> Wav(int samples) {
  std::vector<uint8_t> b;
  // Shifting puts the low byte first whatever the machine's own byte order, as RIFF needs: 16
  // becomes 10 00 00 00 in hex.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Copies exactly four characters and leaves out the literal's ending zero, so "fmt " needs its
  // trailing space.
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  uint32_t data = static_cast<uint32_t>(samples) * 2;
  // The comma operator runs these calls from left to right, which keeps the fields in file order.
  // The 36 is the 44-byte header less the tag and size field before it; 16000 is 8000 samples of 2
  // bytes.
  tag("RIFF"), u32(36 + data), tag("WAVE"), tag("fmt "), u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2),
      u16(16), tag("data"), u32(data);
  b.resize(b.size() + data, 0);
  return b;
}

engine::HttpResponse Ok(std::vector<uint8_t> body) {
  engine::HttpResponse r;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

// The host is a member, so it is built before SetUp and destroyed after TearDown; both resets of
// the singletons run while it is alive.
struct WrappersTest : ::testing::Test {
  engine::TestHost host{restest::FixtureData()};
  void SetUp() override { restest::FreshSingletons(); }
  void TearDown() override { restest::FreshSingletons(); }
};

TEST_F(WrappersTest, PathsOfTheWrappers) {
  EXPECT_EQ(Client::PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, "Game/EditFuncPanel"),
            "Kelmarks/UI/Game/EditFuncPanel");
  engine::DataAsset* spider = Client::RDataAsset::Load(Client::RDataAsset::kNpcSpiderDataAsset);
  ASSERT_NE(spider, nullptr);
  EXPECT_EQ(spider->resourcePath(), "DataAsset/NpcSpiderDataAsset");
  EXPECT_EQ(Client::RDataAsset::Load("NoSuchAsset"), nullptr);
  EXPECT_EQ(Client::RShader::Load("Kelmarks/Textures/pic_first"), nullptr);  // a template is no shader
  // The path that gave no shader loads here as a template, given as folder and name, so the null
  // above came from the type and not from a lacking asset.
  EXPECT_NE(RBlueprint::Load("Kelmarks/Textures", "pic_first"), nullptr);
  EXPECT_EQ(RBlueprint::Load(""), nullptr);
}

TEST_F(WrappersTest, SceneObjectsByTagAndCopies) {
  auto& a = engine::SceneObject::Create("a");
  a.set_tag("Player");
  EXPECT_EQ(RBlueprint::Find("Player"), &a);
  EXPECT_EQ(RBlueprint::Find("Player", "a"), &a);
  EXPECT_EQ(RBlueprint::Find("Player", "b"), nullptr);
  auto& b = engine::SceneObject::Create("b");
  b.set_tag("Player");
  // Two objects now share the tag, and the search gives null instead of picking one. A name does
  // not settle it either: "a" matched while it was alone and no longer does.
  EXPECT_EQ(RBlueprint::Find("Player"), nullptr);
  EXPECT_EQ(RBlueprint::Find("Player", "a"), nullptr);
  EXPECT_EQ(RBlueprint::Find("Nobody"), nullptr);

  auto& parent = engine::SceneObject::Create("parent");
  // The parent is moved and scaled so that the kinds of placing differ: a copy keeping its local x
  // of 3 would stand at 10 + 2 * 3 = 16 in the world.
  parent.transform().set_localPosition(engine::Vec3(10, 0, 0));
  parent.transform().set_localScale(engine::Vec3(2, 2, 2));
  a.transform().set_localPosition(engine::Vec3(3, 4, 0));
  a.transform().set_localScale(engine::Vec3(5, 5, 5));
  engine::SceneObject* copy = RBlueprint::Instantiate(&a, &parent.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "a(Clone)");
  EXPECT_EQ(copy->parentObject(), &parent);
  // The copy keeps the original's world place, which under this parent is a local x of (3 - 10) /
  // 2 = -3.5. Its local scale is 1, not the original's 5.
  EXPECT_FLOAT_EQ(copy->transform().position().x, 3);
  EXPECT_FLOAT_EQ(copy->transform().localScale().x, 1);
  // The casts choose the overload, since a bare nullptr would fit several pointer types.
  EXPECT_EQ(RBlueprint::Instantiate(static_cast<const engine::SceneObject*>(nullptr), &parent.transform()), nullptr);
  EXPECT_EQ(RBlueprint::Instantiate(static_cast<const engine::Blueprint*>(nullptr)), nullptr);
  EXPECT_EQ(RBlueprint::Instantiate("Kelmarks/Nothing", nullptr), nullptr);
  // The reference tells whether the object still lives; the raw pointer must not be used after the
  // step below.
  engine::Ref<engine::SceneObject> ref(copy);
  RBlueprint::Destroy(copy);
  EXPECT_TRUE(ref);  // deferred to the end of the frame
  host.Step();
  EXPECT_FALSE(ref);
}

TEST_F(WrappersTest, TypedCopyOfAComponentGivesTheCopysComponent) {
  auto& original = engine::SceneObject::Create("renderers");
  original.AddComponent<engine::SpriteRenderer>();
  // The second of two equal components is the one copied, so a lookup that took the first match on
  // the new object would be caught.
  auto& second = original.AddComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* copy = RBlueprint::Instantiate(&second);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(&copy->sceneObject(), &original);
  EXPECT_EQ(copy->sceneObject().name(), "renderers(Clone)");
  EXPECT_EQ(copy->sceneObject().parentObject(), nullptr);
  auto copies = copy->sceneObject().GetComponents<engine::SpriteRenderer>();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1], copy);  // the same place as the original's
  EXPECT_EQ(RBlueprint::Instantiate(static_cast<const engine::SpriteRenderer*>(nullptr)), nullptr);
}

TEST_F(WrappersTest, DownloadedClipsAreNumberedInFinishOrder) {
  auto* task = &engine::SceneObject::Create("task").AddComponent<engine::SceneBehaviour>();
  // The bad address also answers with status 200, so its failure has to come from a body that is
  // no sound.
  host.http().On("http://clips/", [](const engine::HttpRequest& r) {
    return r.url.find("bad") != std::string::npos ? Ok({'x'}) : Ok(Wav(800));
  });
  std::vector<std::string> names;
  int failed = 0;
  auto done = [&](engine::AudioClip* c) { names.push_back(c->name()); };
  auto fail = [&] { ++failed; };
  // The counter is static and may have moved on already, so the names are compared relative to it:
  // from 7 they would end in 7, 8 and 9.
  int before = Client::RAudio::url_index();
  for (const char* u : {"http://clips/1.wav", "http://clips/bad.wav", "http://clips/2.wav", "http://clips/3.wav"})
    Client::RAudio::LoadFromUrl(u, task, done, fail);
  // With no behaviour given, neither callback runs: the three names and two failures below are all
  // accounted for by the other five loads.
  Client::RAudio::LoadFromUrl("http://clips/none.wav", nullptr, done, fail);
  host.http().FailWith("http://down/", "refused");
  Client::RAudio::LoadFromUrl("http://down/x.wav", task, done, fail);
  host.Step(5);
  auto expect = [&](int i) { return "audio_url_name_" + std::to_string(before + i); };
  // The bad clip was asked for second, yet the numbers have no gap: a failed load uses none up.
  EXPECT_EQ(names, (std::vector<std::string>{expect(0), expect(1), expect(2)}));
  EXPECT_EQ(failed, 2);
}

TEST_F(WrappersTest, RawPicturesTakeTheirSizeAndNeverTouchTheCache) {
  // The source is 7 by 3 and the size asked for is 200 by 100, so the checks can tell the
  // picture's pixels from the size on screen. The handler refers to this texture, which must
  // outlive the request.
  engine::Texture2D src(7, 3, engine::Color(0, 1, 0, 1));
  host.http().On("http://pics/", [&](const engine::HttpRequest&) { return Ok(src.EncodeToPNG()); });
  auto* task = &engine::SceneObject::Create("task").AddComponent<engine::SceneBehaviour>();
  auto& obj = engine::SceneObject::Create("raw");
  obj.AddComponent<engine::RectTransform>();
  auto* raw = &obj.AddComponent<engine::RawImage>();
  int completed = 0;
  Client::RTexture::LoadFromUrl("http://pics/a.png", raw, 200, 100, task, nullptr, [&] { ++completed; });
  host.Step(3);
  ASSERT_EQ(completed, 1);
  auto* tex = dynamic_cast<engine::Texture2D*>(raw->texture());
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 7);
  // The size asked for goes to the rectangle; the texture keeps its own 7 pixels of width.
  EXPECT_EQ(obj.GetComponent<engine::RectTransform>()->sizeDelta().x, 200);
  EXPECT_FALSE(std::filesystem::exists(Client::RTexture::CacheFileOf("http://pics/a.png")));
}

struct ShippedDataTest : ::testing::Test {
  engine::TestHost host;
  void SetUp() override {
    restest::FreshSingletons();
    // Init follows the reset, so that it prepares the instance the test goes on to use.
    Client::RBundle::Singleton().Init();
  }
  void TearDown() override { restest::FreshSingletons(); }
};

TEST_F(ShippedDataTest, EveryPackageLoadsAndEveryListedPathResolves) {
  BundleTypeSet all;
  // MAX itself is included in the range.
  for (int v = 0; v <= static_cast<int>(BundleType::MAX); ++v) all.Add(BundleTypeOf(v));
  bool done = false;
  Client::ResourceLoader::Singleton()->LoadStaticBundles(all, [&] { done = true; });
  // The load finishes through its callback, so frames are run until the flag is set; giving up
  // here stops the path checks from failing one by one.
  ASSERT_TRUE(host.RunUntil([&] { return done; }, 30));
  EXPECT_EQ(host.log().Count(engine::LogType::Error), 0u) << host.log().Dump();
  for (const auto& e : RAssetMap::Singleton().assetMapData().assetEntryList) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Other entries are loaded as sprites, except those of the shared package, which are not
    // checked here.
    if (e.assetName.rfind("Sound/", 0) == 0) {
      EXPECT_NE(Client::RAudio::Load(e.assetName), nullptr) << e.assetName;
    } else if (e.bundelType != BundleType::shared) {
      EXPECT_NE(Client::RTexture::LoadSprite(e.assetName), nullptr) << e.assetName;
    }
  }
  // Every sound of the audio table is in a package.
  for (int id : {10001, 11001, 11005, 20001, 20015, 21001, 21003, 21009})
    EXPECT_NE(Client::RAudio::Load(Client::AudioConfig::Singleton().GetData(id)->path), nullptr) << id;
}

TEST_F(ShippedDataTest, TableSoundCallsBackOnTheFirstTickAfterItsEnd) {
  auto mixer = std::make_unique<engine::VirtualMixer>();
  engine::Audio::SetBackend(std::move(mixer));
  engine::Audio::EnsureUpdating();
  bool loaded = false;
  Client::ResourceLoader::Singleton()->LoadStaticBundles({BundleType::gameaudio}, [&] { loaded = true; });
  ASSERT_TRUE(host.RunUntil([&] { return loaded; }));
  auto* audio = Client::AudioManager::Singleton();
  int calls = 0;
  // Loaded by itself only to learn the length, from which the waits below are worked out.
  engine::AudioClip* clip = Client::RAudio::Load(Client::AudioConfig::Singleton().GetData(Client::AUDIO_TYPE::CMD_FINISHE)->path);
  ASSERT_NE(clip, nullptr);
  const double length = clip->length;
  ASSERT_GT(length, 0.1);
  ASSERT_NE(audio->Play(Client::AUDIO_TYPE::CMD_FINISHE, [&] { ++calls; }), nullptr);
  // The waits scale with the clip: for one of 1 s the first tick comes at 0.6 s, while it plays,
  // and the next at 1.15 s, after its end.
  host.Advance(length * 0.6);
  audio->Tick(0);
  EXPECT_EQ(calls, 0);
  host.Advance(length * 0.5 + 0.05);  // the clip has ended
  // Time passing does not run the callback by itself; it waits for the manager's Tick.
  EXPECT_EQ(calls, 0);
  audio->Tick(0);
  EXPECT_EQ(calls, 1);
  // A further tick must not call again: the callback is used once per play.
  audio->Tick(0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
