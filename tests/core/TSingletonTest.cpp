#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/messaging/MessageBusManager.h"
#include "core/utils/TSingleton.h"

namespace {

std::atomic<int> g_Constructed{0};

class SlowManager : public Client::TSingleton<SlowManager> {
 public:
  int value = 0;

 private:
  friend class Client::TSingleton<SlowManager>;
  SlowManager() {
    ++g_Constructed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    value = 42;
  }
};

class PostingManager : public Client::TSingleton<PostingManager> {
 public:
  void SetLives(int lives) { AddMessage<int>("update_lifeCount", lives); }

 private:
  friend class Client::TSingleton<PostingManager>;
  PostingManager() = default;
};

TEST(TSingletonTest, ThreadsRacingForTheInstanceGetOneFullyConstructed) {
  constexpr int kThreads = 8;
  std::vector<SlowManager*> seen(kThreads, nullptr);
  std::vector<int> values(kThreads, 0);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      SlowManager& m = SlowManager::Singleton();
      seen[i] = &m;
      values[i] = m.value;
    });
  }
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_Constructed.load(), 1);
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(seen[i], seen[0]);
    EXPECT_EQ(values[i], 42);
  }
  EXPECT_EQ(&SlowManager::Singleton(), seen[0]);
}

TEST(TSingletonTest, AddMessagePostsOnTheBus) {
  auto sub = Client::Messaging::Bus::MessageBusManager::Subscribe<int>("update_lifeCount");
  PostingManager::Singleton().SetLives(3);
  ASSERT_TRUE(sub->HasMessages());
  EXPECT_EQ(sub->GetNextMessage().MessageObject, 3);
}

}  // namespace
