// The shared object cache: counts, kinds, shared hashes and the collection.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/testing/TestHost.h"
#include "resource/ResourceManager.h"
#include "resource/StringHashCode.h"

namespace Client::test {
namespace {

using Framework::ResourceManager;

// The cache is static, so it is emptied before and after each test; entries left over would change
// the counts.
class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResourceManager::Dispose(); }
  void TearDown() override { ResourceManager::Dispose(); }
  static std::shared_ptr<engine::Texture2D> Tex() { return std::make_shared<engine::Texture2D>(1, 1); }
  engine::TestHost host;
};

TEST_F(ResourceManagerTest, SetKeepsTheFirstObjectAndGetCountsEveryUseEvenOfAnotherKind) {
  auto first = Tex();
  ResourceManager::Set("http://x/a.png", first);
  // Neither replaces the first texture nor raises its count, which is still 1 below.
  ResourceManager::Set("http://x/a.png", Tex());
  EXPECT_EQ(ResourceManager::ReferenceOf("http://x/a.png"), 1);
  EXPECT_EQ(ResourceManager::Get<engine::Texture2D>("http://x/a.png"), first.get());
  // A lookup of the wrong kind returns null but still counts as a use: 1 from Set, plus two Gets,
  // makes 3.
  EXPECT_EQ(ResourceManager::Get<engine::Material>("http://x/a.png"), nullptr);
  EXPECT_EQ(ResourceManager::ReferenceOf("http://x/a.png"), 3);
  EXPECT_EQ(ResourceManager::Get<engine::Texture2D>("http://x/unknown.png"), nullptr);
  // No value means no entry, which is different from a count of 0; the failed Get did not create
  // one.
  EXPECT_EQ(ResourceManager::ReferenceOf("http://x/unknown.png"), std::nullopt);

  ResourceManager::Set("", Tex());
  ResourceManager::Set("http://x/b.png", nullptr);
  EXPECT_EQ(ResourceManager::Count(), 1u);
  EXPECT_TRUE(host.log().Contains("ResourceManager Set : url is null or object is null."));
  ResourceManager::Release("http://x/nothing.png");
  EXPECT_TRUE(host.log().Contains("ResourceManager Release : mReference not find key. url : http://x/nothing.png"));
}

TEST_F(ResourceManagerTest, TwoUrlsWithOneHashShareOneEntry) {
  // Checked first, because the rest proves nothing unless the two strings really collide.
  ASSERT_EQ(StringHashCode("abaC"), StringHashCode("acab"));
  auto t = Tex();
  ResourceManager::Set("abaC", t);
  // Entries are found by hash alone, so the other url receives this texture.
  EXPECT_EQ(ResourceManager::Get<engine::Texture2D>("acab"), t.get());
  EXPECT_EQ(ResourceManager::Count(), 1u);
}

TEST_F(ResourceManagerTest, ACollectionRemovesUnusedEntriesOnlyFromFiftyOn) {
  std::vector<std::shared_ptr<engine::Texture2D>> kept;
  for (int i = 0; i < 49; ++i) {
    kept.push_back(Tex());
    ResourceManager::Set("u" + std::to_string(i), kept.back());
    // Set starts the count at 1, so all 49 entries are now unused and only the size of the cache
    // protects them.
    ResourceManager::Release("u" + std::to_string(i));  // count 0
  }
  ResourceManager::Collect();
  EXPECT_EQ(ResourceManager::Count(), 49u);
  EXPECT_EQ(ResourceManager::unusedAssetReleases(), 0);

  // 50 entries, of which 3 at 0 or below.
  ResourceManager::Dispose();
  kept.clear();
  for (int i = 0; i < 50; ++i) {
    kept.push_back(Tex());
    ResourceManager::Set("u" + std::to_string(i), kept.back());
  }
  ResourceManager::Release("u0");
  ResourceManager::Release("u1");
  ResourceManager::Release("u2");
  // A second release takes u2 from 0 to -1, which still counts as unused.
  ResourceManager::Release("u2");
  // kept also holds this texture, so the handle turning false below means that the object was
  // destroyed for the engine, not that its memory was freed.
  engine::Ref<engine::Texture2D> removed(kept[0].get());
  ResourceManager::Collect();
  EXPECT_EQ(ResourceManager::Count(), 47u);
  EXPECT_EQ(ResourceManager::ReferenceOf("u0"), std::nullopt);
  EXPECT_EQ(ResourceManager::ReferenceOf("u3"), 1);
  // One release for the whole collection, not one for each of the three removed entries.
  EXPECT_EQ(ResourceManager::unusedAssetReleases(), 1);
  EXPECT_FALSE(removed) << "a removed entry's object is destroyed";
}

}  // namespace
}  // namespace Client::test
