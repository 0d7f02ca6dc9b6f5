/*
 * Takes objects from a pool and gives them back, checking the counts, the two callbacks and a
 * repeated release. An object given back waits as inactive and is handed out again before a new
 * one is made, so countAll grows only when none is waiting.
 */
#include <gtest/gtest.h>

#include "base/LogManager.h"
#include "core/ObjectPool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

using Client::Framework::ObjectPool;

namespace {

struct DownloadAction {
  // Goes up with each Get, so 2 on the object handed out again shows that it kept its state.
  int uses = 0;
  bool released = false;
};

TEST(ObjectPoolTest, GetReleaseAndReuseCounts) {
  int gets = 0, releases = 0;
  ObjectPool<DownloadAction> pool([&](DownloadAction& a) { ++gets, ++a.uses, a.released = false; },
                                  [&](DownloadAction& a) { ++releases, a.released = true; });
  auto a = pool.Get();
  EXPECT_EQ(pool.countAll, 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 0);
  pool.Release(a);
  EXPECT_TRUE(a->released);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 1);
  auto b = pool.Get();
  EXPECT_EQ(b, a) << "the same object comes back";
  EXPECT_EQ(pool.countAll, 1);
  EXPECT_EQ(b->uses, 2);
  EXPECT_EQ(gets, 2);
  EXPECT_EQ(releases, 1);
}

TEST(ObjectPoolTest, RepeatedReleaseIsReportedAndNotHandedOutTwice) {
  engine::Engine::Create();
  std::vector<engine::LogEntry> log;
  int id = engine::Log::AddListener([&](const engine::LogEntry& e) { log.push_back(e); });
  ObjectPool<DownloadAction> pool;
  auto a = pool.Get();
  pool.Release(a);
  pool.Release(a);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].type, engine::LogType::Error);
  EXPECT_NE(log[0].message.find("Internal error. Trying to destroy object that is already released to pool."),
            std::string::npos);
  EXPECT_EQ(pool.countInactive(), 1);
  // Had the second release stored the object again, both calls would return it. Instead x reuses
  // it and y is new.
  auto x = pool.Get();
  auto y = pool.Get();
  EXPECT_NE(x, y);
  engine::Log::RemoveListener(id);
  engine::Engine::Shutdown();
}

}  // namespace
