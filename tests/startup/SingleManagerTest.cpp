// The launch-layer registry from its first use: what exists before Init, an
// adapter name without an adapter class (which makes nothing), and what a
// second Init keeps.

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/testing/TestHost.h"
#include "startup/DownLoadManager.h"
#include "startup/MethodAdapters.h"
#include "startup/SingleManager.h"

TEST(SingleManagerTest, FromAFreshRegistryAnUnknownNameMakesNothingAndASecondInitKeepsTheFirstAdapter) {
  SingleManager& r = SingleManager::Singleton();
  if (r.GetMethodManager()) GTEST_SKIP() << "an earlier test of this process made the registry's services";
  engine::TestHost host;
  EXPECT_EQ(r.GetDownLoadManager(), nullptr);
  EXPECT_EQ(r.GetGameConfig(), nullptr);
  EXPECT_EQ(r.GetTimeManager(), nullptr);
  EXPECT_EQ(r.GetSocketClient(), nullptr);
  EXPECT_EQ(r.GetNativeWebView(), nullptr);
  EXPECT_EQ(LaunchVersion::Singleton(), nullptr);
  RAssetMap* map = &r.GetRAssetMap();  // the asset map is made on request

  // A name without an adapter class: one error line, and Init stops there.
  engine::LogRecorder log;
  r.Init("Nope");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "There is no class named NopeMethodAdapter"));
  EXPECT_EQ(r.GetMethodManager(), nullptr);
  EXPECT_EQ(r.GetDownLoadManager(), nullptr);
  EXPECT_EQ(r.GetGameConfig(), nullptr);
  EXPECT_EQ(r.GetTimeManager(), nullptr);
  EXPECT_EQ(r.GetSocketClient(), nullptr);
  EXPECT_EQ(r.GetNativeWebView(), nullptr);
  EXPECT_EQ(LaunchVersion::Singleton(), nullptr);
  EXPECT_EQ(&r.GetRAssetMap(), map);

  // An empty name: the default adapter and every service.
  r.Init("");
  ASSERT_NE(r.GetMethodManager(), nullptr);
  EXPECT_EQ(typeid(r.GetMethodManager()->adapter()), typeid(DefaultMethodAdapter));
  EXPECT_EQ(r.GetDownLoadManager(), &DownLoadManager::Singleton());
  EXPECT_NE(r.GetGameConfig(), nullptr);
  EXPECT_NE(r.GetTimeManager(), nullptr);
  EXPECT_NE(r.GetSocketClient(), nullptr);
  EXPECT_NE(r.GetNativeWebView(), nullptr);
  EXPECT_EQ(&r.GetRAssetMap(), map);

  // Before a package is loaded the view version ends after the client version.
  ASSERT_TRUE(r.GetGameConfig()->Init("Mirvex"));
  EXPECT_EQ(LaunchVersion::Singleton()->GetViewVersion(), "v1.0.0.");

  MethodManager* scriptHost = r.GetMethodManager();
  r.Init("Mirvex");
  EXPECT_EQ(r.GetMethodManager(), scriptHost);
  EXPECT_EQ(typeid(r.GetMethodManager()->adapter()), typeid(DefaultMethodAdapter));
}
