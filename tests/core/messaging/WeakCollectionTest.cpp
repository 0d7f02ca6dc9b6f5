/*
 * Tests a collection that refers to its items weakly and finds them by object identity. An item's
 * entry can outlive the item: counting and listing pass over dead entries, while a lookup with Get
 * or a collection notice removes them. Each collection registers with the process-wide
 * GcNotification for its lifetime, so a notice raised by hand or by the engine's memory collection
 * prunes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/messaging/WeakCollection.h"
#include "engine/scene/Engine.h"

using namespace Client::Messaging;
using namespace Client::Messaging::Collections;

namespace {

struct Item : IdentifiedObject {};

TEST(WeakCollectionTest, DuplicateAddFailsAndKeepsTheFirstEntry) {
  WeakCollection<Item> c;
  auto a = std::make_shared<Item>();
  c.Add(a);
  EXPECT_THROW(c.Add(a), DuplicateKeyError);
  EXPECT_EQ(c.ActiveCount(), 1);
  EXPECT_EQ(c.Get(a->GetObjectId()), a);
}

TEST(WeakCollectionTest, FreedAndReallocatedObjectsNeverCollide) {
  // Addresses are reused after free; identities are not.
  WeakCollection<Item> c;
  // Each item dies at the end of its round, so the next one may get the same address. Keyed by
  // address, Add would then meet the dead entry and throw. All 100 entries remain, none of them
  // alive.
  for (int i = 0; i < 100; ++i) {
    auto a = std::make_shared<Item>();
    ASSERT_NO_THROW(c.Add(a));
  }
  EXPECT_EQ(c.EntryCount(), 100);
  EXPECT_EQ(c.ActiveCount(), 0);
}

TEST(WeakCollectionTest, DeadEntryStaysUntilLookedUpOrCollected) {
  WeakCollection<Item> c;
  auto live = std::make_shared<Item>();
  auto dead = std::make_shared<Item>();
  const int64_t deadId = dead->GetObjectId();
  c.Add(live);
  c.Add(dead);
  dead.reset();
  // Contains asks for the entry, not for a living item, so it stays true after the item is gone.
  EXPECT_TRUE(c.Contains(deadId));
  EXPECT_EQ(c.ActiveCount(), 1);
  EXPECT_EQ(c.Values().size(), 1u);
  EXPECT_TRUE(c.Contains(deadId)) << "Values skips dead entries without removing them";
  // The lookup itself removes the dead entry, which the next line relies on.
  EXPECT_EQ(c.Get(deadId), nullptr);
  EXPECT_FALSE(c.Contains(deadId));
}

TEST(WeakCollectionTest, CollectedAndGcDoneDropExactlyTheDeadEntries) {
  // Generations 0 and 2 arrive through the notification, 7 by a direct call. Whatever the number,
  // the three items that died right after being added go, and 4 entries become 1.
  for (int generation : {0, 2, 7}) {
    WeakCollection<Item> c;
    auto live = std::make_shared<Item>();
    c.Add(live);
    for (int i = 0; i < 3; ++i) c.Add(std::make_shared<Item>());
    EXPECT_EQ(c.EntryCount(), 4);
    if (generation == 7) {
      c.Collected(generation);
    } else {
      GcNotification::RaiseGcDone(generation);
    }
    EXPECT_EQ(c.EntryCount(), 1);
    EXPECT_TRUE(c.Contains(live.get()));
  }
}

TEST(WeakCollectionTest, ValuesKeepOrderOfAddition) {
  WeakCollection<Item> c;
  std::vector<std::shared_ptr<Item>> items;
  for (int i = 0; i < 5; ++i) items.push_back(std::make_shared<Item>());
  // Differs from the order in which the items were made, so a listing sorted by identity would
  // fail.
  for (int i : {3, 0, 4, 1, 2}) c.Add(items[i]);
  auto values = c.Values();
  ASSERT_EQ(values.size(), 5u);
  std::vector<std::shared_ptr<Item>> expected = {items[3], items[0], items[4], items[1], items[2]};
  EXPECT_EQ(values, expected);
}

TEST(WeakCollectionTest, DisposedCollectionLeavesGcDoneAndNoticeFromAnotherThreadPrunes) {
  // Taken as a baseline, since the handler list is shared by the process and need not be empty
  // here.
  const size_t before = GcNotification::GcDoneHandlerCount();
  {
    WeakCollection<Item> c;
    EXPECT_EQ(GcNotification::GcDoneHandlerCount(), before + 1);
    auto live = std::make_shared<Item>();
    c.Add(live);
    c.Add(std::make_shared<Item>());
    std::thread t([] { GcNotification::RaiseGcDone(2); });
    // Reads while the other thread may be pruning. The entry count is checked only after join,
    // when the notice has surely been handled.
    for (int i = 0; i < 1000; ++i) (void)c.Values();
    t.join();
    EXPECT_EQ(c.EntryCount(), 1);
  }
  EXPECT_EQ(GcNotification::GcDoneHandlerCount(), before);
}

TEST(WeakCollectionTest, HandlerAddedAfterLastRemovedIsNotifiedAgain) {
  int calls = 0;
  Client::Delegate<int> h([&](int) { ++calls; });
  GcNotification::AddGcDone(h);
  GcNotification::RemoveGcDone(h);
  GcNotification::RaiseGcDone(0);
  EXPECT_EQ(calls, 0);
  GcNotification::RemoveGcDone(h);  // removing from a list without it: nothing
  GcNotification::AddGcDone(h);
  GcNotification::RaiseGcDone(0);
  EXPECT_EQ(calls, 1);
  // The delegate refers to the local counter, and the handler list outlives this test, so it has
  // to be taken off before returning.
  GcNotification::RemoveGcDone(h);
}

TEST(WeakCollectionTest, EngineMemoryCollectionPrunesOnEveryEngine) {
  for (int round = 0; round < 2; ++round) {  // a later engine is hooked as well
    engine::Engine::Create();
    WeakCollection<Item> c;
    auto live = std::make_shared<Item>();
    c.Add(live);
    c.Add(std::make_shared<Item>());
    EXPECT_EQ(c.EntryCount(), 2);
    // No notice is raised by hand here; the engine's own collection has to reach the collection.
    engine::Engine::Get().CollectMemory();
    EXPECT_EQ(c.EntryCount(), 1) << "round " << round;
    engine::Engine::Shutdown();
  }
}

}  // namespace
