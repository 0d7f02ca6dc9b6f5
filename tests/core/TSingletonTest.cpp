/*
 * Checks that a TSingleton class is built once under a thread race, that its AddMessage reaches a
 * bus subscriber, and in which order the instances are destroyed at process exit. Each test has
 * manager classes of its own, because an instance outlives the test that first asks for it. The
 * exit order is read from the text that constructors and destructors write to stderr.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    // Set after the sleep, so a thread handed the instance before its constructor ended would read
    // 0, not 42.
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
  // Holds the threads back until all eight exist, so that their first calls overlap.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      SlowManager& m = SlowManager::Singleton();
      // Each thread writes its own element, so the vectors need no lock; they are read after the
      // joins.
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

// Two managers that say on the error stream when they are made and destroyed;
// the first one's destructor asks for the second.
class SecondManager : public Client::TSingleton<SecondManager> {
 public:
  ~SecondManager() { std::fputs("second gone\n", stderr); }

 private:
  friend class Client::TSingleton<SecondManager>;
  SecondManager() { std::fputs("second made\n", stderr); }
};

class FirstManager : public Client::TSingleton<FirstManager> {
 public:
  ~FirstManager() {
    SecondManager::Singleton();
    std::fputs("first gone\n", stderr);
  }

 private:
  friend class Client::TSingleton<FirstManager>;
  FirstManager() { std::fputs("first made\n", stderr); }
};

// EXPECT_EXIT runs the block in a child process, so std::exit does not end the test run.
TEST(TSingletonDeathTest, TheMadeInstancesGoWhenTheProcessEndsTheLastMadeFirst) {
  // The second goes first; the first's destructor then makes it again, and that one goes last.
  EXPECT_EXIT(
      {
        FirstManager::Singleton();
        SecondManager::Singleton();
        std::fflush(stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "first made\nsecond made\nsecond gone\nsecond made\nfirst gone\nsecond gone\n");
}

}  // namespace
