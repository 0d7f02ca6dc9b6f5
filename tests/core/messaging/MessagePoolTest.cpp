/*
 * Checks the static message pools, which are first-in, first-out queues of text found by key.
 * Adding to an unknown key creates a pool without a limit, while CreatePool and ChangeCapacity set
 * one, and a full pool gives up its oldest message. The pools are shared by the process, so the
 * fixture removes them before and after each test.
 */
#include <gtest/gtest.h>

#include "core/messaging/MessagePool.h"

using namespace Client::Messaging::Pool;

namespace {

class MessagePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { PoolManager::RemoveAllPools(); }
  void TearDown() override { PoolManager::RemoveAllPools(); }
};

TEST_F(MessagePoolTest, CountsAndNextOfMissingAndEmptyPools) {
  // A missing pool counts -1 and an empty one 0. GetNextMessage returns nullopt for both, so only
  // the count tells them apart.
  EXPECT_EQ(PoolManager::GetMessageCount("none"), -1);
  EXPECT_EQ(PoolManager::GetNextMessage("none"), std::nullopt);
  EXPECT_EQ(PoolManager::CreatePool("empty"), AddPoolResult::Success);
  EXPECT_EQ(PoolManager::GetMessageCount("empty"), 0);
  EXPECT_EQ(PoolManager::GetNextMessage("empty"), std::nullopt);
}

TEST_F(MessagePoolTest, AddToNewKeyCreatesUnlimitedPool) {
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(PoolManager::AddMessage("k", std::to_string(i)));
  EXPECT_EQ(PoolManager::GetMessageCount("k"), 100);
  EXPECT_EQ(PoolManager::GetNextMessage("k"), "0");
}

TEST_F(MessagePoolTest, SecondCreateKeepsTheFirstPool) {
  ASSERT_EQ(PoolManager::CreatePool("k", 2), AddPoolResult::Success);
  PoolManager::AddMessage("k", "a");
  EXPECT_EQ(PoolManager::CreatePool("k", 10), AddPoolResult::PoolKeyAlreadyExists);
  EXPECT_EQ(PoolManager::GetMessageCount("k"), 1);
  PoolManager::AddMessage("k", "b");
  PoolManager::AddMessage("k", "c");
  // The capacity of 10 was ignored along with the second create: a, b, c in a pool of 2 leave b
  // and c.
  EXPECT_EQ(PoolManager::GetMessageCount("k"), 2) << "the first pool's limit of 2 still holds";
}

TEST_F(MessagePoolTest, LimitedPoolKeepsNewestInOrder) {
  PoolManager::CreatePool("k", 2);
  for (const char* m : {"one", "two", "three"}) PoolManager::AddMessage("k", m);
  EXPECT_EQ(PoolManager::GetNextMessage("k"), "two");
  EXPECT_EQ(PoolManager::GetNextMessage("k"), "three");
  EXPECT_EQ(PoolManager::GetNextMessage("k"), std::nullopt);
}

TEST_F(MessagePoolTest, ChangeCapacityBelowOneKeepsOnlyTheNewest) {
  for (int capacity : {0, -3}) {
    // The loop reuses one key, so the pool limited in the previous round has to go first.
    PoolManager::RemoveAllPools();
    for (const char* m : {"a", "b", "c"}) PoolManager::AddMessage("k", m);
    // Takes effect at once: a, b, c shrink to c. The limit of one then holds, so adding d pushes
    // out c.
    PoolManager::ChangeCapacity("k", capacity);
    EXPECT_EQ(PoolManager::GetMessageCount("k"), 1);
    PoolManager::AddMessage("k", "d");
    EXPECT_EQ(PoolManager::GetMessageCount("k"), 1);
    EXPECT_EQ(PoolManager::GetNextMessage("k"), "d");
  }
  // Works on a key without a pool by creating it.
  PoolManager::ChangeCapacity("fresh", 3);
  EXPECT_TRUE(PoolManager::PoolExists("fresh"));
}

TEST_F(MessagePoolTest, ClearPoolsKeepsPoolsRemoveAllPoolsDropsThem) {
  PoolManager::AddMessage("a", "1");
  PoolManager::AddMessage("b", "2");
  PoolManager::AddMessage("b", "3");
  EXPECT_EQ(PoolManager::GlobalMessageCount(), 3);
  // Here the order of creation and the alphabetical order are the same, so this check does not
  // tell which of the two is kept.
  EXPECT_EQ(PoolManager::CurrentPoolKeys(), (std::vector<std::string>{"a", "b"}));
  PoolManager::ClearPools();
  EXPECT_EQ(PoolManager::PoolCount(), 2);
  EXPECT_EQ(PoolManager::GlobalMessageCount(), 0);
  PoolManager::RemoveAllPools();
  EXPECT_EQ(PoolManager::PoolCount(), 0);
  EXPECT_EQ(PoolManager::GlobalMessageCount(), 0);
}

}  // namespace
