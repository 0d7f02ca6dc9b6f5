/*
 * Runs the static AnalyticsKit and CrashKit facades against recording fakes. A facade forwards to
 * whichever kit is installed at the moment of the call, so what the fakes hold depends on where
 * the Install calls stand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/fakes/FakeCrashKit.h"

namespace engine {
namespace {

TEST(KitsTest, AnalyticsFacadeReachesTheInstalledKit) {
  AnalyticsKit::Event("ignored by the silent default");
  auto fake = std::make_shared<FakeAnalyticsKit>();
  AnalyticsKit::Install(fake);
  AnalyticsKit::Event("code_adventure_chapter_click", {{"ChapterNo", "3"}});
  AnalyticsKit::Bonus("coin", 5, 0, 1);
  AnalyticsKit::ProfileSignIn("1234", "WX_LOGIN");
  AnalyticsKit::Install(nullptr);
  AnalyticsKit::Event("after uninstall");

  // Five calls were made, but the ones before Install and after Install(nullptr) miss the fake,
  // leaving three.
  ASSERT_EQ(3u, fake->calls().size());
  EXPECT_EQ("3", fake->calls()[0].attributes.at("ChapterNo"));
  EXPECT_EQ((std::vector<std::string>{"coin", "5", "0", "1"}), fake->calls()[1].args);
  EXPECT_EQ((std::vector<std::string>{"1234", "WX_LOGIN"}), fake->calls()[2].args);
  EXPECT_EQ(std::vector<std::string>{"code_adventure_chapter_click"}, fake->events());
}

TEST(KitsTest, CrashLogCallbacksRunOnAnyThreadAndUnregister) {
  auto fake = std::make_shared<FakeCrashKit>();
  CrashKit::Install(fake);
  CrashKit::ConfigDefault("official", "2.3.1", "", 0);
  CrashKit::InitWithAppId("3c07e1f42a");
  CrashKit::EnableExceptionHandler();
  // Atomic because the callback runs on the four emitting threads at once: 4 x 100 gives the 400
  // below.
  std::atomic<int> seen{0};
  int id = CrashKit::RegisterLogCallback([&](const std::string&, const std::string&, LogType t) {
    if (t == LogType::Error) seen.fetch_add(1);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) fake->EmitLog("boom", "stack", LogType::Error);
    });
  // Joining first makes the count final before it is read and the callback is unregistered.
  for (auto& t : threads) t.join();
  EXPECT_EQ(400, seen.load());
  CrashKit::UnregisterLogCallback(id);
  fake->EmitLog("boom", "stack", LogType::Error);
  EXPECT_EQ(400, seen.load());
  EXPECT_TRUE(fake->started());
  EXPECT_EQ("3c07e1f42a", fake->appId());
  EXPECT_TRUE(fake->exceptionHandlerEnabled());
  // The facade is static, so the fake would otherwise stay installed for later tests.
  CrashKit::Install(nullptr);
}

}  // namespace
}  // namespace engine
